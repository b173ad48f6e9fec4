#pragma once
// The numbers in boxes, drawn from their digits' glyphs, shaped once. Text layout finds a
// number's glyphs anew at every paint, and on the way from a key press to the screen that is
// most of a box's painting. A number is drawn this way only where it gives the very pixels that
// text layout would: every digit and the minus sign shape to one glyph of their own, and no two
// of them change each other's glyphs or places (no kerning, no ligatures).

#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <optional>

class QFont;
class QPaintDevice;

namespace porog {

class BoxNumberGlyphs {
  public:
    // Shaped as text is for `device`; nothing where the font's digits do not qualify (see above).
    static std::optional<BoxNumberGlyphs> shape(const QFont& font, const QPaintDevice& device);
    // Whether the glyphs are the ones text on a device of this resolution would have.
    bool fits(const QPaintDevice& device) const;
    // The number's glyphs, with the left end of their baseline at `origin`.
    QGlyphRun run(std::int32_t number, QPointF origin) const;
    // The font's metrics for lines of numbers, as QFontMetrics gives them.
    int ascent() const { return ascent_; }
    int lineHeight() const { return lineHeight_; }

  private:
    static constexpr int kSigns = 11;  // the ten digits, then the minus sign
    int dpiX_ = 0;
    int dpiY_ = 0;
    int ascent_ = 0;
    int lineHeight_ = 0;
    QRawFont font_;
    std::array<quint32, kSigns> glyphs_{};
    std::array<qreal, kSigns> advances_{};
};

}  // namespace porog
