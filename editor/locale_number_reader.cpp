#include "locale_number_reader.h"

#include <QString>
#include <QStringList>

#include "model/blanks.h"
#include "utf8_text.h"

namespace porog {

namespace {

// The sizes of the last two digit groups, as the locale writes a long integer. Counted in
// characters: some locales' digits lie outside the BMP, two UTF-16 units each.
void readGroupSizes(QLocale locale, NumberFormat& format) {
    locale.setNumberOptions(QLocale::DefaultNumberOptions);  // the C locale omits groups
    const QString separator = locale.groupSeparator();
    if (separator.isEmpty()) return;
    const QStringList groups = locale.toString(Q_INT64_C(1234567890123456)).split(separator);
    if (groups.size() < 3) return;
    format.groupSize = static_cast<int>(groups.last().toUcs4().size());
    format.higherGroupSize = static_cast<int>(groups.at(groups.size() - 2).toUcs4().size());
}

NumberFormat formatOf(const QLocale& locale) {
    NumberFormat format;
    format.decimalPoint = utf8(locale.decimalPoint());
    format.groupSeparator = utf8(locale.groupSeparator());
    format.minusSign = utf8(locale.negativeSign());
    format.plusSign = utf8(locale.positiveSign());
    const QList<uint> zero = locale.zeroDigit().toUcs4();
    if (zero.size() == 1) format.zeroDigit = static_cast<char32_t>(zero.front());
    readGroupSizes(locale, format);
    return format;
}

}  // namespace

LocaleNumberReader::LocaleNumberReader(const QLocale& locale) : format_(formatOf(locale)) {}

std::optional<DecimalNumber> LocaleNumberReader::read(std::string_view text) const {
    return readNumber(withoutBlanksAround(text), format_);
}

}  // namespace porog
