#include <gtest/gtest.h>

#include <QLocale>
#include <string>

#include "editor/leading_number.h"
#include "editor/locale_number_reader.h"
#include "model/run_control.h"
#include "tests/model/reading.h"
#include "window_fixture.h"

namespace porog {
namespace {

using testing::kNotANumber;
using testing::near;
using testing::outside;
using testing::Reading;
using testing::readingOf;

const QLocale kRussian(QLocale::Russian, QLocale::Russia);

struct FieldCase {
    std::string text;
    Reading c;        // read in the C locale
    Reading russian;  // read in a comma-decimal locale
};

TEST(FieldReader, ReadsTheWholeTextInTheLocalesFormatExactly) {
    const LocaleNumberReader cReader(QLocale::c());
    const LocaleNumberReader russianReader(kRussian);
    const std::string tiny = "0." + std::string(330, '0') + "1";
    const std::string tinyComma = "0," + std::string(330, '0') + "1";
    for (const FieldCase& f : {
             FieldCase{"12", near(12, true), near(12, true)},
             {"-3", near(-3, false), near(-3, false)},
             {"2.5", near(2, true), kNotANumber},
             {"2,5", kNotANumber, near(2, true)},
             {"3.5", near(4, true), kNotANumber},
             {"0.4", near(0, true), kNotANumber},
             {" 7 ", near(7, true), near(7, true)},
             {"", kNotANumber, kNotANumber},
             {"-", kNotANumber, kNotANumber},
             {"abc", kNotANumber, kNotANumber},
             {"12abc", kNotANumber, kNotANumber},
             {"inf", kNotANumber, kNotANumber},
             {"+-0", kNotANumber, kNotANumber},
             {"1,000", near(1000, true), near(1, true)},
             {"1,00", kNotANumber, near(1, true)},
             {"1\u00a0000", kNotANumber, near(1000, true)},
             {"1\u00a0000,5", kNotANumber, near(1000, true)},
             {"1 001,5", kNotANumber, near(1002, true)},
             {"2.5000000000000001", near(3, true), kNotANumber},
             {"2,5000000000000001", kNotANumber, near(3, true)},
             {"1.4999999999999999", near(1, true), kNotANumber},
             {"1,4999999999999999", kNotANumber, near(1, true)},
             {"-2147483648.5000000000000001", outside(false), kNotANumber},
             {"1e-400", near(0, true), near(0, true)},
             {"-1E-400", near(0, false), near(0, false)},
             {tiny, near(0, true), kNotANumber},
             {tinyComma, kNotANumber, near(0, true)},
             {"1e400", outside(true), outside(true)},
             {"1e999999999999", outside(true), outside(true)},
             {"0e999999999999", near(0, false), near(0, false)},
         }) {
        EXPECT_EQ(readingOf(cReader.read(f.text)), f.c) << f.text.substr(0, 40);
        EXPECT_EQ(readingOf(russianReader.read(f.text)), f.russian) << f.text.substr(0, 40);
    }
}

TEST(FieldReader, CommaLocaleSeedsWithHalvesToEven) {
    const LocaleNumberReader reader(kRussian);
    NetworkState state;
    ResetWaitList(state);
    ASSERT_EQ(AddStartCell(state, "4,5", reader), std::nullopt);
    ASSERT_EQ(AddStartCell(state, "5,5", reader), std::nullopt);
    ASSERT_EQ(AddStartCell(state, "4,5000000000000001", reader), std::nullopt);
    EXPECT_EQ(state.waitSlot(0), 4);
    EXPECT_EQ(state.waitSlot(1), 6);
    EXPECT_EQ(state.waitSlot(2), 5);
    EXPECT_EQ(AddStartCell(state, "4.5", reader), Refusal{RefusalKind::NotANumber});
    EXPECT_EQ(AddStartCell(state, "1e-400", reader), std::nullopt);
    EXPECT_EQ(state.waitSlot(3), 0);
}

TEST(WeightReader, TakesTheLeadingNumberWithAPoint) {
    struct Case {
        std::string text;
        Reading reading;
    };
    for (const Case& c : {
             Case{"3", near(3, true)},
             {"3abc", near(3, true)},
             {"2.5", near(2, true)},
             {"3.5", near(4, true)},
             {"2,5", near(2, true)},
             {"1 2", near(12, true)},
             {" \t\n-4", near(-4, false)},
             {"- 7", near(-7, false)},
             {"+8", near(8, true)},
             {"1.2.3", near(1, true)},
             {"1e3", near(1, true)},
             {"1e-400", near(1, true)},
             {"0x10", near(0, false)},
             {"", near(0, false)},
             {"abc", near(0, false)},
             {"-", near(0, false)},
             {".", near(0, false)},
             {".5", near(0, true)},
             {".6", near(1, true)},
             {"--1", near(0, false)},
             {"5.", near(5, true)},
             {"1\r2", near(1, true)},
             {"2 . 5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1", near(3, true)},
             {"1.4999999999999999", near(1, true)},
             {"2147483647.4999999999999999", near(2147483647, true)},
             {"2147483647.5", outside(true)},
             {"-2147483648.5", near(-2147483648, false)},
             {"-2147483648.5000000000000001", outside(false)},
             {"0." + std::string(330, '0') + "1", near(0, true)},
             {std::string(400, '9'), outside(true)},
             {"-" + std::string(400, '9'), outside(false)},
             {"0." + std::string(400, '0') + "1", near(0, true)},
         }) {
        EXPECT_EQ(readingOf(readLeadingNumber(c.text)), c.reading) << c.text.substr(0, 40);
    }
}

// A window whose locale writes a decimal comma, as a Russian system does.
class CommaWindowTest : public testing::WindowTest {
  protected:
    QLocale windowLocale() const override { return kRussian; }
};

TEST_F(CommaWindowTest, WeightPromptReadsAPointWhateverTheLocale) {
    pressSurface({100, 200});
    pressSurface({300, 200});
    pressBox(form_->cellBox(0), Qt::LeftButton);
    pressBox(form_->cellBox(1), Qt::LeftButton);
    ASSERT_EQ(state().linkTo(0), 1);
    // The window's fields read the locale's comma...
    type("tNowAct", "3,5");
    EXPECT_EQ(state().nowAct(0), 4);
    // ...while the weight prompt takes "." as its point, and a comma ends the number.
    answerWeightPrompt(0, "3.5");
    EXPECT_EQ(state().linkWeight(0), 4);
    answerWeightPrompt(0, "3,5");
    EXPECT_EQ(state().linkWeight(0), 3);
}

}  // namespace
}  // namespace porog
