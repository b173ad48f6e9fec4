/*
 * Drives the whole window with simulated mouse presses, typed text and ticks, and compares what
 * the widgets show with the network state behind them. Every test first places cells by right
 * presses on the surface, and their indices follow the order of the presses. Pairs of left presses
 * on cell boxes then make links, numbered in the same way. Edits in the inspector go to the state
 * at once, while the numbers in a cell box follow at a tick, so the tests call tick() before
 * reading them.
 */
#include "model/run_control.h"
#include "window_fixture.h"

namespace porog {
namespace {

using testing::rgb;
using testing::WindowTest;

// Gives the box's numbers as decimal strings from top to bottom; a box without text gives an empty
// list.
QStringList shownLines(const BoxWidget& box) {
    QStringList lines;
    for (int i = 0; i < box.text().lineCount(); ++i) lines << QString::number(box.text().line(i));
    return lines;
}

// The match is exact, so a grey pixel at the edge of a smoothed line would not count as line.
bool black(QRgb pixel) {
    return pixel == qRgb(0, 0, 0);
}

TEST_F(WindowTest, RightPressOnTheSurfacePlacesACellWithItsCornerThere) {
    pressSurface({100, 200});
    EXPECT_EQ(form_->cellBox(0).geometry(), QRect(100, 200, 25, 25));
    EXPECT_EQ(shownLines(form_->cellBox(0)), QStringList{"2"});
    pressSurface({300, 400}, Qt::LeftButton);  // other buttons on the surface are ignored
    // Box 1 is the next to be filled, so its staying free shows that the press placed nothing.
    EXPECT_TRUE(state().cellBoxFree(1));
    // A right press on a control or a box is not a press on the surface.
    QTest::mousePress(control<QWidget>("Label1"), Qt::RightButton);
    pressBox(form_->cellBox(0), Qt::RightButton);
    EXPECT_TRUE(state().cellBoxFree(1));
    // A right double-click is two presses, each placing a cell; the double-click event that
    // follows the second press is not a press of its own.
    doubleClick(form_->surface(), {500, 500}, Qt::RightButton);
    EXPECT_EQ(form_->cellBox(1).geometry(), QRect(500, 500, 25, 25));
    EXPECT_EQ(form_->cellBox(2).geometry(), QRect(500, 500, 25, 25));
    EXPECT_TRUE(state().cellBoxFree(3));
}

TEST_F(WindowTest, TwoLeftPressesDrawALineAndPlaceTheLinkBox) {
    pressSurface({100, 200});
    pressSurface({300, 200});
    // The first press picks cell 0 as the source and the second makes cell 1 the target.
    pressBox(form_->cellBox(0), Qt::LeftButton);
    pressBox(form_->cellBox(1), Qt::LeftButton);
    EXPECT_EQ(state().linkTo(0), 1);
    // Centres (112.5, 212.5) and (312.5, 212.5): box 0 centred on (212.5, 212.5).
    EXPECT_EQ(form_->linkBox(0).geometry(), QRect(204, 204, 17, 17));
    // The sample points avoid the cell boxes (100 to 124 and 300 to 324) and the link box (204 to
    // 220), which cover the line.
    for (int x : {130, 180, 250, 290}) EXPECT_TRUE(black(surfacePixel(x, 212))) << x;
    EXPECT_FALSE(black(surfacePixel(200, 230)));
    // A new link shows no number at all; a 0 appears only once a weight of 0 has been entered.
    EXPECT_TRUE(shownLines(form_->linkBox(0)).isEmpty());
}

TEST_F(WindowTest, InspectorShowsAndEditsTheSelectedCell) {
    pressSurface({100, 200});
    pressSurface({300, 200});
    // Set through the state because the inspector does not store negative numbers.
    form_->state().setNowAct(1, -3);
    pressBox(form_->cellBox(1), Qt::RightButton);
    EXPECT_EQ(state().editor.editCell, 1);
    EXPECT_EQ(control<QLineEdit>("textAct")->text(), "2");
    EXPECT_EQ(control<QLineEdit>("tNowAct")->text(), "-3");
    EXPECT_EQ(state().nowAct(1), -3);  // writing the fields stored nothing new
    type("tNowAct", "12");             // stores 1, then 12
    // The keystrokes give 4, 40, 400, 4000 and 40000. The first four are stored in turn; the fifth
    // is above 32767, so 4000 remains.
    type("textAct", "40000");
    EXPECT_EQ(state().nowAct(1), 12);
    EXPECT_EQ(state().threshold(1), 4000);  // every keystroke is an edit: the last one is refused
    EXPECT_TRUE(form_->statusText().startsWith("Порог не изменён"))
        << form_->statusText().toStdString();
    type("textAct", "5");
    EXPECT_EQ(state().threshold(1), 5);
    // An accepted edit also clears the message left by the refused one.
    EXPECT_EQ(form_->statusText(), "");
    EXPECT_EQ(state().threshold(0), 2);
    EXPECT_EQ(state().nowAct(0), 0);
    form_->tick();
    EXPECT_EQ(shownLines(form_->cellBox(1)), (QStringList{"5", "12"}));
}

TEST_F(WindowTest, WeightPromptSetsTheWeightCancelKeepsIt) {
    pressSurface({100, 200});
    pressSurface({300, 200});
    pressBox(form_->cellBox(0), Qt::LeftButton);
    pressBox(form_->cellBox(1), Qt::LeftButton);
    // Only the leading number counts: "7 apples" gives 7.
    EXPECT_EQ(answerWeightPrompt(0, "7 apples"), "Синоптис");
    EXPECT_EQ(state().linkWeight(0), 7);
    EXPECT_EQ(shownLines(form_->linkBox(0)), QStringList{"7"});
    answerWeightPrompt(0, std::nullopt);
    EXPECT_EQ(state().linkWeight(0), 7);
    EXPECT_EQ(shownLines(form_->linkBox(0)), QStringList{"7"});
    // A number too large is refused: the weight stays 7 and the status line says so.
    answerWeightPrompt(0, "99999999999");
    EXPECT_EQ(state().linkWeight(0), 7);
    EXPECT_TRUE(form_->statusText().startsWith("Вес связи 0 не изменён"));
    // An empty answer is not a cancel: it stores 0, shows it in the box and clears the earlier
    // message.
    answerWeightPrompt(0, "");
    EXPECT_EQ(state().linkWeight(0), 0);
    EXPECT_EQ(shownLines(form_->linkBox(0)), QStringList{"0"});
    EXPECT_EQ(form_->statusText(), "");
}

TEST_F(WindowTest, DoubleClickRemovesACellAndItsFirstPressStillLinks) {
    pressSurface({100, 200});
    doubleClickBox(form_->cellBox(0));
    // Removal sends the box to the origin, and left 0 is what marks it as free.
    EXPECT_EQ(form_->cellBox(0).geometry(), QRect(0, 0, 25, 25));
    EXPECT_TRUE(shownLines(form_->cellBox(0)).isEmpty());
    EXPECT_EQ(state().editor.linkStart, 0);  // the first press chose the source, nothing more
    EXPECT_TRUE(state().linkBoxFree(0));
    EXPECT_EQ(state().threshold(0), 2);
}

TEST_F(WindowTest, DoubleClickOnALinkBoxRemovesOnlyThatLink) {
    // Corners at x 100, 300, 500 and 700 put all the centres on y 312.5, so the three lines run
    // along one row and x 160, 360 and 560 each sample a different one.
    for (int k = 0; k < 4; ++k) pressSurface({100 + 200 * k, 300});
    // Cells 1 and 2 are each pressed twice in a row, first as the target of one link and then as
    // the source of the next, so a finished pair must not carry over.
    for (int k = 0; k < 3; ++k) {
        pressBox(form_->cellBox(k), Qt::LeftButton);
        pressBox(form_->cellBox(k + 1), Qt::LeftButton);
    }
    EXPECT_TRUE(black(surfacePixel(160, 312)));
    doubleClickBox(form_->linkBox(0));
    EXPECT_TRUE(state().linkRowEmpty(0));
    // Back in its stack, under the stack's top box: off the surface.
    EXPECT_FALSE(form_->linkBox(0).geometry().intersects(form_->surface().rect()));
    EXPECT_FALSE(black(surfacePixel(160, 312)));
    // Erasing one line must leave the others drawn on the same surface.
    EXPECT_TRUE(black(surfacePixel(360, 312)));
    EXPECT_TRUE(black(surfacePixel(560, 312)));
}

TEST_F(WindowTest, BuildAndRunASmallNetworkWithTheMouse) {
    pressSurface({100, 200});
    pressSurface({300, 200});
    pressBox(form_->cellBox(0), Qt::LeftButton);
    pressBox(form_->cellBox(1), Qt::LeftButton);
    pressBox(form_->cellBox(0), Qt::RightButton);
    type("tNowAct", "5");
    answerWeightPrompt(0, "3");
    click("Command1");
    // Command3 takes the starting cell from toBegin, so the field is filled before the click.
    type("toBegin", "0");
    click("Command3");
    EXPECT_EQ(form_->cellBox(0).background(), rgb(kBlue));
    click("Command2");
    EXPECT_EQ(form_->cellBox(0).background(), rgb(kGreen));
    EXPECT_EQ(state().nowAct(0), 0);
    // Cell 0 fires its activation of 5 through the weight of 3, so cell 1 goes from 0 to 5 * 3 =
    // 15. Cell 0 falls back to 0, and cell 1 takes wait slot 0.
    EXPECT_EQ(state().nowAct(1), 15);
    EXPECT_EQ(state().waitSlot(0), 1);
    form_->tick();
    EXPECT_EQ(shownLines(form_->cellBox(1)), (QStringList{"2", "15"}));
}

}  // namespace
}  // namespace porog
