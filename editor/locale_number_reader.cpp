#include "locale_number_reader.h"

#include <QString>

namespace porog {

std::optional<double> LocaleNumberReader::read(std::string_view text) const {
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    bool ok = false;
    const double value = locale_.toDouble(string.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace porog
