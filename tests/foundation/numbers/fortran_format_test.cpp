/*
 * Tests a Fortran-style formatter at two levels. Single-field helpers turn one value into the text
 * of one edit descriptor, and fortran_write and fortran_records parse a whole format string and
 * walk it against a list of values. A field too narrow for its value comes back as asterisks.
 * Malformed formats, and values that do not suit their descriptor, throw FortranFormatError. The F
 * route is compared with snprintf's "%.*f" over many values, and the full writer is checked for
 * scale factors, record breaks, tab positioning and format reversion.
 */
#include "foundation/numbers/fortran_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

TEST(FortranFormatFields, IntegerWidthMinimumDigitsAndOverflow) {
    EXPECT_EQ(fmt_i(5, 3), "  5");
    EXPECT_EQ(fmt_i(-42, 3), "-42");
    // -42 needs three characters, so a width of 2 gives a field of asterisks rather than a cut-off
    // number.
    EXPECT_EQ(fmt_i(-42, 2), "**");
    EXPECT_EQ(fmt_i(100, 2), "**");
    // Iw.m first pads the digits with zeros up to m, then right-justifies in w: 7 becomes 07, and
    // one blank fills width 3.
    EXPECT_EQ(fmt_i(7, 3, 2), " 07");
    EXPECT_EQ(fmt_i(-5, 4, 3), "-005");
    EXPECT_EQ(fmt_i(0, 2, 2), "00");
    EXPECT_EQ(fmt_i(0, 3, 0), "   ");      // Iw.0 of zero is blank
    EXPECT_EQ(fmt_i(123, 0), "123");       // I0: the width needed
    // The magnitude of LLONG_MIN has no positive long long, yet I0 must still write its sign and
    // all 19 digits.
    EXPECT_EQ(fmt_i(LLONG_MIN, 0), "-9223372036854775808");
    EXPECT_EQ(fmt_i(INT_MIN, 11), "-2147483648");
    // Fields wider than the usual ones, with and without many zeros.
    EXPECT_EQ(fmt_i(-42, 30), std::string(27, ' ') + "-42");
    EXPECT_EQ(fmt_i(5, 26, 3), std::string(23, ' ') + "005");
    // The sign and 20 digits take 21 of the 22 columns, which leaves one leading blank.
    EXPECT_EQ(fmt_i(-5, 22, 20), " -" + std::string(19, '0') + "5");
    EXPECT_EQ(fmt_i(7, 30, 25), std::string(5, ' ') + std::string(24, '0') + "7");
    // -7 with 25 minimum digits needs 26 characters, more than the 24 available, so the whole
    // field overflows.
    EXPECT_EQ(fmt_i(-7, 24, 25), std::string(24, '*'));
}

TEST(FortranFormatFields, FixedRoundsAsPrintfAndDropsOptionalZero) {
    EXPECT_EQ(fmt_f(3.14159, 8, 3), "   3.142");
    EXPECT_EQ(fmt_f(0.25, 4, 2), "0.25");
    // Only the optional leading zero is dropped when the field is one short; the digits after the
    // point always stay.
    EXPECT_EQ(fmt_f(0.25, 3, 2), ".25");      // no room for the leading zero
    EXPECT_EQ(fmt_f(-0.25, 5, 2), "-0.25");
    EXPECT_EQ(fmt_f(-0.25, 4, 2), "-.25");
    // "-.25" needs four characters even without its zero, so width 3 overflows.
    EXPECT_EQ(fmt_f(-0.25, 3, 2), "***");
    EXPECT_EQ(fmt_f(123.456, 5, 2), "*****");
    // 0.125 and 0.375 are exact binary ties: 0.125 rounds down to the even 0.12, and 0.375 rounds
    // up to the even 0.38.
    EXPECT_EQ(fmt_f(0.125, 5, 2), " 0.12");    // exact tie: to even, as printf
    EXPECT_EQ(fmt_f(0.375, 5, 2), " 0.38");
    EXPECT_EQ(fmt_f(2.5, 3, 0), " 2.");        // F always shows the point
    EXPECT_EQ(fmt_f(0.2, 3, 0), " 0.");
    EXPECT_EQ(fmt_f(3.14159, 0, 2), "3.14");   // F0.d: the width needed
    // The float is widened to double with its exact binary value, so ten decimals show how far it
    // sits from 0.1.
    EXPECT_EQ(fmt_f(0.1f, 12, 10), "0.1000000015");  // the exact float value
    EXPECT_EQ(fmt_f(1.5, 6, 1, 1), "  15.0");  // 1P scales F by 10
}

