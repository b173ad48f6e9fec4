// The numbers in cell and link boxes are drawn in solid ink: every pixel inside a box's frame is
// either the box's own colour or the window-text colour, never a grey in between.

#include <QImage>
#include <QPainter>
#include <map>
#include <optional>

#include "editor/box_font.h"
#include "editor/box_number_glyphs.h"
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

// A cell box's two lines drawn from the shaped glyphs, with the metrics measured when they were
// shaped, are the very pixels of the box drawn with text layout.
TEST_F(BoxTextTest, ACellBoxFromShapedGlyphsIsTheBoxDrawnAsText) {
    placeTwoLinkedCells();
    form_->tick();
    BoxWidget& box = form_->cellBox(0);
    ASSERT_EQ(state().cellBox(0).text.lineCount(), 2);
    const std::optional<BoxNumberGlyphs> shaped = BoxNumberGlyphs::shape(box.font(), box);
    ASSERT_TRUE(shaped.has_value());
    BoxWidget::setNumberGlyphs(shaped);
    const QImage fromGlyphs = box.grab().toImage();
    BoxWidget::setNumberGlyphs(std::nullopt);
    const QImage asText = box.grab().toImage();
    BoxWidget::setNumberGlyphs(shaped);
    EXPECT_GT(readInside(box).ink, 10);
    EXPECT_TRUE(fromGlyphs == asText);
}

// Numbers drawn from their digits' glyphs, shaped once, are the very pixels of the numbers laid
// out as text, at one device pixel to one and at two.
TEST(BoxNumberGlyphsTest, NumbersFromTheirDigitsGlyphsAreTheNumbersLaidOut) {
    constexpr std::int32_t kNumbers[] = {0,   7,    -1,         10,         11,
                                         -11, 1111, 1234567890, 2147483647, -2147483647 - 1};
    for (const qreal ratio : {1.0, 2.0}) {
        QImage shapedFor(1, 1, QImage::Format_RGB32);
        shapedFor.setDevicePixelRatio(ratio);
        const std::optional<BoxNumberGlyphs> glyphs = BoxNumberGlyphs::shape(boxFont(), shapedFor);
        // The box font's digits qualify with the fonts the program is installed with.
        ASSERT_TRUE(glyphs.has_value()) << "ratio " << ratio;
        for (const std::int32_t number : kNumbers) {
            QImage asText(80 * static_cast<int>(ratio), 16 * static_cast<int>(ratio),
                          QImage::Format_RGB32);
            asText.setDevicePixelRatio(ratio);
            asText.fill(Qt::white);
            QImage fromGlyphs = asText;
            {
                QPainter painter(&asText);
                painter.setFont(boxFont());
                painter.drawText(2, 11, QString::number(number));
            }
            {
                QPainter painter(&fromGlyphs);
                painter.setFont(boxFont());
                painter.drawGlyphRun(QPointF(), glyphs->run(number, QPointF(2, 11)));
            }
            EXPECT_TRUE(asText == fromGlyphs) << number << " at ratio " << ratio;
        }
    }
}

}  // namespace
}  // namespace porog
