#pragma once
// The window on the offscreen screens of screens.json, which the screen tests' main sets up:
//   plain, other  1200 x 1000, ratio 1        dense    1200 x 1000 logical, ratio 2
//   laptop        1366 x 768 at 125 %: 1093 x 614 logical
//   netbook       1024 x 600               narrow   800 x 1000               tiny  640 x 480

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "window_fixture.h"

namespace porog::testing {

inline QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name) return screen;
    return nullptr;
}

class ScreensTest : public WindowTest {
  protected:
    // Moves the window onto the screen, 20 pixels in from its corner, and waits until Qt has it
    // there with the screen's ratio.
    void moveTo(const QString& name) {
        QScreen* screen = screenNamed(name);
        ASSERT_NE(screen, nullptr) << "no screen " << name.toStdString() << ": see screens.json";
        form_->move(screen->geometry().topLeft() + QPoint(20, 20));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return form_->screen() == screen &&
                   form_->devicePixelRatioF() == screen->devicePixelRatio();
        })) << "the window did not reach "
            << name.toStdString();
        QCoreApplication::processEvents();
    }
    QImage shown() const { return form_->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QScrollArea& view() const { return form_->surfaceView(); }
    QScrollBar& horizontalBar() const { return *view().horizontalScrollBar(); }
    QScrollBar& verticalBar() const { return *view().verticalScrollBar(); }
};

}  // namespace porog::testing
