#include "box_digits_warmup.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace porog {

void warmBoxDigits(const QFont& font) {
    // The raster engine keeps one glyph cache per font engine, whatever image it paints into.
    QImage scratch(64, 16, QImage::Format_RGB32);
    QPainter painter(&scratch);
    painter.setFont(font);
    painter.drawText(0, 12, QStringLiteral("-0123456789"));
}

}  // namespace porog
