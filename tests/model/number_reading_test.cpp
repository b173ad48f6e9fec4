#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/number_reading.h"

namespace porog {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in;
        int out;
    };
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
    EXPECT_EQ(roundToInt32(2147483647.4), 2147483647);
    EXPECT_EQ(roundToInt32(2147483647.5), std::nullopt);
    EXPECT_EQ(roundToInt32(-2147483648.5), -2147483648LL);
    EXPECT_EQ(roundToInt32(1e300), std::nullopt);
    EXPECT_EQ(roundToInt16(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(roundToInt16(std::nan("")), std::nullopt);
}

TEST(PlainNumberReader, ReadsTheWholeTextOrNothing) {
    const PlainNumberReader reader;
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    for (const Case& c : {Case{"12", 12.0},
                          {" -3.5 ", -3.5},
                          {"+4", 4.0},
                          {"1e2", 100.0},
                          {"", std::nullopt},
                          {"-", std::nullopt},
                          {"12abc", std::nullopt},
                          {"1,5", std::nullopt},
                          {"inf", std::nullopt},
                          {"nan", std::nullopt},
                          {"++1", std::nullopt}}) {
        EXPECT_EQ(reader.read(c.text), c.value) << c.text;
    }
}

}  // namespace
}  // namespace porog
