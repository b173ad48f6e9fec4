#pragma once
// The writing in cell and link boxes: Times New Roman 6 pt, or its metric-compatible substitute.
// At this size anti-aliased digits come out as faint grey smudges; drawn without anti-aliasing
// and fully hinted, every pixel of a digit is solid window-text ink, as small system text is.

#include <QFont>

namespace porog {

inline QFont boxFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(6);
    font.setStyleHint(QFont::Serif, QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace porog