TEST(FortranFormatFields, NegativeZeroShowsNoSign) {
    EXPECT_EQ(fmt_f(-0.0, 6, 2), "  0.00");
    // -0.001 rounds to 0.00, and a result that shows only zeros loses its sign. -0.006 rounds to
    // -0.01 and keeps it.
    EXPECT_EQ(fmt_f(-0.001, 8, 2), "    0.00");
    EXPECT_EQ(fmt_f(-0.4, 3, 0), " 0.");
    EXPECT_EQ(fmt_1pe(-0.0, 10, 3), " 0.000E+00");
    EXPECT_EQ(fmt_f(-0.006, 8, 2), "   -0.01");
}

TEST(FortranFormatFields, ExponentForms) {
    EXPECT_EQ(fmt_1pe(0.25, 16, 9), " 2.500000000E-01");
    EXPECT_EQ(fmt_1pe(-0.25, 16, 9), "-2.500000000E-01");
    EXPECT_EQ(fmt_1pe(0.0, 16, 9), " 0.000000000E+00");
    EXPECT_EQ(fmt_1pe(12345.678, 10, 3), " 1.235E+04");
    // At two decimals 9.9999 rounds to 10.00, so the mantissa is renormalized to 1.00 and the
    // exponent rises from +00 to +01.
    EXPECT_EQ(fmt_1pe(9.9999, 9, 2), " 1.00E+01");   // rounding carries into the exponent
    EXPECT_EQ(fmt_1pe(1.0, 5, 3), "*****");
    EXPECT_EQ(fmt_1pe(0.5, 8, 0), "  5.E-01");
    // An exponent of -300 needs three digits, which take the place of the E in the exponent field.
    EXPECT_EQ(fmt_1pe(1e-300, 10, 3), " 1.000-300");  // three-digit exponent drops the letter
    EXPECT_EQ(fmt_e(0.25, 10, 4), "0.2500E+00");
    // Without a scale factor the mantissa has the form 0.dddd, and its leading zero is dropped at
    // width 9 as it is for F.
    EXPECT_EQ(fmt_e(0.25, 9, 4), ".2500E+00");
    EXPECT_EQ(fmt_e(1234.6, 11, 4), " 0.1235E+04");
    EXPECT_EQ(fmt_e(0.0, 10, 4), "0.0000E+00");
    // With k=-1 the mantissa gains a zero after the point and the exponent rises by one. With k=2
    // two digits move before the point and the exponent falls by two.
    EXPECT_EQ(fmt_e(1234.6, 12, 4, -1), "  0.0123E+05");
    EXPECT_EQ(fmt_e(1234.6, 11, 4, 2), " 12.346E+02");
    // E with zero decimals and a scale of 0 leaves no digit to show and is rejected.
    EXPECT_THROW(fmt_e(1.0, 10, 0, 0), FortranFormatError);
}

TEST(FortranFormatFields, NonFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity is spelled out when the field has room, shortened to Inf when only that fits with
    // its sign (width 5), and written as asterisks when even Inf does not fit (width 2).
    EXPECT_EQ(fmt_f(inf, 10, 2), "  Infinity");
    EXPECT_EQ(fmt_f(-inf, 5, 2), " -Inf");
    EXPECT_EQ(fmt_f(inf, 2, 0), "**");
    EXPECT_EQ(fmt_1pe(std::numeric_limits<double>::quiet_NaN(), 6, 2), "   NaN");
}

