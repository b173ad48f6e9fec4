#pragma once
// Reads the whole text of a field in a locale's number format (decimal separator and digit
// grouping). The window uses the system locale; tests pass others.

#include <QLocale>

#include "model/number_reading.h"

namespace porog {

class LocaleNumberReader final : public NumberReader {
  public:
    explicit LocaleNumberReader(QLocale locale = QLocale::system()) : locale_(std::move(locale)) {}
    std::optional<double> read(std::string_view text) const override;

  private:
    QLocale locale_;
};

}  // namespace porog
