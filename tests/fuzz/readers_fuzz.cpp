// Feeds arbitrary texts to the field reader (C, Russian and Chakma locales) and to the weight
// reader, and through them to the operations that store what they read. It checks properties:
// nothing crashes or trips a sanitizer; every accepted text gives the integer that a plain
// big-decimal reference makes of its digits; a refused text changes nothing; the field reader
// accepts what Qt's own reading of the locale accepts, except numbers beyond a double's range; and
// the plain reader reads every text as the field reader in the C locale does.

#include <QLocale>
#include <QString>
#include <QStringDecoder>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "editor/cell_editing.h"
#include "editor/leading_number.h"
#include "editor/link_editing.h"
#include "editor/locale_number_reader.h"
#include "model/number_reading.h"
#include "model/run_control.h"

namespace porog {
namespace {

// The digits of a number as typed, the place of the point among them and the exponent.
struct Digits {
    bool negative = false;
    std::string digits;
    long long pointAt = -1;  // -1: no point, after the last digit
    long long exponent = 0;
};

// The exact number rounded, halves to even, by spelling out its integer and fraction digits.
struct Reference {
    bool aboveZero = false;
    std::optional<long long> nearest;  // nothing: beyond what a long long holds
    int leadingPower = 0;              // the power of ten of the first significant digit
};

Reference reference(const Digits& number) {
    std::string digits = number.digits;
    long long integerDigits =
        (number.pointAt < 0 ? static_cast<long long>(digits.size()) : number.pointAt) +
        number.exponent;
    const std::size_t first = digits.find_first_not_of('0');
    Reference result;
    if (first == std::string::npos) {
        result.nearest = 0;
        return result;
    }
    digits.erase(0, first);
    integerDigits -= static_cast<long long>(first);
    result.aboveZero = !number.negative;
    result.leadingPower = static_cast<int>(std::clamp(integerDigits - 1, -100000LL, 100000LL));
    if (integerDigits > 19) return result;
    std::string integer;
    std::string fraction;
    if (integerDigits <= 0) {
        fraction =
            std::string(static_cast<std::size_t>(std::min(-integerDigits, 2LL)), '0') + digits;
    } else if (integerDigits >= static_cast<long long>(digits.size())) {
        integer =
            digits + std::string(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
    } else {
        integer = digits.substr(0, static_cast<std::size_t>(integerDigits));
        fraction = digits.substr(static_cast<std::size_t>(integerDigits));
    }
    unsigned long long magnitude = integer.empty() ? 0 : std::stoull(integer);
    const char decider = fraction.empty() ? '0' : fraction[0];
    const bool rest =
        fraction.size() > 1 && fraction.find_first_not_of('0', 1) != std::string::npos;
    if (decider > '5' || (decider == '5' && (rest || magnitude % 2 == 1))) ++magnitude;
    // Nineteen digits can reach 10^19, past 2^63: such numbers stay "too large" here.
    if (magnitude > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        return result;
    result.nearest =
        number.negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return result;
}

long long addExponentDigit(long long exponent, char c) {
    return std::min(exponent * 10 + (c - '0'), 10'000'000LL);
}

// The ten digits of a locale that has its own (UTF-8), besides the ASCII ones every locale reads.
using LocalDigits = std::array<std::string, 10>;

LocalDigits localDigits(const QLocale& locale) {
    LocalDigits digits;
    const char32_t zero = locale.zeroDigit().toUcs4().value(0);
    for (std::size_t d = 0; d < digits.size(); ++d)
        digits[d] =
            QStringView(QChar::fromUcs4(zero + static_cast<char32_t>(d))).toString().toStdString();
    return digits;
}

// The digits of a text the field reader accepted: in these locales the point is one ASCII
// character, and the only other characters are digits, signs, group separators, blanks and "e".
Digits fieldDigits(std::string_view text, char point, const LocalDigits& local) {
    Digits number;
    bool inExponent = false;
    bool exponentNegative = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        for (std::size_t d = 0; d < local.size(); ++d) {
            if (static_cast<unsigned char>(c) >= 0x80 && text.substr(i).starts_with(local[d])) {
                c = static_cast<char>('0' + d);
                i += local[d].size() - 1;
                break;
            }
        }
        const bool minus = c == '-' || text.substr(i).starts_with("\u2212");
        if (c == 'e' || c == 'E') {
            inExponent = true;
        } else if (c >= '0' && c <= '9') {
            if (inExponent)
                number.exponent = addExponentDigit(number.exponent, c);
            else
                number.digits += c;
        } else if (c == point) {
            number.pointAt = static_cast<long long>(number.digits.size());
        } else if (minus) {
            (inExponent ? exponentNegative : number.negative) = true;
        }
    }
    if (exponentNegative) number.exponent = -number.exponent;
    return number;
}

// The leading number of a weight answer, as the prompt defines it.
Digits weightDigits(std::string_view text) {
    Digits number;
    bool signSeen = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n') continue;
        const bool started = signSeen || number.pointAt >= 0 || !number.digits.empty();
        if (!started && (c == '-' || c == '+')) {
            signSeen = true;
            number.negative = c == '-';
        } else if (c >= '0' && c <= '9') {
            number.digits += c;
        } else if (c == '.' && number.pointAt < 0) {
            number.pointAt = static_cast<long long>(number.digits.size());
        } else {
            break;
        }
    }
    return number;
}

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

std::optional<long long> inRange(const Reference& r, long long low, long long high) {
    if (r.nearest && *r.nearest >= low && *r.nearest <= high) return r.nearest;
    return std::nullopt;
}

class NoSurface final : public LineSurface {
  public:
    void drawLine(float, float, float, float) override {}
    void clearLines() override {}
};

const NetworkState& startState() {
    static const NetworkState state = [] {
        NetworkState s;
        ResetWaitList(s);
        s.editor.editCell = 3;
        s.setThreshold(3, 11);
        s.setNowAct(3, 12);
        return s;
    }();
    return state;
}

// The text as Qt holds it, every character kept.
QString unicode(std::string_view text) {
    // Stateless: an incomplete sequence at the end becomes U+FFFD instead of waiting for more.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                       QStringConverter::Flag::Stateless);
    return decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

void checkFieldReader(std::string_view text, const QLocale& locale,
                      const LocaleNumberReader& reader, char point, const LocalDigits& local) {
    const std::optional<DecimalNumber> number = reader.read(text);

    // The same acceptance as Qt's reading, but for numbers a double cannot hold. Qt trims the same
    // blanks; QString::fromUtf8 would drop a leading byte order mark, which is no blank. The
    // readers follow the grammar of Qt 6.4; later versions read more (Latin digits among a
    // locale's own ones, for one), so the comparison holds against 6.4 only.
    constexpr bool sameGrammarAsQt = QT_VERSION < QT_VERSION_CHECK(6, 5, 0);
    bool qtOk = false;
    const double qtValue = locale.toDouble(unicode(text), &qtOk);
    if (sameGrammarAsQt && qtOk && std::isfinite(qtValue))
        check(number.has_value(), "refused what Qt reads");

    if (!number) {
        NetworkState state = startState();
        check(AddStartCell(state, text, reader) == Refusal{RefusalKind::NotANumber},
              "not a number gives another refusal");
        check(state == startState(), "a text that is no number changed the record");
        return;
    }
    const Reference exact =
        reference(fieldDigits(unicode(text).trimmed().toStdString(), point, local));
    if (sameGrammarAsQt && !qtOk && exact.leadingPower > -323 && exact.leadingPower < 308)
        check(false, "accepted a text Qt refuses within a double's range");
    check(number->aboveZero() == exact.aboveZero, "above 0 differs from the digits");
    const std::optional<long long> int16 = inRange(exact, -32768, 32767);
    const std::optional<long long> int32 = inRange(exact, -2147483648LL, 2147483647LL);
    check(number->toInt16() == int16, "16-bit rounding differs from the digits");
    check(number->toInt32() == int32, "32-bit rounding differs from the digits");

    NetworkState state = startState();
    const std::optional<Refusal> start = AddStartCell(state, text, reader);
    if (start)
        check(state == startState(), "a refused start cell changed the record");
    else
        check(int16 && state.waitSlot(0) == *int16, "the start cell is not the rounded number");

    state = startState();
    const std::optional<Refusal> edit = EditCellValue(state, CellValue::Threshold, text, reader);
    if (edit || !exact.aboveZero)
        check(state == startState(), "a refused or ignored edit changed the record");
    else
        check(int16 && state.threshold(3) == *int16, "the threshold is not the rounded number");
}

void checkWeightReader(std::string_view text) {
    const Reference exact = reference(weightDigits(text));
    const DecimalNumber number = readLeadingNumber(text);
    check(number.aboveZero() == exact.aboveZero, "weight: above 0 differs from the digits");
    const std::optional<long long> int32 = inRange(exact, -2147483648LL, 2147483647LL);
    check(number.toInt32() == int32, "weight: 32-bit rounding differs from the digits");

    NetworkState state = startState();
    if (ApplyWeightAnswer(state, 5, text))
        check(state == startState() && !int32, "a refused weight changed the record");
    else
        check(int32 && state.linkWeight(5) == *int32, "the weight is not the rounded number");
}

}  // namespace
}  // namespace porog

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace porog;
    static const QLocale cLocale = QLocale::c();
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    // Chakma: digits outside the BMP, grouped 12,34,567.
    static const QLocale chakma(QStringLiteral("ccp"));
    static const LocaleNumberReader cReader(cLocale);
    static const LocaleNumberReader russianReader(russian);
    static const LocaleNumberReader chakmaReader(chakma);
    static const LocalDigits ascii = localDigits(cLocale);
    static const LocalDigits chakmaDigits = localDigits(chakma);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkFieldReader(text, cLocale, cReader, '.', ascii);
    static const PlainNumberReader plainReader;
    check(plainReader.read(text) == cReader.read(text), "the plain and the C field reader differ");
    checkFieldReader(text, russian, russianReader, ',', ascii);
    checkFieldReader(text, chakma, chakmaReader, '.', chakmaDigits);
    checkWeightReader(text);
    return 0;
}
