#pragma once
// A shown Form1 on a scripted key source, and helpers that press its widgets with real events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "editor/box_widget.h"
#include "editor/drawing_surface.h"
#include "editor/form1.h"
#include "editor/keys/scripted_key_state.h"

namespace porog::testing {

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto keys = std::make_unique<ScriptedKeyState>();
        keys_ = keys.get();
        form_ = std::make_unique<Form1>(std::move(keys), windowLocale());
        beforeShowing(*form_);
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }

    // The locale the window takes as the system's.
    virtual QLocale windowLocale() const { return QLocale::c(); }
    // Where the window is put before it is first shown (the screen, say).
    virtual void beforeShowing(Form1&) {}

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
        QCoreApplication::processEvents();
    }
    // As Qt delivers a double-click from the window system: press, release, then a second press
    // followed at once by the double-click event, then the release.
    void doubleClickBox(BoxWidget& box) { doubleClick(box, QPoint(5, 5), Qt::LeftButton); }
    void doubleClick(QWidget& widget, QPoint point, Qt::MouseButton button) {
        const QPointF at(point);
        const QPointF global = widget.mapToGlobal(at);
        QTest::mousePress(&widget, button, Qt::NoModifier, point);
        QTest::mouseRelease(&widget, button, Qt::NoModifier, point);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &press);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, global, button, button,
                                Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &doubleClick);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &release);
        QCoreApplication::processEvents();
    }
    // Right-presses link box s and answers the weight prompt it opens (nothing: cancel).
    // Returns the prompt's message.
    QString answerWeightPrompt(int s, std::optional<QString> answer,
                               const std::function<void()>& whileOpen = {}) {
        QString message;
        // The prompt opens once the queued press is handled; look for it until it is there.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll.stop();
            if (whileOpen) whileOpen();
            message = dialog->labelText();
            if (!answer) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            auto* edit = dialog->findChild<QLineEdit*>();
            QTest::keyClicks(edit, *answer);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        poll.start();
        pressBox(form_->linkBox(s), Qt::RightButton);
        for (int i = 0; i < 200 && message.isEmpty(); ++i) QTest::qWait(5);
        return message;
    }

    // Cells 0 and 1 at (200, 300) and (400, 300), and link 0 from the first to the second.
    void placeTwoLinkedCells() {
        pressSurface({200, 300});
        pressSurface({400, 300});
        pressBox(form_->cellBox(0), Qt::LeftButton);
        pressBox(form_->cellBox(1), Qt::LeftButton);
        ASSERT_FALSE(form_->state().linkBoxFree(0));
    }

    // The surface has no image until a line is drawn on it, and is all its colour until then.
    QRgb surfacePixel(int x, int y) const {
        const QImage& image = form_->surface().image();
        return image.isNull() ? DrawingSurface::surfaceColour() : image.pixel(x, y);
    }

    const NetworkState& state() const { return form_->state(); }

    std::unique_ptr<Form1> form_;
    ScriptedKeyState* keys_ = nullptr;
};

inline QColor rgb(Rgb c) {
    return QColor(c.red, c.green, c.blue);
}

}  // namespace porog::testing
