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

// Where a box's lines of numbers stand: the first baseline's distance from the top, and the
// distance from one line to the next, as QFontMetrics gives them.
struct NumberLineMetrics {
    int ascent = 0;
    int lineHeight = 0;
};
NumberLineMetrics numberLineMetrics(const QFont& font);

class BoxNumberGlyphs {
  public:
    // Shaped as text is for `device`; nothing where the font's digits do not qualify (see above).
    static std::optional<BoxNumberGlyphs> shape(const QFont& font, const QPaintDevice& device);
    // Whether the glyphs are the ones text on a device of this resolution would have.
    bool fits(const QPaintDevice& device) const;
    // The number's glyphs, with the left end of their baseline at `origin`.
    QGlyphRun run(std::int32_t number, QPointF origin) const;
    // The font's line metrics, measured when the glyphs were shaped.
    const NumberLineMetrics& lineMetrics() const { return lineMetrics_; }

  private:
    static constexpr int kSigns = 11;  // the ten digits, then the minus sign
    int dpiX_ = 0;
    int dpiY_ = 0;
    NumberLineMetrics lineMetrics_;
    QRawFont font_;
    std::array<quint32, kSigns> glyphs_{};
    std::array<qreal, kSigns> advances_{};
};

}  // namespace porog
