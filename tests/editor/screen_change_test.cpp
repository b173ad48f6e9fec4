// The window moves between a plain screen and one with two device pixels to a logical one: the
// surface follows the ratio, keeps its lines, and draws new lines sharp at the ratio of the screen
// it is on; between screens of the same ratio it does nothing at all.

#include "screens_fixture.h"

namespace porog {
namespace {

using testing::ScreensTest;

const QRgb kSurface = qRgb(240, 240, 240);
const QRgb kLine = qRgb(0, 0, 0);

class ScreenChangeTest : public ScreensTest {
  protected:
    // Device pixels of line colour across a horizontal line at logical x, around logical y.
    static int lineRows(const QImage& image, int x, int y, bool* clean) {
        const int ratio = static_cast<int>(image.devicePixelRatio());
        int rows = 0;
        for (int d = -6; d <= 6; ++d) {
            const QRgb pixel = image.pixel(x * ratio, y * ratio + d);
            if (pixel == kLine)
                ++rows;
            else if (pixel != kSurface)
                *clean = false;
        }
        return rows;
    }
};

TEST_F(ScreenChangeTest, TheSurfaceFollowsTheScreenItIsOnAndKeepsItsLines) {
    moveTo("plain");
    pressSurface({100, 200});
    pressSurface({400, 200});
    pressSurface({100, 500});
    pressSurface({400, 500});
    // A line at y 212.5 drawn on the plain screen.
    pressBox(form_->cellBox(0), Qt::LeftButton);
    pressBox(form_->cellBox(1), Qt::LeftButton);
    bool clean = true;
    EXPECT_EQ(lineRows(shown(), 250, 212, &clean), 1);

    moveTo("dense");
    // The image follows the ratio as soon as the window is there, before anything is drawn.
    EXPECT_EQ(form_->surface().image().size(), QSize(1880, 1622));
    EXPECT_EQ(form_->surface().image().devicePixelRatio(), 2.0);
    // The old line carried over whole, and a new one drawn at the new ratio (at y 512.5).
    pressBox(form_->cellBox(2), Qt::LeftButton);
    pressBox(form_->cellBox(3), Qt::LeftButton);
    QImage dense = shown();
    EXPECT_EQ(dense.devicePixelRatio(), 2.0);
    EXPECT_EQ(lineRows(dense, 250, 212, &clean), 2);
    EXPECT_EQ(lineRows(dense, 250, 512, &clean), 2);
    EXPECT_TRUE(clean) << "a colour other than line or surface beside a line";

    moveTo("plain");
    EXPECT_EQ(form_->surface().image().size(), QSize(940, 811));
    const QImage plain = shown();
    EXPECT_EQ(lineRows(plain, 250, 212, &clean), 1);
    EXPECT_EQ(lineRows(plain, 250, 512, &clean), 1);
    EXPECT_TRUE(clean) << "a colour other than line or surface beside a line";
}

TEST_F(ScreenChangeTest, AMoveToAScreenOfTheSameRatioLeavesTheLinesAlone) {
    moveTo("plain");
    placeTwoLinkedCells();
    QCoreApplication::processEvents();
    const qint64 image = form_->surface().image().cacheKey();
    moveTo("other");
    QTest::qWait(50);
    EXPECT_EQ(form_->surface().image().cacheKey(), image) << "the lines were copied anew";
}

}  // namespace
}  // namespace porog
