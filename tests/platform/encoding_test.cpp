#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Encoding, Cp1252RoundTripsThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(all)), all);
    EXPECT_EQ(cp1252_to_utf8("\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");       // été
    EXPECT_EQ(cp1252_to_utf8("\x80"), "\xE2\x82\xAC");                 // euro sign
    EXPECT_EQ(cp1252_to_utf8("\x9C"), "\xC5\x93");                     // oe ligature
}

TEST(Encoding, Utf8WithoutCp1252ByteOrMalformed) {
    EXPECT_EQ(utf8_to_cp1252("\xE4\xB8\xAD"), "?");                    // a CJK character
    EXPECT_EQ(utf8_to_cp1252("\xF0\x9F\x98\x80x"), "?x");              // outside the BMP
    EXPECT_EQ(utf8_to_cp1252("caf\xE9"), "caf\xE9");                   // already cp1252
    EXPECT_EQ(utf8_to_cp1252("\xC3"), "\xC3");                         // cut sequence
    EXPECT_EQ(utf8_to_cp1252("\xC0\xAF"), "\xC0\xAF");                 // overlong form
}

// A text is UTF-8 beyond ASCII or not whatever the place of its characters in
// a long run of ASCII, and however it is cut into blocks.
TEST(Encoding, Utf8BeyondAsciiWhereverItLiesAndHoweverTheTextIsCut) {
    struct Case {
        std::string middle;
        bool utf8;
    };
    const std::vector<Case> cases = {
        {"", false},
        {"\xC3\xA9", true},                   // é
        {"\xF0\x9F\x98\x80", true},           // outside the BMP: four bytes
        {"\xE9", false},                       // cp1252 é
        {"\xC3\xA9\xC3", false},               // a character cut short
        {"\xE2\x82", false},                   // the same, before more ASCII
        {"\xC0\xAF", false},                   // overlong
    };
    for (const Case& c : cases) {
        for (const std::size_t before : {0, 1, 8, 255, 256, 257, 600}) {
            const std::string text = std::string(before, 'a') + c.middle + "zzz";
            EXPECT_EQ(is_utf8_beyond_ascii(text), c.utf8) << before << " " << text;
            EXPECT_EQ(is_utf8_beyond_ascii(std::string(before, 'a') + c.middle), c.utf8)
                << before << " " << text;
            for (std::size_t i = 0; i <= text.size(); ++i) {
                for (std::size_t j = i; j <= text.size(); ++j) {
                    Utf8Scan scan;
                    scan.add(text.substr(0, i));
                    scan.add(text.substr(i, j - i));
                    scan.add(text.substr(j));
                    EXPECT_EQ(scan.is_utf8_beyond_ascii(), c.utf8) << text << " cut at " << i << " and " << j;
                }
            }
        }
    }
}

TEST(Encoding, CodePointsOfSingleBytes) {
    EXPECT_EQ(cp1252_code_point('A'), U'A');
    EXPECT_EQ(cp1252_code_point(0xE9), U'\u00E9');
    EXPECT_EQ(cp1252_code_point(0x80), U'\u20AC');  // euro sign
    EXPECT_EQ(cp1252_code_point(0x9F), U'\u0178');  // Y with diaeresis
    EXPECT_EQ(cp1252_code_point(0x81), U'\u0081');  // undefined: the C1 control
    EXPECT_EQ(cp1252_from_code_point(cp1252_code_point(0x8C)), '\x8C');
}

TEST(Encoding, Cp1252CutToAUtf8Length) {
    // "Crête" takes 6 bytes in UTF-8: 5 bytes hold "Cr" only, the ê never half.
    EXPECT_EQ(cp1252_fitting_utf8("Cr\xEAte", 6), "Cr\xEAte");
    EXPECT_EQ(cp1252_fitting_utf8("Cr\xEAte", 5), "Cr\xEAt");
    EXPECT_EQ(cp1252_fitting_utf8("Cr\xEAte", 3), "Cr");
    EXPECT_EQ(cp1252_fitting_utf8("Cr\xEAte", 4), "Cr\xEA");
    EXPECT_EQ(cp1252_fitting_utf8("a\x80", 3), "a");      // the euro sign takes three
    EXPECT_EQ(cp1252_fitting_utf8("a\x80", 4), "a\x80");
    EXPECT_EQ(cp1252_fitting_utf8("", 0), "");
    EXPECT_EQ(cp1252_fitting_utf8("abc", 0), "");
}
