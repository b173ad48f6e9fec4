// The numbers in cell and link boxes are drawn in solid ink: every pixel inside a box's frame is
// either the box's own colour or the window-text colour, never a grey in between.

#include <map>

#include "editor/system_colours.h"
#include "window_fixture.h"

namespace porog {
namespace {

using testing::rgb;
using testing::WindowTest;

struct Inside {
    int ink = 0;
    int background = 0;
    std::map<QRgb, int> others;
    QRgb darkest = qRgb(255, 255, 255);
};

// Reads the pixels inside the box's one-pixel frame.
Inside readInside(BoxWidget& box) {
    const QImage image = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const int frame = static_cast<int>(ratio);
    const QRgb ink = rgb(windowTextColour()).rgb();
    const QRgb background = box.background().rgb();
    Inside inside;
    for (int y = frame; y < image.height() - frame; ++y) {
        for (int x = frame; x < image.width() - frame; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qGray(pixel) < qGray(inside.darkest)) inside.darkest = pixel;
            if (pixel == ink)
                ++inside.ink;
            else if (pixel == background)
                ++inside.background;
            else
                ++inside.others[pixel];
        }
    }
    return inside;
}

std::string describe(const Inside& inside) {
    std::string text = "darkest " + QColor(inside.darkest).name().toStdString() + ", ink " +
                       std::to_string(inside.ink) + ", other colours:";
    for (const auto& [pixel, count] : inside.others)
        text += " " + QColor(pixel).name().toStdString() + " x" + std::to_string(count);
    return text;
}

using BoxTextTest = WindowTest;

TEST_F(BoxTextTest, AWeightInALinkBoxIsSolidInkOnTheLinkColour) {
    placeTwoLinkedCells();
    ASSERT_FALSE(answerWeightPrompt(0, QStringLiteral("3")).isEmpty());
    ASSERT_EQ(state().linkBox(0).text.line(0), 3);
    const Inside inside = readInside(form_->linkBox(0));
    SCOPED_TRACE(describe(inside));
    EXPECT_GT(inside.ink, 5);
    EXPECT_GT(inside.background, inside.ink);
    EXPECT_TRUE(inside.others.empty());
}

TEST_F(BoxTextTest, ThresholdAndActivationInACellBoxAreSolidInkOnTheCellColour) {
    placeTwoLinkedCells();
    form_->tick();
    ASSERT_EQ(state().cellBox(0).text.lineCount(), 2);
    for (const QColor colour : {rgb(inactiveTitleBarColour()), rgb(kYellow), rgb(kBlue)}) {
        if (colour == rgb(kYellow)) click("Command1");
        if (colour == rgb(kBlue)) {
            type("toBegin", "0");
            click("Command3");
        }
        ASSERT_EQ(form_->cellBox(0).background(), colour);
        const Inside inside = readInside(form_->cellBox(0));
        SCOPED_TRACE(colour.name().toStdString() + ": " + describe(inside));
        EXPECT_GT(inside.ink, 10);
        EXPECT_GT(inside.background, inside.ink);
        EXPECT_TRUE(inside.others.empty());
    }
}

}  // namespace
}  // namespace porog
