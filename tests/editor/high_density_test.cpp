// On a screen with two device pixels to a logical one (run with QT_SCALE_FACTOR=2) the window
// keeps its layout in logical pixels and draws link lines in device pixels: a one-pixel line is
// two solid device pixels wide, with nothing grey beside it.

#include "window_fixture.h"

namespace porog {
namespace {

using testing::WindowTest;

const QRgb kSurface = qRgb(240, 240, 240);
const QRgb kLine = qRgb(0, 0, 0);

// The device pixels across a line at one point along it: how many are line, and whether
// everything else within reach is bare surface.
struct Across {
    int line = 0;
    int surface = 0;
    int other = 0;
};

Across across(const QImage& image, QPoint device, bool horizontalLine, int reach) {
    Across result;
    for (int d = -reach; d <= reach; ++d) {
        const QPoint at = horizontalLine ? device + QPoint(0, d) : device + QPoint(d, 0);
        const QRgb pixel = image.pixel(at);
        if (pixel == kLine)
            ++result.line;
        else if (pixel == kSurface)
            ++result.surface;
        else
            ++result.other;
    }
    return result;
}

class HighDensityTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_EQ(form_->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    }
};

TEST_F(HighDensityTest, TheLayoutStaysInLogicalPixels) {
    EXPECT_EQ(form_->surface().size(), QSize(940, 811));
    EXPECT_EQ(control<QWidget>("Command1")->geometry(), QRect(120, 8, 129, 25));
    pressSurface({200, 300});
    EXPECT_EQ(form_->cellBox(0).geometry(), QRect(200, 300, 25, 25));
    const QImage shown = form_->grab().toImage();
    EXPECT_EQ(shown.size(), form_->size() * 2);
    // The line image is made with the first line, at the screen's ratio.
    EXPECT_TRUE(form_->surface().image().isNull());
    pressBox(form_->cellBox(0), Qt::LeftButton);
    pressBox(form_->cellBox(0), Qt::LeftButton);
    EXPECT_EQ(form_->surface().image().size(), QSize(1880, 1622));
    EXPECT_EQ(form_->surface().image().devicePixelRatio(), 2.0);
}

TEST_F(HighDensityTest, ALinkLineIsTwoSolidDevicePixelsWide) {
    // Centres (212.5, 312.5), (512.5, 312.5) and (512.5, 612.5): one line across, one down.
    pressSurface({200, 300});
    pressSurface({500, 300});
    pressSurface({500, 600});
    pressBox(form_->cellBox(0), Qt::LeftButton);
    pressBox(form_->cellBox(1), Qt::LeftButton);
    pressBox(form_->cellBox(1), Qt::LeftButton);
    pressBox(form_->cellBox(2), Qt::LeftButton);
    ASSERT_FALSE(state().linkBoxFree(1));
    const QImage shown = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.devicePixelRatio(), 2.0);
    for (int x = 240; x <= 340; x += 20) {
        const Across a = across(shown, {2 * x, 625}, true, 8);
        EXPECT_EQ(a.line, 2) << "across the horizontal line at x " << x;
        EXPECT_EQ(a.other, 0) << "across the horizontal line at x " << x;
    }
    for (int y = 340; y <= 440; y += 20) {
        const Across a = across(shown, {1025, 2 * y}, false, 8);
        EXPECT_EQ(a.line, 2) << "across the vertical line at y " << y;
        EXPECT_EQ(a.other, 0) << "across the vertical line at y " << y;
    }
}

TEST_F(HighDensityTest, ASlantedLineStepsOneDevicePixelAtATime) {
    // From centre (212.5, 312.5) to (512.5, 612.5): x = y - 100 along the line. Drawn in device
    // pixels its edge moves on by one device pixel every row; a picture drawn in logical pixels
    // and doubled would move by two every second row.
    pressSurface({200, 300});
    pressSurface({500, 600});
    pressBox(form_->cellBox(0), Qt::LeftButton);
    pressBox(form_->cellBox(1), Qt::LeftButton);
    const QImage shown = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int previous = -1;
    int oneStep = 0;
    for (int y = 2 * 340; y < 2 * 440; ++y) {
        int first = -1;
        for (int x = y - 200 - 8; x <= y - 200 + 8 && first < 0; ++x)
            if (shown.pixel(x, y) == kLine) first = x;
        ASSERT_GE(first, 0) << "no line in device row " << y;
        if (previous >= 0 && first - previous == 1) ++oneStep;
        previous = first;
    }
    EXPECT_EQ(oneStep, 199) << "of 199 rows after the first";
}

}  // namespace
}  // namespace porog
