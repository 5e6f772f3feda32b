/*
 * Checks the core string helpers: trimming, ASCII case folding, one-based Pos and Copy, integer
 * and float conversion, and Format. Conversions come in a form that returns a default, a Try form
 * that reports success, and a raising form whose EConvertError message quotes the text. The tables
 * pin which inputs each one accepts and the exact text each writer produces, even under a comma
 * locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

#include "framework/core/exceptions.h"
#include "framework/core/strings.h"

using namespace fw;

TEST(TextBasics, TrimRemovesControlCharactersButNotUtf8Bytes)
{
    // Every byte at or below the blank is trimmed, so tab, CR, LF and control 1 all go from both
    // ends.
    EXPECT_EQ(Trim("\t a b \r\n\x01"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a \n"), "  a");
    EXPECT_EQ(Trim(" \t\r\n"), "");
    // Bytes of multi-byte characters are above the blank when read unsigned.
    EXPECT_EQ(Trim(" \xC3\xA9 "), "\xC3\xA9");
    EXPECT_EQ(TrimRight("\xE2\x82\xAC"), "\xE2\x82\xAC");
}

TEST(TextBasics, CaseFoldingIsAsciiOnly)
{
    EXPECT_EQ(UpperCase("az_\xC3\xA9"), "AZ_\xC3\xA9");
    EXPECT_EQ(LowerCase("AZ@[\xC3\x89"), "az@[\xC3\x89");
    EXPECT_TRUE(SameText("TieDowns", "tiedOWNS"));
    // SameText compares text, not numbers, so a leading zero makes a difference.
    EXPECT_FALSE(SameText("02", "2"));
    EXPECT_LT(CompareText("apple", "Banana"), 0);
    EXPECT_GT(CompareText("b", "A"), 0);
    EXPECT_EQ(CompareText("ABC", "abc"), 0);
    EXPECT_LT(CompareText("ab", "abc"), 0);
    // Folding to upper case puts the underscore after the letters.
    EXPECT_GT(CompareText("_", "z"), 0);
    // Bytes above 127 compare unsigned, so a multi-byte letter sorts after every ASCII letter.
    EXPECT_GT(CompareText("\xC3\xA9", "z"), 0);
}

TEST(TextBasics, PosAndCopyUseOneBasedPositions)
{
    EXPECT_EQ(Pos("b", "abcb"), 2);
    EXPECT_EQ(Pos("cb", "abcb"), 3);
    EXPECT_EQ(Pos("x", "abc"), 0);
    // Pos returns 0 both when nothing is found and for an empty search text.
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("abcd", "abc"), 0);

    EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Copy("abcdef", 5, 100), "ef");
    // A start below 1 is moved up to 1, a count is cut at the text's end, and a start past the end
    // or a count of 0 or less gives empty text; the int maximum as a count does not overflow.
    EXPECT_EQ(Copy("abcdef", 0, 2), "ab");
    EXPECT_EQ(Copy("abcdef", -5, 2), "ab");
    EXPECT_EQ(Copy("abcdef", 7, 1), "");
    EXPECT_EQ(Copy("abcdef", 2, 0), "");
    EXPECT_EQ(Copy("abcdef", 2, -1), "");
    EXPECT_EQ(Copy("abcdef", 3, std::numeric_limits<int>::max()), "cdef");
}

TEST(IntegerConversion, IntToStrWritesPlainDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-2147483633), "-2147483633");
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// Blanks and one sign may come first but nothing may follow, leading zeros stay decimal, and hex
// is marked by $ or 0x.
TEST(IntegerConversion, StrToIntDefAcceptsOnlyACompleteNumber)
{
    constexpr int def = -999;
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12},
        {"  -12", -12},
        {"\t+7", 7},
        {"007", 7},
        {"12 ", def},
        {"1 2", def},
        {"- 1", def},
        {"1.5", def},
        {"", def},
        {" ", def},
        {"-", def},
        {"2147483647", 2147483647},
        {"2147483648", def},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"-2147483649", def},
        {"99999999999999999999999", def},
        {"$1F", 31},
        {"0x1f", 31},
        {"0X10", 16},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$8000000F", -2147483633},
        {"$100000000", def},
        {"$", def},
        {"0x", def},
        {"$1G", def},
        {"1F", def},
    };
    // Hex reads up to 32 bits as a signed int: $8000000F is 2147483663, which minus 2^32 gives
    // -2147483633, while nine hex digits fail. Decimal text never wraps, so 2147483648 fails.
    for (const auto& c : cases) {
        EXPECT_EQ(StrToIntDef(c.text, def), c.expected) << "text: \"" << c.text << "\"";
    }
}

TEST(IntegerConversion, StrictConversionNamesTheText)
{
    EXPECT_EQ(StrToInt(" 42"), 42);
    int value = 5;
    EXPECT_FALSE(TryStrToInt("4x", value));
    // A failed Try leaves the caller's value untouched.
    EXPECT_EQ(value, 5);
    try {
        // The same value that $8000000F wraps from is out of range as decimal text, so this
        // raises.
        StrToInt("2147483663");
        FAIL() << "no error raised";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'2147483663' is not a valid integer value");
    }
    EXPECT_THROW(StrToInt("12 "), EConvertError);
}

TEST(IntegerConversion, Int64RangeIsItsOwn)
{
    EXPECT_EQ(StrToInt64Def("9223372036854775807", 0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(StrToInt64Def("-9223372036854775808", 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(StrToInt64Def("9223372036854775808", 1), 1);
    EXPECT_EQ(StrToInt64Def("4294967296", 0), 4294967296);
    // The 64-bit reader has its own range and the same wrap, so all-ones hex is -1 here too.
    EXPECT_EQ(StrToInt64Def("$FFFFFFFFFFFFFFFF", 0), -1);
}

TEST(FloatConversion, FloatToStrExactWritesTheFewestDigitsThatReadBackAsTheSameDouble)
{
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {3.0, "3"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e15, "1E15"},
        {999999999999999.9, "999999999999999.9"},
        {1e16 + 2, "1.0000000000000002E16"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E308"},
        {-std::numeric_limits<double>::max(), "-1.7976931348623157E308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014E-308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {0.00005, "5E-5"},
        {0.0, "0"},
    };
    // Each value is written with the fewest digits that read back, and the test reads each one
    // back to the same double. 1E15 and 5E-5 take the exponent form, written with a capital E and
    // no plus sign.
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStrExact(c.value), c.expected) << "value " << c.value;
        double back = 0;
        EXPECT_TRUE(TryStrToFloat(FloatToStrExact(c.value), back));
        EXPECT_EQ(back, c.value);
    }
}

TEST(FloatConversion, FloatToStrUsesFifteenDigitsAndDropsTrailingZeros)
{
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {3.0, "3"},
        {2.5, "2.5"},
        {-0.1, "-0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {100.0, "100"},
        {123.456, "123.456"},
        {0.0, "0"},
        {-0.0, "0"},
        {9.9999999999999999, "10"},
        {1e14, "100000000000000"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1234567890123456.123, "1.23456789012346E15"},
        {1e20, "1E20"},
        {-1.5e300, "-1.5E300"},
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {0.00005, "5E-5"},
        {1e-7, "1E-7"},
        {1.5e-10, "1.5E-10"},
    };
    // Rounding to 15 significant digits comes first: 0.1 + 0.2 shows as 0.3, 2/3 ends in 7, and
    // negative zero loses its sign. Plain form holds from 0.0001 to 999999999999999, while 1E15
    // and 5E-5 switch to an exponent.
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStr(c.value), c.expected) << "value " << c.value;
    }
}

TEST(FloatConversion, StrToFloatAcceptsOnlyThePlainForm)
{
    const struct {
        const char* text;
        double expected;
    } accepted[] = {
        {"2.5", 2.5},      {" 2.5\t", 2.5}, {"-1e3", -1000}, {"+.5", 0.5},     {"5.", 5},
        {"1E-7", 1e-7},    {"7", 7},        {"-0", 0},       {"1e-400", 0.0}, {"0.000", 0},
        {"1.5E+10", 1.5e10},
    };
    for (const auto& c : accepted) {
        double value = -1;
        // Blanks around the number and a point with digits on only one side are accepted, and an
        // underflow reads as 0.
        EXPECT_TRUE(TryStrToFloat(c.text, value)) << "text: \"" << c.text << "\"";
        EXPECT_DOUBLE_EQ(value, c.expected) << "text: \"" << c.text << "\"";
    }
    const char* rejected[] = {"",    " ",   ".",   "1e",   "e5",  "--1",    "1.2.3", "1,5",
                              "1 0", "inf", "nan", "0x1p3", "1e400", "1.5f", "$10"};
    // 1e400 is refused because it overflows, as are hex, inf, nan, a comma and any suffix.
    for (const char* text : rejected) {
        double value = 0;
        EXPECT_FALSE(TryStrToFloat(text, value)) << "text: \"" << text << "\"";
    }
    try {
        StrToFloat("1,5");
        FAIL() << "no error raised";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'1,5' is not a valid floating point value");
    }
}

TEST(FloatConversion, WrittenValuesReadBack)
{
    for (double value : {0.1, -2.75, 1.0 / 7.0, 12345.6789, 6.02214076e23, 1.6e-19, 0.00099}) {
        // The tolerance is relative, 1e-14 of the value, because fifteen written digits cannot
        // hold every double exactly.
        EXPECT_NEAR(StrToFloat(FloatToStr(value)), value, std::abs(value) * 1e-14) << FloatToStr(value);
    }
}

TEST(FloatConversion, IgnoresTheLocaleTheToolkitMaySet)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // When the locale is missing, setlocale changed nothing, so skipping needs no restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed, so a comma locale cannot be tried";
    }
    const std::string written = FloatToStr(2.5);
    double read = 0;
    const bool converted = TryStrToFloat("2.5", read);
    // The old locale is put back before any check, so the comma locale never reaches later tests.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(written, "2.5");
    EXPECT_TRUE(converted);
    EXPECT_EQ(read, 2.5);
}

TEST(FormatText, WidthsAlignAndNeverCut)
{
    EXPECT_EQ(Format("%d", {5}), "5");
    EXPECT_EQ(Format("%4d", {5}), "   5");
    EXPECT_EQ(Format("%8d", {-42}), "     -42");
    EXPECT_EQ(Format("%2d", {12345}), "12345");
    // A minus sign in the directive moves the padding to the right of the value.
    EXPECT_EQ(Format("%-4d|", {7}), "7   |");
    EXPECT_EQ(Format("%-8s|", {"ab"}), "ab      |");
    EXPECT_EQ(Format("%3s", {std::string("abcd")}), "abcd");
    EXPECT_EQ(Format("%s=%d%%", {"x", 3}), "x=3%");
    // Widths count characters: the two bytes of an accented letter are one.
    EXPECT_EQ(Format("%4s", {"\xC3\xA9"}), "   \xC3\xA9");
    EXPECT_EQ(Format("%s", {'c'}), "c");
    EXPECT_EQ(Format("no directives"), "no directives");
    EXPECT_EQ(Format("%D and %S", {1, "two"}), "1 and two");
    EXPECT_EQ(Format("%d", {std::int64_t{-9000000000}}), "-9000000000");
}

TEST(FormatText, MismatchRaises)
{
    // A type mismatch, too few arguments, an unknown directive or an oversized width each raise.
    EXPECT_THROW(Format("%d", {"x"}), EConvertError);
    EXPECT_THROW(Format("%s", {5}), EConvertError);
    EXPECT_THROW(Format("%d %d", {5}), EConvertError);
    EXPECT_THROW(Format("%q", {1}), EConvertError);
    EXPECT_THROW(Format("%99999d", {1}), EConvertError);
    try {
        Format("abc%", {1});
        FAIL() << "no error raised";
    } catch (const EConvertError& error) {
        // The message quotes the whole format string, here one that ends in a lone percent sign.
        EXPECT_EQ(error.Message(), "Format 'abc%' invalid or incompatible with argument");
    }
}
