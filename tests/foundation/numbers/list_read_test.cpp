/*
 * Tests list-directed reading. list_read fills one or more int, float or double targets from text
 * items separated by blanks or commas, and returns kReadOk, kReadEnd, kReadBadItem or
 * kReadOutOfRange. A failed item leaves its target as it was, while the targets read before it
 * keep their new values. Null items, repeat counts such as 3*7 and a slash terminator follow
 * list-directed rules. list_read_array does the same over a span, and read_exact_decimal and
 * read_plain_integer either return list_read's value or refuse and leave the target untouched.
 */
#include "foundation/numbers/list_read.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ListRead, IntegerItems) {
    int v = 99;
    EXPECT_EQ(list_read("12", v), kReadOk);
    EXPECT_EQ(v, 12);
    EXPECT_EQ(list_read("  -7  ", v), kReadOk);
    EXPECT_EQ(v, -7);
    EXPECT_EQ(list_read("+3", v), kReadOk);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(list_read("2147483647", v), kReadOk);
    EXPECT_EQ(v, 2147483647);
    EXPECT_EQ(list_read("-2147483648", v), kReadOk);
    EXPECT_EQ(v, std::numeric_limits<int>::min());
    // The item ends at the blank, and text after the last needed item is not checked.
    EXPECT_EQ(list_read("12 abc", v), kReadOk);  // what follows is not looked at
    EXPECT_EQ(v, 12);

    v = 99;
    EXPECT_EQ(list_read("12.5", v), kReadBadItem);
    // An exponent makes the item a real, which is a bad item for an int target.
    EXPECT_EQ(list_read("1e3", v), kReadBadItem);
    EXPECT_EQ(list_read("12abc", v), kReadBadItem);
    EXPECT_EQ(list_read("-", v), kReadBadItem);
    EXPECT_EQ(list_read("'5'", v), kReadBadItem);
    // One past INT_MAX is reported as out of range, not as a bad item.
    EXPECT_EQ(list_read("2147483648", v), kReadOutOfRange);
    EXPECT_EQ(list_read("-99999999999999999999", v), kReadOutOfRange);
    EXPECT_EQ(v, 99);  // every failure keeps the value
}

TEST(ListRead, BlankTextReadsNothing) {
    int v = 5;
    float x = 2.5f;
    EXPECT_EQ(list_read("", v), kReadEnd);
    EXPECT_EQ(list_read("    ", v), kReadEnd);
    EXPECT_EQ(list_read(" \t ", x), kReadEnd);
    EXPECT_LT(kReadEnd, 0);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(x, 2.5f);
}

TEST(ListRead, RealItems) {
    float x = 0;
    // The comma separates items; it is not a decimal mark. "1,5" puts 1 in x and leaves 5 for a
    // target that does not exist.
    EXPECT_EQ(list_read("1,5", x), kReadOk);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(list_read("1.5", x), kReadOk);
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(list_read(".5", x), kReadOk);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(list_read("5.", x), kReadOk);
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(list_read("42", x), kReadOk);
    EXPECT_EQ(x, 42.0f);
    EXPECT_EQ(list_read("1.5e3", x), kReadOk);
    EXPECT_EQ(x, 1500.0f);
    // D is accepted as the exponent letter, just as E is.
    EXPECT_EQ(list_read("1.5D3", x), kReadOk);
    EXPECT_EQ(x, 1500.0f);
    EXPECT_EQ(list_read("-1.5E-3", x), kReadOk);
    EXPECT_EQ(x, -0.0015f);
    // A sign after the mantissa starts an exponent: 1.5+3 is 1.5e3, and 2.5-1 is 0.25.
    EXPECT_EQ(list_read("1.5+3", x), kReadOk);  // exponent without its letter
    EXPECT_EQ(x, 1500.0f);
    EXPECT_EQ(list_read("2.5-1", x), kReadOk);
    EXPECT_EQ(x, 0.25f);
    EXPECT_EQ(list_read("0.1", x), kReadOk);
    // Rounding the text straight to float, rather than through double, gives the same value as the
    // literal 0.1f.
    EXPECT_EQ(x, 0.1f);  // rounded once, straight to float

    x = 7.0f;
    // NaN and infinity spellings, quoted items and incomplete exponents are all bad items.
    for (const char* bad : {"1e", ".", "+", "abc", "1.2.3", "nan", "inf", "Infinity", "1e+", "1x5", "\"1\""}) {
        EXPECT_EQ(list_read(bad, x), kReadBadItem) << bad;
    }
    // 1e39 is beyond the largest float, so it is out of range for x, though a double accepts it
    // below.
    EXPECT_EQ(list_read("1e39", x), kReadOutOfRange);
    EXPECT_EQ(list_read("-1e39", x), kReadOutOfRange);
    EXPECT_EQ(x, 7.0f);

    // Underflow is not an error: it reads as zero with the sign kept.
    EXPECT_EQ(list_read("1e-50", x), kReadOk);  // too small for float: zero
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(list_read("-1e-50", x), kReadOk);
    EXPECT_TRUE(std::signbit(x));
    // A zero mantissa stays zero whatever its exponent, so it is not out of range.
    EXPECT_EQ(list_read("0.000e999", x), kReadOk);
    EXPECT_EQ(x, 0.0f);

    double d = 0;
    EXPECT_EQ(list_read("1e39", d), kReadOk);
    EXPECT_EQ(d, 1e39);
    EXPECT_EQ(list_read("1e400", d), kReadOutOfRange);
    EXPECT_EQ(list_read("0.1", d), kReadOk);
    EXPECT_EQ(d, 0.1);
}

