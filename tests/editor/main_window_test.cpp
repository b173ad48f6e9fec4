#include <QScreen>
#include <QToolTip>

#include "editor/system_colours.h"
#include "model/run_control.h"
#include "window_fixture.h"

namespace porog {
namespace {

using testing::rgb;
using testing::WindowTest;

TEST_F(WindowTest, LayoutMatchesTheTable) {
    EXPECT_EQ(form_->windowTitle(), "Form1");
    EXPECT_EQ(form_->surface().size(), QSize(940, 811));
    EXPECT_EQ(form_->surface().pos(), QPoint(0, 0));
    struct Row {
        const char* name;
        const char* caption;
        QRect geometry;
    };
    for (const Row& row : {
             Row{"Command1", "Запустить", {120, 8, 129, 25}},
             Row{"Command2", ">", {248, 8, 25, 25}},
             Row{"Label1", "Для активации:", {648, 8, 81, 17}},
             Row{"textAct", "", {736, 8, 89, 19}},
             Row{"Label2", "Активация:", {648, 32, 81, 17}},
             Row{"tNowAct", "", {736, 32, 89, 19}},
             Row{"toBegin", "", {648, 56, 73, 19}},
             Row{"Command3", "Добавить", {648, 80, 73, 17}},
         }) {
        QWidget* widget = control<QWidget>(row.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), &form_->surface()) << row.name;
        EXPECT_EQ(widget->geometry(), row.geometry) << row.name;
        QString text;
        if (auto* button = qobject_cast<QPushButton*>(widget)) text = button->text();
        if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) text = edit->text();
        EXPECT_EQ(text, QString::fromUtf8(row.caption)) << row.name;
    }
    // The status line lies below the surface and starts empty.
    EXPECT_GE(control<QLabel>("status")->geometry().top(), 811);
    EXPECT_EQ(form_->statusText(), "");
}

// Before the first frame only the top box of each stack has a widget: the others lie hidden
// beneath it. Just after it, the boxes that placing and linking take are made, still hidden.
TEST_F(WindowTest, BoxesStackAtTheirStartPositionsHigherNumbersOnTop) {
    Form1 unshown(std::make_unique<ScriptedKeyState>(), QLocale::c());
    for (int k = 0; k < kCellBoxes; ++k)
        ASSERT_EQ(unshown.madeCellBox(k) != nullptr, k == kCellBoxes - 1) << k;
    for (int s = 0; s < kLinkBoxes; ++s)
        ASSERT_EQ(unshown.madeLinkBox(s) != nullptr, s == kLinkBoxes - 1) << s;

    form_->repaint();
    QCoreApplication::processEvents();
    for (int k = 0; k < kCellBoxes; ++k) {
        ASSERT_EQ(form_->madeCellBox(k) != nullptr, k < kPlacedCells || k == kCellBoxes - 1) << k;
        if (!form_->madeCellBox(k)) continue;
        // The top box of the stack at its start position; those under it, where none of their
        // pixels could show, off the surface.
        if (k == kCellBoxes - 1)
            EXPECT_EQ(form_->cellBox(k).geometry(), QRect(0, 24, 25, 25));
        else
            EXPECT_FALSE(form_->cellBox(k).geometry().intersects(form_->surface().rect())) << k;
        EXPECT_EQ(form_->cellBox(k).background(), rgb(inactiveTitleBarColour())) << k;
    }
    for (int s = 0; s < kLinkBoxes; ++s) {
        ASSERT_EQ(form_->madeLinkBox(s) != nullptr, s < kLinkSlotsInUse || s == kLinkBoxes - 1)
            << s;
        if (!form_->madeLinkBox(s)) continue;
        if (s == kLinkBoxes - 1)
            EXPECT_EQ(form_->linkBox(s).geometry(), QRect(0, 0, 17, 17));
        else
            EXPECT_FALSE(form_->linkBox(s).geometry().intersects(form_->surface().rect())) << s;
        EXPECT_EQ(form_->linkBox(s).background(), QColor(255, 255, 128)) << s;
    }
    EXPECT_EQ(form_->madeCellBox(kCellBoxes), nullptr);
    EXPECT_EQ(form_->madeLinkBox(-1), nullptr);
    EXPECT_EQ(form_->surface().childAt(12, 36), &form_->cellBox(123));
    EXPECT_EQ(form_->surface().childAt(8, 8), &form_->linkBox(95));
    EXPECT_EQ(form_->cellBox(123).font().family(), "Times New Roman");
    EXPECT_EQ(form_->cellBox(123).font().pointSize(), 6);
}