TEST(FortranFormatFields, TextLogicalAndHex) {
    EXPECT_EQ(fmt_a("abc", 5), "  abc");
    // Narrower A fields keep the leftmost characters, and wider ones right-justify.
    EXPECT_EQ(fmt_a("abcdef", 3), "abc");
    EXPECT_EQ(fmt_a("abc"), "abc");
    // The width counts bytes, so three bytes in four columns leave one blank.
    EXPECT_EQ(fmt_a("\xE9t\xE9", 4), " \xE9t\xE9");
    EXPECT_EQ(fmt_l(true, 3), "  T");
    EXPECT_EQ(fmt_l(false, 1), "F");
    EXPECT_EQ(fmt_z(255, 4), "  FF");
    // A negative value is written as its two's-complement bits: -1 at width 8 shows eight F
    // digits.
    EXPECT_EQ(fmt_z(-1, 8), "FFFFFFFF");
    EXPECT_EQ(fmt_z(0x1234, 6, 6), "001234");
    // 0x123456 needs six hex digits, so width 4 overflows.
    EXPECT_EQ(fmt_z(0x123456, 4), "****");
}

TEST(FortranFormatWrite, TimeAndNumberLayouts) {
    EXPECT_EQ(fortran_write("(I2,':',I2.2,':',I2.2)", {1, 2, 5}), " 1:02:05");
    EXPECT_EQ(fortran_write("(I2,':',I2.2,':',I2.2,'.',I2.2)", {1, 2, 5, 50}), " 1:02:05.50");
    EXPECT_EQ(fortran_write("(F10.5)", {3.14159265}), "   3.14159");
    // 2I9 repeats I9 twice and takes the values 2 and 3.
    EXPECT_EQ(fortran_write("(I4,' : ',A,2I9)", {1, "x", 2, 3}), "   1 : x        2        3");
    EXPECT_EQ(fortran_write("(a,'=',a)", {"key", "val"}), "key=val");
    EXPECT_EQ(fortran_write("('#',Z6.6)", {0xFF00AA}), "#FF00AA");
    // A doubled delimiter inside a quoted literal writes one delimiter, and both kinds of quote
    // can delimit.
    EXPECT_EQ(fortran_write("('it''s',\"a\"\"b\")", {}), "it's" "a\"b");
    // Blanks anywhere in the format are skipped, even inside "F 6 . 2".
    EXPECT_EQ(fortran_write(" ( I 3 , 1X , F 6 . 2 ) ", {12, 1.5}), " 12   1.50");
    // The group repeat of 50 ends as soon as the values run out after two.
    EXPECT_EQ(fortran_write("(50(1X,L1))", {true, false}), " T F");
    // An integer value is accepted by F and written as a real.
    EXPECT_EQ(fortran_write("(F8.1)", {7}), "     7.0");  // F takes integers
}

TEST(FortranFormatWrite, PositioningAndHollerith) {
    const std::string row = fortran_write("(2X,A,T20,F8.1)", {"name", 12.34});
    // T20 moves to column 20, so after "  name" ends at column 6, 13 blanks fill columns 7 to 19.
    EXPECT_EQ(row, "  name" + std::string(13, ' ') + "    12.3");
    // nH writes the next n format characters as they stand, and T69 leaves 65 blanks after the
    // first three stars.
    EXPECT_EQ(fortran_write("(3H***,T69,3H***)", {}), "***" + std::string(65, ' ') + "***");
    EXPECT_EQ(fortran_write("(71(1H*))", {}), std::string(71, '*'));
    EXPECT_EQ(fortran_write("(T8'</Point>')", {}), "       </Point>");
    EXPECT_EQ(fortran_write("(A,5X)", {"ab"}), "ab");         // a move alone writes nothing
    // TL2 moves two columns back, so "XY" overwrites the "cd" of "abcd".
    EXPECT_EQ(fortran_write("(A,TL2,A)", {"abcd", "XY"}), "abXY");
    // T2 overwrites column 2 only, and the rest of the earlier text stays.
    EXPECT_EQ(fortran_write("(A,T2,A)", {"abcd", "Z"}), "aZcd");
    // TR2 moves two columns right, and the gap is filled with blanks once text follows.
    EXPECT_EQ(fortran_write("(A,TR2,A)", {"a", "b"}), "a  b");
    // TL9 from column 3 is stopped at column 1, so "c" overwrites the "a".
    EXPECT_EQ(fortran_write("(A,TL9,A)", {"ab", "c"}), "cb");   // not left of the record
}

