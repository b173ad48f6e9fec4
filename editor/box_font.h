#pragma once
// The writing in cell and link boxes: Times New Roman 6 pt, or its metric-compatible substitute.

#include <QFont>

namespace porog {

inline QFont boxFont() {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(6);
    font.setStyleHint(QFont::Serif);
    return font;
}

}  // namespace porog
