#pragma once
// Reads the whole text of a field in a locale's number format (decimal separator and digit
// grouping). The window uses the system locale; tests pass others. Qt supplies the locale's
// symbols; the digits are read and rounded exactly by the model's reader.

#include <QLocale>

#include "model/number_format.h"
#include "model/number_reading.h"

namespace porog {

class LocaleNumberReader final : public NumberReader {
  public:
    explicit LocaleNumberReader(const QLocale& locale = QLocale::system());
    std::optional<DecimalNumber> read(std::string_view text) const override;
    const NumberFormat& format() const { return format_; }

  private:
    NumberFormat format_;
};

}  // namespace porog
