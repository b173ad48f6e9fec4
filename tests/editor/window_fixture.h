#pragma once
// A shown Form1 on a scripted key source, and helpers that press its widgets with real events.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "editor/box_widget.h"
#include "editor/drawing_surface.h"
#include "editor/form1.h"
#include "editor/scripted_key_state.h"

namespace porog::testing {

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto keys = std::make_unique<ScriptedKeyState>();
        keys_ = keys.get();
        form_ = std::make_unique<Form1>(std::move(keys), QLocale::c());
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }

    template <typename T>
    T* control(const char* name) const {
        T* found = form_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* button) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    // Replaces a field's text as a user would: select all, type.
    void type(const char* field, const QString& text) {
        QLineEdit* edit = control<QLineEdit>(field);
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
    void pressSurface(QPoint at, Qt::MouseButton button = Qt::RightButton) {
        QTest::mousePress(&form_->surface(), button, Qt::NoModifier, at);
        QTest::mouseRelease(&form_->surface(), button, Qt::NoModifier, at);
    }
    void pressBox(BoxWidget& box, Qt::MouseButton button) {
        QTest::mousePress(&box, button, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(&box, button, Qt::NoModifier, QPoint(5, 5));
    }
    // As the window system delivers it: press, release, double-click, release.
    void doubleClickBox(BoxWidget& box) {
        QTest::mouseDClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }

    QRgb surfacePixel(int x, int y) const { return form_->surface().image().pixel(x, y); }

    const NetworkState& state() const { return form_->state(); }

    std::unique_ptr<Form1> form_;
    ScriptedKeyState* keys_ = nullptr;
};

inline QColor rgb(Rgb c) {
    return QColor(c.red, c.green, c.blue);
}

}  // namespace porog::testing
