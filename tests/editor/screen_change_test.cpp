// The window moves between a plain screen and one with two device pixels to a logical one (two
// offscreen screens from two_screens.json): the surface follows the ratio, keeps its lines, and
// draws new lines sharp at the ratio of the screen it is on.

#include <QScreen>

#include "window_fixture.h"

namespace porog {
namespace {

using testing::WindowTest;

const QRgb kSurface = qRgb(240, 240, 240);
const QRgb kLine = qRgb(0, 0, 0);

class ScreenChangeTest : public WindowTest {
  protected:
    void moveTo(const char* screenName) {
        for (QScreen* screen : QGuiApplication::screens()) {
            if (screen->name() != QLatin1String(screenName)) continue;
            form_->move(screen->geometry().topLeft() + QPoint(20, 20));
            QTRY_COMPARE_WITH_TIMEOUT(form_->screen(), screen, 2000);
            QTRY_COMPARE_WITH_TIMEOUT(form_->surface().image().devicePixelRatio(),
                                      screen->devicePixelRatio(), 2000);
            return;
        }
        FAIL() << "no screen " << screenName << ": run with two_screens.json";
    }
    QImage shown() const { return form_->grab().toImage().convertToFormat(QImage::Format_RGB32); }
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
    EXPECT_EQ(form_->surface().image().size(), QSize(1880, 1622));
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

}  // namespace
}  // namespace porog