// A hidden box that the record moves gets its widget then, stacked as if made at the start:
// above cell 30, below cell 123 and below every link box.
TEST_F(WindowTest, AHiddenBoxIsMadeWhenTheRecordMovesItAndStacksByNumber) {
    NetworkState& record = form_->state();
    record.moveCellBox(30, 300, 300);
    record.moveCellBox(40, 305, 305);
    record.moveCellBox(123, 310, 310);
    record.moveLinkBox(0, 305, 320);
    record.moveLinkBox(50, 330, 300);
    form_->showRecord();
    ASSERT_NE(form_->madeCellBox(40), nullptr);
    ASSERT_NE(form_->madeLinkBox(50), nullptr);
    EXPECT_EQ(form_->madeCellBox(41), nullptr);
    EXPECT_TRUE(form_->cellBox(40).isVisible());
    EXPECT_EQ(form_->cellBox(40).geometry(), QRect(305, 305, 25, 25));
    QWidget& surface = form_->surface();
    EXPECT_EQ(surface.childAt(307, 307), &form_->cellBox(40));  // over 30
    EXPECT_EQ(surface.childAt(312, 312), &form_->cellBox(123));
    EXPECT_EQ(surface.childAt(307, 322), &form_->linkBox(0));
    EXPECT_EQ(surface.childAt(332, 302), &form_->linkBox(50));  // over 40
    EXPECT_EQ(surface.childAt(332, 312), &form_->linkBox(50));  // over 123
}

TEST_F(WindowTest, CellsZeroToThirtyCarryTheirNumberAsTooltip) {
    for (int k = 0; k < kPlacedCells; ++k) pressSurface({40 + 115 * (k % 8), 150 + 110 * (k / 8)});
    for (int k = 0; k < kPlacedCells; ++k)
        EXPECT_EQ(form_->cellBox(k).toolTip(), QString::number(k));
    EXPECT_EQ(form_->cellBox(kCellBoxes - 1).toolTip(), QString());
}

// The colour painted in a box's lower right corner, away from its text and border.
QRgb paintedColour(BoxWidget& box) {
    return box.grab().toImage().pixel(box.width() - 4, box.height() - 4);
}

TEST_F(WindowTest, ButtonsResetSeedAndStep) {
    // Cells 5 and 6 placed (so that their boxes show), with the link between them.
    pressSurface({100, 200});
    form_->state().moveCellBox(5, 200, 200);
    form_->state().moveCellBox(6, 300, 200);
    form_->showRecord();
    form_->state().setThreshold(5, 1);
    form_->state().setNowAct(5, 4);
    form_->state().setLinkEnds(0, 5, 6);
    form_->state().setLinkWeight(0, 2);

    click("Command1");
    EXPECT_EQ(state().lowestFreeWaitSlot(), 0);
    // The free boxes too, hidden in their stack, as the record has them.
    for (int k = 0; k < kPlacedCells; ++k) ASSERT_EQ(state().cellBox(k).background, kYellow);
    for (const int k : {0, 5, 6}) ASSERT_EQ(form_->cellBox(k).background(), rgb(kYellow));
    EXPECT_EQ(form_->cellBox(123).background(), rgb(inactiveTitleBarColour()));
    EXPECT_EQ(paintedColour(form_->cellBox(6)), qRgb(255, 255, 0));

    type("toBegin", "5");
    click("Command3");
    EXPECT_EQ(state().waitSlot(0), 5);
    EXPECT_EQ(form_->cellBox(5).background(), rgb(kBlue));
    EXPECT_EQ(paintedColour(form_->cellBox(5)), qRgb(0, 0, 255));

    click("Command2");
    EXPECT_EQ(form_->cellBox(5).background(), rgb(kGreen));
    EXPECT_EQ(paintedColour(form_->cellBox(5)), qRgb(0, 255, 0));
    EXPECT_EQ(form_->cellBox(6).background(), rgb(kYellow));
    EXPECT_EQ(state().nowAct(5), 0);
    EXPECT_EQ(state().nowAct(6), 8);
    EXPECT_EQ(state().waitSlot(0), 6);
    EXPECT_EQ(form_->statusText(), "");
}

