/*
 * Checks the XML line builders, which work on one string buffer. xml_start begins an element,
 * xml_add_key_val appends key="value", xml_end closes the element, and an optional last argument
 * caps the buffer's length. xml_attribute_text escapes a value.
 */
#include "taskfiles/navigation/xml_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XmlLine, StartKeyAndEndBuildOneElement) {
    std::string ligne = "left over";
    // xml_start replaces whatever the buffer held and trims the element name.
    xml_start(ligne, "   point");
    EXPECT_EQ(ligne, "<point");
    xml_add_key_val(ligne, "  idx ", " 0 ");
    xml_add_key_val(ligne, "name", "  Start  ");
    // Keys and values are trimmed. xml_end appends a blank, the trimmed suffix, then ">".
    xml_end(ligne, "/");
    EXPECT_EQ(ligne, "<point idx=\"0\" name=\"Start\" />");

    xml_start(ligne, "rules");
    xml_end(ligne, "   ");
    EXPECT_EQ(ligne, "<rules >");

    xml_key(ligne, "  taskpoints  ");
    EXPECT_EQ(ligne, "<taskpoints>");

    // An empty buffer gets the attribute after one blank.
    std::string empty;
    xml_add_key_val(empty, "a", "1");
    EXPECT_EQ(empty, " a=\"1\"");
}

TEST(XmlLine, WritesPastTheBufferAreCut) {
    std::string ligne;
    xml_start(ligne, "point", 12);
    xml_add_key_val(ligne, "name", "long", 12);
    // With a cap of 12, "<point name=" fills the buffer. The value is dropped, and the later
    // xml_end adds nothing.
    EXPECT_EQ(ligne, "<point name=");
    xml_end(ligne, "/", 12);
    EXPECT_EQ(ligne, "<point name=");
    xml_start(ligne, "abcdefghijklmnop", 8);
    // The cap also cuts the element name: 8 characters in all, "<" included.
    EXPECT_EQ(ligne, "<abcdefg");
}

TEST(XmlLine, AttributeValuesAreEscapedOnce) {
    EXPECT_EQ(xml_attribute_text("B&B"), "B&amp;B");
    EXPECT_EQ(xml_attribute_text("say \"hi\""), "say &quot;hi&quot;");
    EXPECT_EQ(xml_attribute_text("a<b>c"), "a&lt;b&gt;c");
    // Names escaped by the task model keep their entities.
    EXPECT_EQ(xml_attribute_text("A&lt;B&gt;C &amp; D"), "A&lt;B&gt;C &amp; D");
    // Without its semicolon "&lt" is not taken as an entity, so its "&" is escaped.
    EXPECT_EQ(xml_attribute_text("&lt"), "&amp;lt");
    // "&quot;" is escaped again, though "&lt;", "&gt;" and "&amp;" above are kept.
    EXPECT_EQ(xml_attribute_text("&quot;"), "&amp;quot;");
    // cp1252 letters pass unchanged; control characters become blanks.
    EXPECT_EQ(xml_attribute_text("Cr\xEAte\x01\t"), "Cr\xEAte  ");

    std::string ligne;
    xml_start(ligne, "point");
    xml_add_key_val(ligne, "name", "B&B \"x\"");
    EXPECT_EQ(ligne, "<point name=\"B&amp;B &quot;x&quot;\"");
}

}  // namespace
