/*
 * Builds each name afresh from the network state and keeps nothing; an empty result makes the
 * accessibility code mark the box invisible and leave it out.
 */
#include "box_names.h"

namespace porog {

namespace {
// Only the colours the run gives a cell are told; the starting colour says nothing.
QString colourWord(Rgb colour) {
    if (colour == kYellow) return QStringLiteral("жёлтая");
    if (colour == kBlue) return QStringLiteral("синяя");
    if (colour == kGreen) return QStringLiteral("зелёная");
    return {};
}
}  // namespace

QString cellBoxName(const NetworkState& state, int k) {
    // The range test comes first, so cellBoxFree is asked only about placed cells.
    if (k < 0 || k >= kPlacedCells || state.cellBoxFree(k)) return {};
    const BoxState& box = state.cellBox(k);
    QString name = QStringLiteral("Ячейка %1").arg(k);
    // Each part needs its own line of text: cell 3 showing only "2" gives "Ячейка 3: порог 2".
    if (box.text.lineCount() > 0) name += QStringLiteral(": порог %1").arg(box.text.line(0));
    if (box.text.lineCount() > 1) name += QStringLiteral(", активация %1").arg(box.text.line(1));
    const QString colour = colourWord(box.background);
    if (!colour.isEmpty()) name += QStringLiteral(", ") + colour;
    return name;
}

QString linkBoxName(const NetworkState& state, int s) {
    if (s < 0 || s >= kLinkSlotsInUse || state.linkBoxFree(s)) return {};
    return QStringLiteral("Связь %1 → %2, вес %3")
        .arg(state.linkFrom(s))
        .arg(state.linkTo(s))
        .arg(state.linkWeight(s));
}

}  // namespace porog