TEST_F(WindowTest, RefusedAddExplainsItselfAndChangesNothing) {
    click("Command1");
    for (const char* text : {"abc", "124", "-1", "99999"}) {
        type("toBegin", text);
        click("Command3");
        EXPECT_TRUE(state().waitSlotFree(0)) << text;
        EXPECT_TRUE(form_->statusText().startsWith("Ячейка не добавлена в очередь")) << text;
        EXPECT_TRUE(form_->statusText().contains(text)) << text;
    }
    type("toBegin", "3");
    click("Command3");
    EXPECT_EQ(state().waitSlot(0), 3);
    EXPECT_EQ(form_->statusText(), "");
}

TEST_F(WindowTest, RefusedStepExplainsItselfAndChangesNothing) {
    NetworkState& net = form_->state();
    ResetWaitList(net);
    net.setThreshold(2, 1);
    net.setNowAct(2, 300);
    net.setLinkEnds(0, 2, 3);
    net.setLinkWeight(0, 300);
    net.setWaitSlot(0, 2);
    net.moveCellBox(2, 200, 200);
    form_->showRecord();
    click("Command2");
    EXPECT_EQ(state().nowAct(2), 300);
    EXPECT_EQ(state().nowAct(3), 0);
    EXPECT_EQ(state().waitSlot(0), 2);
    EXPECT_EQ(form_->cellBox(2).background(), rgb(kYellow));
    EXPECT_TRUE(form_->statusText().contains("Шаг не выполнен"))
        << form_->statusText().toStdString();
    EXPECT_TRUE(form_->statusText().contains("ячейки 3"));
}

TEST_F(WindowTest, ClearingTheSurfaceErasesLinesAndKeepsBoxes) {
    pressSurface({400, 400});
    form_->surface().drawLine(100, 100, 300, 100);
    EXPECT_EQ(surfacePixel(200, 100), qRgb(0, 0, 0));
    // Hidden and shown again, the window paints the line anew from the surface's image.
    form_->hide();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    QCoreApplication::processEvents();  // the repaint the showing asked for
    const QImage reshown = form_->screen()->grabWindow(form_->winId()).toImage();
    const QPoint onLine = form_->surface().mapTo(form_.get(), QPoint(200, 100));
    EXPECT_EQ(reshown.pixel(onLine), qRgb(0, 0, 0));
    EXPECT_NE(reshown.pixel(onLine + QPoint(0, 20)), qRgb(0, 0, 0));
    const QRect before = form_->cellBox(0).geometry();
    form_->surface().clearLines();
    EXPECT_NE(surfacePixel(200, 100), qRgb(0, 0, 0));
    EXPECT_EQ(form_->cellBox(0).geometry(), before);
    // The grabbed window shows the boxes above the surface.
    const QImage shown = form_->surface().grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(12, 36)), rgb(inactiveTitleBarColour()));
}

// What the window shows after boxes were placed, moved back into their stacks and painted bit by
// bit must be what a fresh painting of the whole window shows. The text fields and buttons are
// left out, where a blinking cursor or a hover state may differ between the two.
TEST_F(WindowTest, BoxesPaintedBitByBitShowWhatAFreshPaintingShows) {
    pressSurface({200, 300});
    pressSurface({400, 300});
    pressSurface({300, 500});
    pressSurface({10, 30});  // half over the stack of free cells
    pressBox(form_->cellBox(0), Qt::LeftButton);
    pressBox(form_->cellBox(1), Qt::LeftButton);
    pressBox(form_->cellBox(1), Qt::LeftButton);
    pressBox(form_->cellBox(2), Qt::LeftButton);
    ASSERT_FALSE(state().linkBoxFree(1));
    doubleClickBox(form_->cellBox(2));  // back into its stack, and its link with it
    doubleClickBox(form_->linkBox(0));
    ASSERT_TRUE(state().cellBoxFree(2));
    ASSERT_TRUE(state().linkBoxFree(0));
    QCoreApplication::processEvents();
    const QImage onScreen = form_->screen()->grabWindow(form_->winId()).toImage();
    const QImage fresh = form_->grab().toImage().convertToFormat(onScreen.format());
    ASSERT_EQ(onScreen.size(), fresh.size());
    for (const QRect area : {QRect(0, 0, 110, 811), QRect(0, 40, 640, 771)})
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ASSERT_EQ(onScreen.pixel(x, y), fresh.pixel(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace porog