TEST(ListRead, SeveralItemsNullsSlashAndEnd) {
    int a = -1;
    int b = -1;
    int c = -1;
    EXPECT_EQ(list_read("1 2 3", a, b, c), kReadOk);
    EXPECT_EQ(a + b + c, 6);

    a = b = c = -1;
    // Two commas in a row make a null item, which skips b.
    EXPECT_EQ(list_read("1,,3", a, b, c), kReadOk);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);  // the null item keeps the value
    EXPECT_EQ(c, 3);

    a = b = c = -1;
    EXPECT_EQ(list_read("1 , 2 ,3", a, b, c), kReadOk);
    EXPECT_EQ(c, 3);

    a = b = c = -1;
    // A leading comma makes the first item null.
    EXPECT_EQ(list_read(", 5", a, b), kReadOk);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, 5);

    a = b = c = -1;
    // After the slash, the remaining targets are left alone and the read still succeeds.
    EXPECT_EQ(list_read("1/ 2", a, b), kReadOk);  // the slash ends the read
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);

    a = b = c = -1;
    // The text runs out before b, so the result is kReadEnd, yet a keeps the 1 it was given.
    EXPECT_EQ(list_read("1", a, b), kReadEnd);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);

    a = b = c = -1;
    // Reading stops at the first bad item: a keeps its new value, and b and c are never touched.
    EXPECT_EQ(list_read("1 x 3", a, b, c), kReadBadItem);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, -1);

    a = b = c = -1;
    // Tabs, carriage returns and line feeds count as blanks.
    EXPECT_EQ(list_read("\t4\t5\r\n", a, b), kReadOk);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 5);

    float x = 0;
    a = -1;
    EXPECT_EQ(list_read("3 2.5", a, x), kReadOk);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(x, 2.5f);
}

TEST(ListRead, RepeatCounts) {
    int a = -1;
    int b = -1;
    int c = -1;
    EXPECT_EQ(list_read("3*7", a, b, c), kReadOk);
    EXPECT_EQ(a + b + c, 21);

    a = b = c = -1;
    // "2*" with no value stands for two null items.
    EXPECT_EQ(list_read("2*,5", a, b, c), kReadOk);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, 5);

    a = b = c = -1;
    // Repeats beyond the number of targets are ignored.
    EXPECT_EQ(list_read("5*1", a, b), kReadOk);  // more repeats than targets
    EXPECT_EQ(a + b, 2);

    // A repeat count must be a positive integer, and the repeated value must still suit the target
    // type.
    EXPECT_EQ(list_read("0*5", a), kReadBadItem);
    EXPECT_EQ(list_read("*5", a), kReadBadItem);
    EXPECT_EQ(list_read("x*5", a), kReadBadItem);
    EXPECT_EQ(list_read("2*1.5", a), kReadBadItem);
}

TEST(ListRead, Arrays) {
    std::array<float, 3> values{-1, -1, -1};
    EXPECT_EQ(list_read_array(std::string_view("1 2.5,3"), std::span<float>(values)), kReadOk);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[1], 2.5f);
    EXPECT_EQ(values[2], 3.0f);
    std::array<int, 4> counts{0, 0, 0, 0};
    // Four slots and two items: the first two are filled, the rest stay 0 and the result is
    // kReadEnd.
    EXPECT_EQ(list_read_array(std::string_view("1 2"), std::span<int>(counts)), kReadEnd);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[2], 0);
}

TEST(ListRead, PlainDecimalsReadInPlaceAsListRead) {
    // read_exact_decimal gives list_read's value, or leaves the text to it.
    for (const char* text : {"45", " 045 ", "17.268", "-6.5", "0.001", "16777216", "5.", "\t30\r"}) {
        SCOPED_TRACE(text);
        float listed = 0.0f;
        ASSERT_EQ(list_read(text, listed), kReadOk);
        float exact = -1.0f;
        ASSERT_TRUE(read_exact_decimal(text, exact));
        EXPECT_EQ(exact, listed);
    }
    // Refused texts include exponents, a plus sign, "-0", "0.0", one past 2^24, long mantissas, a
    // second item and a trailing comma.
    for (const char* text : {"", "  ", "1e3", "+5", "-0", "0.0", "16777217", "1.23456789012", "4 5", "45,", "abc"}) {
        SCOPED_TRACE(text);
        float value = 9.0f;
        EXPECT_FALSE(read_exact_decimal(text, value));
        EXPECT_EQ(value, 9.0f);
    }
    // Plain integers likewise.
    for (const char* text : {"7", " 045 ", "-12", "+3", "-0", "999999999", "\t30\r"}) {
        SCOPED_TRACE(text);
        int listed = 0;
        ASSERT_EQ(list_read(text, listed), kReadOk);
        int plain = -1;
        ASSERT_TRUE(read_plain_integer(text, plain));
        EXPECT_EQ(plain, listed);
    }
    // Ten digits are refused even though this one fits an int, as are a bare sign, reals and extra
    // items.
    for (const char* text : {"", " ", "-", "1234567890", "1.5", "4 5", "45,", "1e3", "x"}) {
        SCOPED_TRACE(text);
        int value = 9;
        EXPECT_FALSE(read_plain_integer(text, value));
        EXPECT_EQ(value, 9);
    }
    // Reals through the list: a mantissa too long for the exact route, and a
    // double, still correctly rounded.
    float f = 0.0f;
    // A mantissa too long for the exact route still rounds correctly through list_read.
    EXPECT_EQ(list_read("0.1000000000000000055511151231257827", f), kReadOk);
    EXPECT_EQ(f, 0.1f);
    double d = 0.0;
    EXPECT_EQ(list_read("1234567.891", d), kReadOk);
    EXPECT_EQ(d, 1234567.891);
}
