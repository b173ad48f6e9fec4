/*
 * Checks that typed numbers are rounded to the nearest integer, halves to the even neighbour, on
 * the digits themselves and not on a double made from them. The rounding of doubles is tested
 * first, then the plain reader, then readNumber with the symbols and group sizes of three formats.
 * A read gives an optional DecimalNumber, which readingOf turns into a Reading, so that one
 * comparison covers whether it is a number, its 32-bit integer and whether it is above 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <string>

#include "model/number_format.h"
#include "model/number_reading.h"
#include "reading.h"

namespace porog {
namespace {

using testing::kNotANumber;
using testing::near;
using testing::outside;
using testing::Reading;
using testing::readingOf;

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in;
        int out;
    };
    // Only an exact half follows the even rule: 2.5 goes to 2, but 2.5001 goes to 3.
    for (const Case c : {Case{0.5, 0},
                         {1.5, 2},
                         {2.5, 2},
                         {3.5, 4},
                         {-0.5, 0},
                         {-1.5, -2},
                         {-2.5, -2},
                         {2.4999, 2},
                         {2.5001, 3},
                         {-2.6, -3},
                         {0.4, 0}}) {
        EXPECT_EQ(roundToInt16(c.in), c.out) << c.in;
        EXPECT_EQ(roundToInt32(c.in), c.out) << c.in;
    }
}

TEST(Rounding, RefusesWhatDoesNotFitAfterRounding) {
    EXPECT_EQ(roundToInt16(32767.4), 32767);
    EXPECT_EQ(roundToInt16(32767.5), std::nullopt);  // rounds to 32768
    EXPECT_EQ(roundToInt16(-32768.5), -32768);       // even neighbour is -32768
    EXPECT_EQ(roundToInt16(-32768.6), std::nullopt);
    // A double has 53 significant bits, so these halves next to the 32-bit limits are held
    // exactly. 2147483647 is odd, so its half goes up to 2147483648 and out of range.
    EXPECT_EQ(roundToInt32(2147483647.4), 2147483647);
    EXPECT_EQ(roundToInt32(2147483647.5), std::nullopt);
    // LL because 2147483648 does not fit an int, and the minus is applied only after the literal
    // has its type.
    EXPECT_EQ(roundToInt32(-2147483648.5), -2147483648LL);
    EXPECT_EQ(roundToInt32(1e300), std::nullopt);
    EXPECT_EQ(roundToInt16(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(roundToInt16(std::nan("")), std::nullopt);
}

// This is 1e-331, which a double would turn into 0; the reading must still say above 0.
const std::string kTinyFraction = "0." + std::string(330, '0') + "1";
const std::string kLongInteger = "1" + std::string(100000, '0');
const std::string kLongHalf = "2.5" + std::string(100000, '0');
// The last 1 stands behind 100000 zeros and still decides: 3 here, 2 for kLongHalf.
const std::string kLongAboveHalf = "2.5" + std::string(100000, '0') + "1";
// The exponent itself has 100000 digits, more than any built-in integer type can hold.
const std::string kLongExponent = "1e" + std::string(100000, '9');

TEST(PlainNumberReader, RoundsTheDigitsAsTyped) {
    const PlainNumberReader reader;
    struct Case {
        std::string text;
        Reading reading;
    };
    // As doubles, 2.5000000000000001 would become 2.5 and go to 2, and 1.4999999999999999 would
    // become 1.5 and go to 2; their digits give 3 and 1. The sign is judged before rounding, so
    // 0.4 is 0 but above 0, and -0.4 is 0 and not above it. Group separators may be left out, but
    // once used they must stand right: 1,000 is read, 1,00 and 1000,000 are not.
    for (const Case& c : {
             Case{"12", near(12, true)},
             {" -3.5 ", near(-4, false)},
             {"+4", near(4, true)},
             {"2.5", near(2, true)},
             {"-2.5", near(-2, false)},
             {"0.5", near(0, true)},
             {"0.4", near(0, true)},
             {"-0.4", near(0, false)},
             {"-0", near(0, false)},
             {"2.5000000000000001", near(3, true)},
             {"1.4999999999999999", near(1, true)},
             {"2147483647.4999999999999999", near(2147483647, true)},
             {"2147483647.5", outside(true)},
             {"-2147483648.5", near(-2147483648, false)},
             {"-2147483648.5000000000000001", outside(false)},
             {"1e2", near(100, true)},
             {"25e-1", near(2, true)},
             {"35E-1", near(4, true)},
             {".25e1", near(2, true)},
             {"5.", near(5, true)},
             {"12345678901234567890e-10", near(1234567890, true)},
             {"1e-400", near(0, true)},
             {"-1e-400", near(0, false)},
             {kTinyFraction, near(0, true)},
             {"1e999999999999", outside(true)},
             {"1e-999999999999", near(0, true)},
             {"0e999999999999", near(0, false)},
             {"99999999999999999999", outside(true)},
             {kLongInteger, outside(true)},
             {kLongHalf, near(2, true)},
             {kLongAboveHalf, near(3, true)},
             {kLongExponent, outside(true)},
             {"5\u00a0", near(5, true)},  // blanks are Unicode's white space
             {"\u3000\t7\u2029", near(7, true)},
             {"\u0085-2\u202f\u1680", near(-2, false)},
             {"\u00a0\u2003", kNotANumber},
             {"\ufeff5", kNotANumber},  // a byte order mark is no blank
             {"5\ufeff", kNotANumber},
             {"5\u200b", kNotANumber},
             {"1,000", near(1000, true)},
             {"1,000,000.5", near(1000000, true)},
             {"1,00", kNotANumber},
             {"1000,000", kNotANumber},
             {"", kNotANumber},
             {"-", kNotANumber},
             {".", kNotANumber},
             {"e5", kNotANumber},
             {"1e", kNotANumber},
             {"1e+", kNotANumber},
             {"12abc", kNotANumber},
             {"1,5", kNotANumber},
             {"inf", kNotANumber},
             {"nan", kNotANumber},
             {"++1", kNotANumber},
             {"+-0", kNotANumber},
             {"-+0", kNotANumber},
             {"--1", kNotANumber},
         }) {
        // Some texts are over 100000 characters long, so a failure prints just the first 40 bytes.
        EXPECT_EQ(readingOf(reader.read(c.text)), c.reading) << c.text.substr(0, 40);
    }
}

TEST(PlainNumberReader, SixteenBitsAreDecidedOnTheDigitsToo) {
    const PlainNumberReader reader;
    struct Case {
        const char* text;
        std::optional<std::int16_t> value;
    };
    for (const Case& c : {Case{"32767.4999999999999999", 32767},
                          {"32767.5", std::nullopt},
                          {"-32768.5", -32768},
                          {"-32768.5000000000000001", std::nullopt},
                          {"1e-400", 0}}) {
        const std::optional<DecimalNumber> number = reader.read(c.text);
        // Being too large for 16 bits does not stop a text from being a number: 32767.5 passes
        // here and toInt16 then gives nothing. Without the ASSERT, a failed read would be
        // dereferenced on the next line.
        ASSERT_TRUE(number) << c.text;
        EXPECT_EQ(number->toInt16(), c.value) << c.text;
    }
}

TEST(LocaleFormat, GroupsAndSymbolsAreTheFormats) {
    NumberFormat russian;
    russian.decimalPoint = ",";
    russian.groupSeparator = "\u00a0";
    NumberFormat indian;
    // The group next to the decimal point keeps three digits and the ones above it have two, as in
    // 12,34,567.
    indian.higherGroupSize = 2;
    NumberFormat arabic;
    arabic.decimalPoint = "\u066b";
    arabic.groupSeparator = "\u066c";
    // The minus sign is two code points long here, so it has to be matched as a string.
    arabic.minusSign = "\u061c-";
    // The other digits count up from this one, so U+0663 is 3. ASCII digits are still read, as the
    // case 12 shows.
    arabic.zeroDigit = U'\u0660';
    struct Case {
        const char* text;
        const NumberFormat& format;
        Reading reading;
    };
    for (const Case& c : {
             Case{"2,5000000000000001", russian, near(3, true)},
             {"1\u00a0000,5", russian, near(1000, true)},
             {"1 001,5", russian, near(1002, true)},  // a blank groups as well
             {"12\u00a0345\u00a0678", russian, near(12345678, true)},
             {"1\u00a000", russian, kNotANumber},
             {"1\u202f000", russian, kNotANumber},
             {"\u2212"
              "1,5E-1",
              russian, near(0, false)},
             {"1.5", russian, kNotANumber},
             {",5", russian, near(0, true)},
             {"1,00,000", indian, near(100000, true)},
             {"12,34,567", indian, near(1234567, true)},
             {"1,000,000", indian, kNotANumber},
             {"\u0661\u066c\u0660\u0660\u0660\u066b\u0665", arabic, near(1000, true)},
             {"\u061c-\u0663\u066b\u0665", arabic, near(-4, false)},
             {"12", arabic, near(12, true)},
         }) {
        EXPECT_EQ(readingOf(readNumber(c.text, c.format)), c.reading) << c.text;
    }
}

}  // namespace
}  // namespace porog
