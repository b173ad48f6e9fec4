// The window on screens too small for it: it takes the screen's available area, and the surface
// scrolls inside it with every coordinate, size and behaviour kept. Where the screen has room,
// the window is the whole surface and status line, as if scrolling did not exist.

#include "model/limits.h"
#include "screens_fixture.h"

namespace porog {
namespace {

using testing::screenNamed;
using testing::ScreensTest;

const QRgb kSurface = qRgb(240, 240, 240);

// The window shown first on one screen.
class SmallScreenTest : public ScreensTest {
  protected:
    void beforeShowing(Form1& form) override {
        QScreen* screen = screenNamed(startScreen());
        ASSERT_NE(screen, nullptr) << "no screen " << startScreen().toStdString();
        form.setScreen(screen);
        form.move(screen->availableGeometry().topLeft());
    }
    virtual QString startScreen() const { return QStringLiteral("tiny"); }

    QWidget& viewport() const { return *view().viewport(); }
    // A real press or move of the pointer at a point of the window, routed by Qt.
    void pressWindow(QPoint at, Qt::MouseButton button = Qt::RightButton) {
        QTest::mousePress(form_->windowHandle(), button, Qt::NoModifier, at);
        QTest::mouseRelease(form_->windowHandle(), button, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
    void scrollToTheEnd() {
        horizontalBar().setValue(horizontalBar().maximum());
        verticalBar().setValue(verticalBar().maximum());
        QCoreApplication::processEvents();
    }
    // The surface point shown at a point of the window.
    QPoint surfacePointAt(QPoint window) const {
        return form_->surface().mapFrom(form_.get(), window);
    }
};

struct ScreenCase {
    const char* screen;
    bool horizontal;  // the view scrolls sideways
    bool vertical;    // and up and down
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.screen;
}

class FitOnEachScreen : public SmallScreenTest, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    QString startScreen() const override { return QString::fromLatin1(GetParam().screen); }
};

TEST_P(FitOnEachScreen, TheWindowLiesInTheAvailableAreaAndEveryPartOfTheSurfaceCanBeReached) {
    const ScreenCase& c = GetParam();
    ASSERT_EQ(form_->screen()->name(), QString::fromLatin1(c.screen));
    const QRect available = form_->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(form_->frameGeometry()))
        << "window " << form_->frameGeometry().x() << "," << form_->frameGeometry().y() << " "
        << form_->width() << "x" << form_->height() << " on " << available.width() << "x"
        << available.height();
    EXPECT_EQ(horizontalBar().isVisible(), c.horizontal);
    EXPECT_EQ(verticalBar().isVisible(), c.vertical);
    // Where the view does not scroll one way, it shows the surface's full extent that way, and
    // the window takes no more room than that.
    const int across = c.vertical ? verticalBar().width() : 0;
    const int down = c.horizontal ? horizontalBar().height() : 0;
    if (!c.horizontal) {
        EXPECT_EQ(viewport().width(), DrawingSurface::kWidth);
        EXPECT_EQ(form_->width(), DrawingSurface::kWidth + across);
    } else {
        EXPECT_EQ(form_->frameGeometry().width(), available.width());
    }
    if (!c.vertical) {
        EXPECT_EQ(viewport().height(), DrawingSurface::kHeight);
        EXPECT_EQ(form_->height(), DrawingSurface::kHeight + Form1::kStatusHeight + down);
    } else {
        EXPECT_EQ(form_->frameGeometry().height(), available.height());
    }
    // The status line stays at the bottom of the window, below the view.
    const QRect status = control<QLabel>("status")->geometry();
    EXPECT_EQ(status.bottom(), form_->height() - 1);
    EXPECT_EQ(status.top(), view().geometry().bottom() + 1);
    // Scrolled to the end, the surface's bottom-right corner is the view's.
    scrollToTheEnd();
    const QPoint corner = form_->surface().mapTo(
        &viewport(), QPoint(DrawingSurface::kWidth, DrawingSurface::kHeight));
    EXPECT_EQ(corner, QPoint(viewport().width(), viewport().height()));
    EXPECT_EQ(form_->surface().size(), QSize(DrawingSurface::kWidth, DrawingSurface::kHeight));
}

INSTANTIATE_TEST_SUITE_P(Screens, FitOnEachScreen,
                         ::testing::Values(ScreenCase{"plain", false, false},
                                           ScreenCase{"laptop", false, true},
                                           ScreenCase{"netbook", false, true},
                                           ScreenCase{"narrow", true, false},
                                           ScreenCase{"tiny", true, true}),
                         [](const auto& info) { return std::string(info.param.screen); });

TEST_F(SmallScreenTest, ScrolledARightPressPlacesTheCellUnderThePointer) {
    scrollToTheEnd();
    ASSERT_GT(horizontalBar().value(), 0);
    ASSERT_GT(verticalBar().value(), 0);
    // Near the surface's bottom-right corner, as the window shows it now.
    const QPoint at =
        view().geometry().topLeft() + QPoint(viewport().width() - 40, viewport().height() - 40);
    const QPoint expected = surfacePointAt(at);
    ASSERT_GT(expected.x(), DrawingSurface::kWidth - 60);
    ASSERT_GT(expected.y(), DrawingSurface::kHeight - 60);
    pressWindow(at);
    ASSERT_FALSE(state().cellBoxFree(0));
    EXPECT_EQ(form_->cellBox(0).geometry(), QRect(expected, QSize(25, 25)));
    // And the window shows it there.
    const QImage image = shown();
    EXPECT_EQ(image.pixelColor(at + QPoint(12, 12)), form_->cellBox(0).background());
    EXPECT_EQ(image.pixel(at - QPoint(5, 5)), kSurface);
}

TEST_F(SmallScreenTest, ScrolledThePointerIsTrackedInSurfacePixels) {
    scrollToTheEnd();
    const QPoint at = view().geometry().topLeft() + QPoint(100, 80);
    QTest::mouseMove(form_->windowHandle(), at);
    QCoreApplication::processEvents();
    const QPoint expected = surfacePointAt(at);
    ASSERT_NE(expected, at);
    EXPECT_EQ(state().editor.mouseX, expected.x());
    EXPECT_EQ(state().editor.mouseY, expected.y());
}

TEST_F(SmallScreenTest, ScrolledBoxesAndLinesKeepTheirSurfacePlaces) {
    placeTwoLinkedCells();
    scrollToTheEnd();
    // What the window shows is the surface moved by the scrolled distance: the link line at
    // y 312.5 and the link box around (312, 312) lie where the surface has them.
    const QPoint offset = form_->surface().mapTo(form_.get(), QPoint(0, 0));
    EXPECT_EQ(form_->linkBox(0).mapTo(form_.get(), QPoint(0, 0)), form_->linkBox(0).pos() + offset);
    EXPECT_EQ(form_->linkBox(0).pos(), QPoint(304, 304));
    verticalBar().setValue(250);
    horizontalBar().setValue(0);
    QCoreApplication::processEvents();
    const QImage image = shown();
    const QPoint lineAt = form_->surface().mapTo(form_.get(), QPoint(260, 312));
    EXPECT_EQ(image.pixel(lineAt), qRgb(0, 0, 0));
}

TEST_F(SmallScreenTest, TheWheelOverACellScrollsTheView) {
    pressSurface({300, 200});
    BoxWidget& cell = form_->cellBox(0);
    ASSERT_FALSE(state().cellBoxFree(0));
    const int before = verticalBar().value();
    // A notch down, at the cell, as Qt delivers it from the window system: to the widget under
    // the pointer.
    QWheelEvent wheel(QPointF(5, 5), cell.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&cell, &wheel);
    EXPECT_GT(verticalBar().value(), before);
    EXPECT_EQ(cell.pos(), QPoint(300, 200));
}

// Starts where there is room, then moves.
class MovingScreenTest : public SmallScreenTest {
  protected:
    QString startScreen() const override { return QStringLiteral("plain"); }
};

TEST_F(MovingScreenTest, TheWindowFollowsAMoveToASmallerScreenAndBack) {
    placeTwoLinkedCells();
    const QSize whole(DrawingSurface::kWidth, DrawingSurface::kHeight + Form1::kStatusHeight);
    ASSERT_EQ(form_->size(), whole);
    const QImage before = shown();

    moveTo("netbook");
    const QRect available = form_->screen()->availableGeometry();
    // Not moved while it goes there (the window system has it), but as high as the screen.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return form_->frameGeometry().height() == available.height(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return verticalBar().isVisible(); }));
    EXPECT_FALSE(horizontalBar().isVisible());
    verticalBar().setValue(verticalBar().maximum());

    moveTo("plain");
    EXPECT_TRUE(QTest::qWaitFor([&] { return form_->size() == whole; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !verticalBar().isVisible(); }));
    EXPECT_EQ(form_->surface().pos(), QPoint(0, 0));
    EXPECT_EQ(shown(), before) << "back where it has room, the window looks as before, pixel "
                                  "for pixel";
}

TEST_F(MovingScreenTest, TheWindowFollowsAChangeOfTheAvailableArea) {
    QScreen* screen = form_->screen();
    const QRect full = screen->availableGeometry();
    // A panel of 300 pixels at the top: Qt tells it with the new available area.
    const QRect smaller = full.adjusted(0, 300, 0, 0);
    emit screen->availableGeometryChanged(smaller);
    EXPECT_TRUE(QTest::qWaitFor([&] { return smaller.contains(form_->frameGeometry()); }));
    EXPECT_EQ(form_->frameGeometry().height(), smaller.height());
    EXPECT_TRUE(QTest::qWaitFor([&] { return verticalBar().isVisible(); }));

    emit screen->availableGeometryChanged(full);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return form_->size() ==
               QSize(DrawingSurface::kWidth, DrawingSurface::kHeight + Form1::kStatusHeight);
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !verticalBar().isVisible(); }));
}

}  // namespace
}  // namespace porog
