#include <gtest/gtest.h>

#include <QLocale>

#include "editor/leading_number.h"
#include "editor/locale_number_reader.h"
#include "model/run_control.h"

namespace porog {
namespace {

struct FieldCase {
    const char* text;
    std::optional<double> c;        // read in the C locale
    std::optional<double> russian;  // read in a comma-decimal locale
};

TEST(FieldReader, ReadsTheWholeTextInTheLocalesFormat) {
    const LocaleNumberReader cReader(QLocale::c());
    const LocaleNumberReader russianReader(QLocale(QLocale::Russian, QLocale::Russia));
    for (const FieldCase& f : {
             FieldCase{"12", 12.0, 12.0},
             FieldCase{"-3", -3.0, -3.0},
             FieldCase{"2.5", 2.5, std::nullopt},
             FieldCase{"2,5", std::nullopt, 2.5},
             FieldCase{" 7 ", 7.0, 7.0},
             FieldCase{"", std::nullopt, std::nullopt},
             FieldCase{"-", std::nullopt, std::nullopt},
             FieldCase{"abc", std::nullopt, std::nullopt},
             FieldCase{"12abc", std::nullopt, std::nullopt},
             FieldCase{"1,000", 1000.0, 1.0},
             FieldCase{"1\u00a0000", std::nullopt, 1000.0},
         }) {
        EXPECT_EQ(cReader.read(f.text), f.c) << f.text;
        EXPECT_EQ(russianReader.read(f.text), f.russian) << f.text;
    }
}

TEST(FieldReader, CommaLocaleSeedsWithHalvesToEven) {
    const LocaleNumberReader reader(QLocale(QLocale::Russian, QLocale::Russia));
    NetworkState state;
    ResetWaitList(state);
    ASSERT_EQ(AddStartCell(state, "4,5", reader), std::nullopt);
    ASSERT_EQ(AddStartCell(state, "5,5", reader), std::nullopt);
    EXPECT_EQ(state.waitSlot(0), 4);
    EXPECT_EQ(state.waitSlot(1), 6);
    EXPECT_EQ(AddStartCell(state, "4.5", reader), Refusal{RefusalKind::NotANumber});
}

TEST(WeightReader, TakesTheLeadingNumberWithAPointWhateverTheLocale) {
    struct Case {
        const char* text;
        double value;
    };
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Russian, QLocale::Russia)}) {
        QLocale::setDefault(locale);
        for (const Case& c : {
                 Case{"3", 3},       Case{"3abc", 3},     Case{"2.5", 2.5}, Case{"2,5", 2},
                 Case{"1 2", 12},    Case{" \t\n-4", -4}, Case{"- 7", -7},  Case{"+8", 8},
                 Case{"1.2.3", 1.2}, Case{"1e3", 1},      Case{"0x10", 0},  Case{"", 0},
                 Case{"abc", 0},     Case{"-", 0},        Case{".", 0},     Case{".5", 0.5},
                 Case{"--1", 0},     Case{"5.", 5},       Case{"1\r2", 1},
             }) {
            EXPECT_DOUBLE_EQ(readLeadingNumber(c.text), c.value) << c.text;
        }
    }
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(readLeadingNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(readLeadingNumber("-" + std::string(400, '9')),
              -std::numeric_limits<double>::infinity());
    EXPECT_EQ(readLeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
}

}  // namespace
}  // namespace porog
