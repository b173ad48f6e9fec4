#include "box_number_glyphs.h"

#include <QPaintDevice>
#include <QString>
#include <QTextLayout>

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

}  // namespace

std::optional<BoxNumberGlyphs> BoxNumberGlyphs::shape(const QFont& font,
                                                      const QPaintDevice& device) {
    BoxNumberGlyphs shaped;
    shaped.dpiX_ = device.logicalDpiX();
    shaped.dpiY_ = device.logicalDpiY();
    for (int i = 0; i < kSigns; ++i) {
        const std::optional<QGlyphRun> alone = laidOut(QString(QChar(kSignText[i])), font, device);
        if (!alone || alone->glyphIndexes().size() != 1) return std::nullopt;
        if (i == 0)
            shaped.font_ = alone->rawFont();
        else if (alone->rawFont() != shaped.font_)
            return std::nullopt;  // a sign from a fallback font
        shaped.glyphs_[static_cast<std::size_t>(i)] = alone->glyphIndexes().front();
    }
    // Each sign's advance, from a pair with the sign first; every pair must be its two glyphs,
    // the second at the first one's advance.
    for (int first = 0; first < kSigns; ++first) {
        for (int second = 0; second < kSigns; ++second) {
            const QString text = QString(QChar(kSignText[first])) + QChar(kSignText[second]);
            const std::optional<QGlyphRun> pair = laidOut(text, font, device);
            if (!pair || pair->rawFont() != shaped.font_) return std::nullopt;
            const QList<quint32> glyphs = pair->glyphIndexes();
            const QList<QPointF> places = pair->positions();
            if (glyphs.size() != 2 || places.size() != 2 ||
                glyphs[0] != shaped.glyphs_[static_cast<std::size_t>(first)] ||
                glyphs[1] != shaped.glyphs_[static_cast<std::size_t>(second)] ||
                places[0].x() != 0 || places[0].y() != places[1].y())
                return std::nullopt;
            const qreal advance = places[1].x() - places[0].x();
            qreal& known = shaped.advances_[static_cast<std::size_t>(first)];
            if (second == 0)
                known = advance;
            else if (advance != known)
                return std::nullopt;
        }
    }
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