TEST(FortranFormatWrite, ScaleFactorStaysForFollowingDescriptors) {
    // The 1P given once stays in force for the F that follows it in the same write.
    EXPECT_EQ(fortran_write("(F8.1,2(',',F8.1),',',I3,',',1PE10.3)", {1.0, 2.0, 3.0, 4, 0.5}),
              "     1.0,     2.0,     3.0,  4, 5.000E-01");
    EXPECT_EQ(fortran_write("(1PE10.3,F6.1)", {0.5, 1.5}), " 5.000E-01  15.0");
    // 0P resets the scale, so F6.1 shows 1.5 unscaled.
    EXPECT_EQ(fortran_write("(1PE8.2,0PF6.1)", {0.5, 1.5}), "5.00E-01   1.5");
}

TEST(FortranFormatWrite, RecordsStopsAndReversion) {
    using Records = std::vector<std::string>;
    // "//" yields an empty record between two texts, and a trailing "/" adds an empty final
    // record.
    EXPECT_EQ(fortran_records("('</Task>'//'<!-- created by Tarvex V',A,' -->'/)", {"4.4.0.0"}),
              (Records{"</Task>", "", "<!-- created by Tarvex V4.4.0.0 -->", ""}));
    EXPECT_EQ(fortran_records("(/'AC P'/'AN PZ#',I2.2,' - ',I4,' pts/min')", {3, 250}),
              (Records{"", "AC P", "AN PZ#03 -  250 pts/min"}));
    // The write stops at the first data descriptor without a value.
    EXPECT_EQ(fortran_write("(I2.2,':',I2.2)", {5}), "05:");
    // The group of 20 ends at the first F8.1 that has no value, and nothing follows 3.0.
    EXPECT_EQ(fortran_write("(I4,20(1X,F8.1))", {1, 2.0, 3.0}), "   1      2.0      3.0");
    // The colon ends the write when no values are left, so ' tail' is dropped. Without it,
    // literals keep being written up to the next data descriptor.
    EXPECT_EQ(fortran_write("(I2,:,' tail')", {5}), " 5");
    EXPECT_EQ(fortran_write("(I2,' tail')", {5}), " 5 tail");
    // With no values at all, 'abc' is written and the write stops at I2.
    EXPECT_EQ(fortran_records("('abc',I2,'def')", {}), (Records{"abc"}));
    // Values left at the end: a new record, from the last top-level group.
    EXPECT_EQ(fortran_records("(I3)", {1, 2, 3}), (Records{"  1", "  2", "  3"}));
    // Reversion restarts at the last top-level group 2(1X,I2), not at A, so the second record is "
    // 3  4".
    EXPECT_EQ(fortran_records("(A,2(1X,I2))", {"x", 1, 2, 3, 4}), (Records{"x  1  2", "  3  4"}));
    // fortran_write joins records with a newline.
    EXPECT_EQ(fortran_write("(I1/I1)", {1, 2}), "1\n2");
    // "2/" ends two records, so one empty record falls between the values.
    EXPECT_EQ(fortran_records("(I1,2/I1)", {1, 2}), (Records{"1", "", "2"}));
}

