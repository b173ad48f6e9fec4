#include <gtest/gtest.h>

#include <QLocale>
#include <string>
#include <vector>

#include "editor/decimal_mark_hint.h"
#include "editor/leading_number.h"
#include "editor/locale_number_reader.h"
#include "model/number_reading.h"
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

// Chakma writes its digits outside the BMP and groups them as Indian locales do: 12,34,567.
TEST(FieldReader, CountsDigitGroupsInCharacters) {
    const LocaleNumberReader reader(QLocale(QStringLiteral("ccp")));
    struct Case {
        std::string text;
        Reading reading;
    };
    for (const Case& c : {
             Case{"\U00011137\U00011138,\U00011139\U0001113a,\U0001113b\U0001113c\U0001113d",
                  near(1234567, true)},
             {"\U00011137,\U00011138\U00011139\U0001113a,\U0001113b\U0001113c\U0001113d",
              kNotANumber},
             {"\U00011137\U00011138\U00011139\U0001113a,\U0001113b\U0001113c\U0001113d",
              kNotANumber},
             {"12,34,567", near(1234567, true)},
             {"1,234,567", kNotANumber},
         }) {
        EXPECT_EQ(readingOf(reader.read(c.text)), c.reading) << c.text;
    }
}

// Whatever the locale, the field reads back the integers the locale itself writes, grouped.
TEST(FieldReader, ReadsWhatEveryLocaleWrites) {
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    ASSERT_GT(locales.size(), 100);
    for (QLocale locale : locales) {
        locale.setNumberOptions(QLocale::DefaultNumberOptions);
        const LocaleNumberReader reader(locale);
        // Up to six digits: Qt 6.4 writes a longer number with a first group too long in locales
        // that group only from five digits on (Polish "1234 567").
        for (const std::int32_t n : {0, 7, -12, 1234, -56789, 123456}) {
            const QString written = locale.toString(n);
            EXPECT_EQ(readingOf(reader.read(written.toStdString())), near(n, n > 0))
                << locale.name().toStdString() << " " << written.toStdString();
        }
    }
}

// One set of blanks for the plain reader and the field's, whatever the locale: "5" with any
// character before or after it reads 5 exactly when the character is Unicode white space. Every
// character of the BMP, where all white space lies, and some beyond it.
TEST(FieldReader, TrimsTheSameBlanksAsThePlainReader) {
    const PlainNumberReader plain;
    const LocaleNumberReader cReader(QLocale::c());
    const LocaleNumberReader russianReader(kRussian);
    std::vector<char32_t> characters;
    for (char32_t c = 0x80; c <= 0xffff; ++c)
        if (c < 0xd800 || c > 0xdfff) characters.push_back(c);
    characters.insert(characters.end(), {0x10000, 0x11136, 0x1d7ce, 0x1f600, 0xe0020, 0x10ffff});
    for (const char32_t c : characters) {
        // Not QString::fromUcs4, which takes a leading U+FEFF for a byte order mark and drops it.
        const std::string blank = QStringView(QChar::fromUcs4(c)).toString().toStdString();
        const Reading five = QChar::isSpace(c) ? near(5, true) : kNotANumber;
        const Reading minusFive = c == U'\u2212' ? near(-5, false) : five;
        for (const NumberReader* reader :
             std::initializer_list<const NumberReader*>{&plain, &cReader, &russianReader}) {
            ASSERT_EQ(readingOf(reader->read("5" + blank)), five)
                << std::hex << static_cast<std::uint32_t>(c);
            ASSERT_EQ(readingOf(reader->read(blank + "5")), minusFive)
                << std::hex << static_cast<std::uint32_t>(c);
        }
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

// Which refused texts are numbers with the other decimal mark, given the mark the hint names.
TEST(OtherDecimalMark, NamesTheSystemsMarkForANumberWithTheOther) {
    const NumberFormat russian = LocaleNumberReader(kRussian).format();
    const NumberFormat c = LocaleNumberReader(QLocale::c()).format();
    const NumberFormat arabic =
        LocaleNumberReader(QLocale(QLocale::Arabic, QLocale::Egypt)).format();
    struct Case {
        std::string text;
        const NumberFormat* format;
        bool stillTyping;
        std::optional<std::string> mark;
    };
    for (const Case& k : {
             Case{"2.6", &russian, true, ","},
             {"2.", &russian, true, ","},
             {" -2.6 ", &russian, false, ","},
             {"1.000,5", &c, false, "."},
             {"2,6", &c, false, "."},
             {"2,6789", &c, true, "."},
             // As a C system writes them, or on their way there: nothing to explain.
             {"2,6", &russian, true, std::nullopt},
             {"2,", &russian, true, std::nullopt},
             {"2.6", &c, true, std::nullopt},
             {"1,000", &c, true, std::nullopt},
             // In C, "1,5" may still become "1,500" while it is typed.
             {"1,5", &c, true, std::nullopt},
             // Not numbers with either mark.
             {"2.6.1", &russian, true, std::nullopt},
             {"abc.", &russian, true, std::nullopt},
             {".", &russian, true, std::nullopt},
             {"", &russian, false, std::nullopt},
             // A system whose mark is neither.
             {"2.6", &arabic, false, std::nullopt},
         }) {
        EXPECT_EQ(otherDecimalMarkHint(k.text, *k.format, k.stillTyping), k.mark)
            << k.text << (k.format == &c ? " in C" : "");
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

TEST_F(CommaWindowTest, APointInAFieldIsExplainedAndStillRefused) {
    pressSurface({100, 200});
    pressBox(form_->cellBox(0), Qt::RightButton);
    // Every keystroke is an edit: "5" is taken, "5.6" is not.
    type("textAct", "5.6");
    EXPECT_EQ(state().threshold(0), 5);
    EXPECT_EQ(form_->statusText(),
              "Порог не изменён: «5.6» не число; в этой системе дробную часть отделяет запятая.");
    type("tNowAct", "5.6");
    EXPECT_EQ(state().nowAct(0), 5);
    EXPECT_TRUE(form_->statusText().startsWith("Активация не изменена: «5.6» не число;"))
        << form_->statusText().toStdString();
    // The system's own mark: taken, and the line is empty at every keystroke on the way.
    QStringList lines;
    QObject::connect(control<QLineEdit>("tNowAct"), &QLineEdit::textChanged,
                     [&] { lines << form_->statusText(); });
    type("tNowAct", "2,6");
    EXPECT_EQ(state().nowAct(0), 3);
    EXPECT_EQ(lines, QStringList({"", "", ""}));
    // The start-cell field says the same when "Добавить" refuses its text.
    click("Command1");
    type("toBegin", "0.0");
    click("Command3");
    EXPECT_EQ(form_->statusText(),
              "Ячейка не добавлена в очередь: «0.0» не число; в этой системе "
              "дробную часть отделяет запятая.");
    EXPECT_EQ(state().waitSlot(0), -1);
}

}  // namespace
}  // namespace porog
