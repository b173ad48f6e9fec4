#include "box_number_glyphs.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QString>
#include <QTextLayout>
#include <array>
#include <iterator>

namespace porog {

namespace {

constexpr char16_t kSignText[] = u"0123456789-";

// The glyphs text layout gives for the text on one line, at the font's own size.
std::optional<QGlyphRun> laidOut(const QString& text, const QFont& font,
                                 const QPaintDevice& device) {
    QTextLayout layout(text, font, &device);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1) return std::nullopt;
    return runs.front();
}

int signOf(QChar c) {
    return c == u'-' ? 10 : c.digitValue();
}

// The signs so that each ordered pair of them stands side by side exactly once: from "0", the
// highest sign whose pair with the last one is still unused, as long as there is one.
QString everyPairOnce() {
    constexpr int kCount = std::size(kSignText) - 1;
    std::array<std::array<bool, kCount>, kCount> used{};
    QString text{QChar(kSignText[0])};
    int last = 0;
    for (;;) {
        int next = kCount - 1;
        while (next >= 0 && used[static_cast<std::size_t>(last)][static_cast<std::size_t>(next)])
            --next;
        if (next < 0) return text;
        used[static_cast<std::size_t>(last)][static_cast<std::size_t>(next)] = true;
        text += QChar(kSignText[next]);
        last = next;
    }
}

}  // namespace

NumberLineMetrics numberLineMetrics(const QFont& font) {
    const QFontMetrics metrics(font);
    return {metrics.ascent(), metrics.height()};
}

std::optional<BoxNumberGlyphs> BoxNumberGlyphs::shape(const QFont& font,
                                                      const QPaintDevice& device) {
    BoxNumberGlyphs shaped;
    shaped.dpiX_ = device.logicalDpiX();
    shaped.dpiY_ = device.logicalDpiY();
    shaped.lineMetrics_ = numberLineMetrics(font);
    for (int i = 0; i < kSigns; ++i) {
        const std::optional<QGlyphRun> alone = laidOut(QString(QChar(kSignText[i])), font, device);
        if (!alone || alone->glyphIndexes().size() != 1) return std::nullopt;
        if (i == 0)
            shaped.font_ = alone->rawFont();
        else if (alone->rawFont() != shaped.font_)
            return std::nullopt;  // a sign from a fallback font
        shaped.glyphs_[static_cast<std::size_t>(i)] = alone->glyphIndexes().front();
    }
    // Every pair of signs, one after the other in one line (each pair once, a de Bruijn
    // sequence), laid out at once: each sign must be its own glyph there as well, and be
    // followed by the next one at one and the same advance wherever it stands.
    const QString pairs = everyPairOnce();
    if (pairs.size() != kSigns * kSigns + 1) return std::nullopt;
    const std::optional<QGlyphRun> line = laidOut(pairs, font, device);
    if (!line || line->rawFont() != shaped.font_) return std::nullopt;
    const QList<quint32> glyphs = line->glyphIndexes();
    const QList<QPointF> places = line->positions();
    if (glyphs.size() != pairs.size() || places.size() != pairs.size() || places[0].x() != 0)
        return std::nullopt;
    std::array<bool, kSigns> measured{};
    for (qsizetype at = 0; at < pairs.size(); ++at) {
        const auto sign = static_cast<std::size_t>(signOf(pairs[at]));
        if (glyphs[at] != shaped.glyphs_[sign] || places[at].y() != places[0].y())
            return std::nullopt;
        if (at + 1 == pairs.size()) break;
        const qreal advance = places[at + 1].x() - places[at].x();
        if (!measured[sign])
            shaped.advances_[sign] = advance;
        else if (advance != shaped.advances_[sign])
            return std::nullopt;
        measured[sign] = true;
    }
    for (const bool known : measured)
        if (!known) return std::nullopt;
    return shaped;
}

bool BoxNumberGlyphs::fits(const QPaintDevice& device) const {
    return device.logicalDpiX() == dpiX_ && device.logicalDpiY() == dpiY_;
}

QGlyphRun BoxNumberGlyphs::run(std::int32_t number, QPointF origin) const {
    const QString text = QString::number(number);
    QList<quint32> glyphs;
    QList<QPointF> places;
    glyphs.reserve(text.size());
    places.reserve(text.size());
    qreal x = origin.x();
    for (const QChar c : text) {
        const auto sign = static_cast<std::size_t>(signOf(c));
        glyphs.append(glyphs_[sign]);
        places.append(QPointF(x, origin.y()));
        x += advances_[sign];
    }
    QGlyphRun run;
    run.setRawFont(font_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(places);
    return run;
}

}  // namespace porog