TEST(FortranFormatWrite, FaultsInFormatsOrValuesThrow) {
    EXPECT_THROW(fortran_write("(Q5)", {1}), FortranFormatError);
    // A format must be enclosed in parentheses.
    EXPECT_THROW(fortran_write("I5", {1}), FortranFormatError);
    EXPECT_THROW(fortran_write("(I5", {1}), FortranFormatError);
    EXPECT_THROW(fortran_write("(I5))", {1}), FortranFormatError);
    // F needs its .d part, and A may not have one.
    EXPECT_THROW(fortran_write("(F8)", {1.0}), FortranFormatError);
    EXPECT_THROW(fortran_write("(A.2)", {"x"}), FortranFormatError);
    // A repeat count of zero is rejected.
    EXPECT_THROW(fortran_write("(0I5)", {1}), FortranFormatError);
    EXPECT_THROW(fortran_write("('abc)", {}), FortranFormatError);
    // 5H asks for more characters than the format holds.
    EXPECT_THROW(fortran_write("(5Hab)", {}), FortranFormatError);
    // Each data descriptor checks the type of its value: a real for I, a number for A, a string
    // for F and an integer for L are all rejected.
    EXPECT_THROW(fortran_write("(I2)", {1.5}), FortranFormatError);
    EXPECT_THROW(fortran_write("(A)", {5}), FortranFormatError);
    EXPECT_THROW(fortran_write("(F8.2)", {"x"}), FortranFormatError);
    EXPECT_THROW(fortran_write("(L1)", {1}), FortranFormatError);
    EXPECT_THROW(fortran_write("('x')", {1}), FortranFormatError);   // a value and nowhere to put it
}

// F fields are written without printf; every one must still read as
// printf's "%.*f" writes it, the exact route for values of few bits (every
// float) as well as the general one.
TEST(FortranFormatFields, FixedMatchesPrintfOnEveryRoute) {
    // printf writes no point when d is 0, but F always does, so the reference appends one.
    const auto printf_fixed = [](double value, int d) {
        char text[512];
        std::snprintf(text, sizeof text, "%.*f", d, value);
        return std::string(text) + (d == 0 ? "." : "");
    };
    // The list mixes exact ties, float-converted values and magnitudes from the smallest subnormal
    // double up to 1e300.
    const double values[] = {0.5,      2.5,          3.5,       1.0 / 3.0, 0.1,        12345.678f, 999.99994f,
                             1.0e-7f,  123456789.0f, 8.9e12,    9.1e18,    1.0e300,    4.9e-324,   0.000001,
                             0.0000005, 1e15 + 0.5,  67108865.0, 2.675,    1.005,      1e22};
    for (const double value : values) {
        for (const int d : {0, 1, 2, 3, 6, 9, 12, 18, 20}) {
            SCOPED_TRACE(testing::Message() << value << " d=" << d);
            // Width 0 makes the field exactly as wide as needed, so the text must equal printf's.
            // The append form must leave the existing "x" in place.
            EXPECT_EQ(fmt_f(value, 0, d), printf_fixed(value, d));
            std::string appended = "x";
            append_fmt_f(appended, value, 0, d);
            EXPECT_EQ(appended, "x" + printf_fixed(value, d));
        }
    }
    EXPECT_EQ(fmt_f(-2.5, 6, 0), "   -2.");
    // -0.0004 rounds to 0.000 and so shows no sign.
    EXPECT_EQ(fmt_f(-0.0004, 6, 3), " 0.000");
}

TEST(FortranFormatWrites, FormatsAreParsedOnceAndStayCorrect) {
    // The same format over and over, and formats that differ by one character.
    for (int i = 0; i < 3; ++i) {
        // The same format is repeated, alongside one that differs only in a width, so each write
        // must use its own format's widths whatever is reused between calls.
        EXPECT_EQ(fortran_write("(I3,1X,F6.2)", {i, 1.5}), "  " + std::to_string(i) + "   1.50");
        EXPECT_EQ(fortran_write("(I4,1X,F6.2)", {i, 1.5}), "   " + std::to_string(i) + "   1.50");
    }
    // A malformed format throws every time, not only when first seen.
    EXPECT_THROW(fortran_write("(I3", {1}), FortranFormatError);
    EXPECT_THROW(fortran_write("(I3", {1}), FortranFormatError);
    // Records joined by a line end, and a text holding one stays one record.
    EXPECT_EQ(fortran_write("(A/A)", {"a", "b"}), "a\nb");
    // A newline inside an A value does not start a new record.
    EXPECT_EQ(fortran_records("(A)", {"a\nb"}), std::vector<std::string>{"a\nb"});
    std::string line = "n=";
    append_fmt_i(line, -42, 0);
    // I4.2 appends "  07" after the unpadded "-42" written by I0.
    append_fmt_i(line, 7, 4, 2);
    EXPECT_EQ(line, "n=-42  07");
}
