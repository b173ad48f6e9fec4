// On Windows a refusal in the status line is announced at once: Qt's Windows bridge raises a UI
// Automation notification, which Narrator and NVDA read out, for a value change that carries text.
// No UI Automation client under Wine hears notifications, so the events the window gives Qt are
// heard here, in the program's own process, with Qt's accessibility switched on as a client
// would switch it on.

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QMetaType>
#include <string>
#include <utility>
#include <vector>

#include "window_fixture.h"

namespace porog {
namespace {

class StatusAnnouncementTest : public testing::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        status_ = control<QLabel>("status");
        heard_.clear();
        platform()->setActive(true);
        QAccessible::installUpdateHandler(hear);
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(nullptr);
        platform()->setActive(false);
    }

    // The texts announced for the status line since the last call, in UTF-8.
    std::vector<std::string> announced() { return std::exchange(heard_, {}); }

  private:
    static QPlatformAccessibility* platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static void hear(QAccessibleEvent* event) {
        if (event->object() != status_ || event->type() != QAccessible::ValueChanged) return;
        const QVariant value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
        // Only text is raised as a notification.
        heard_.push_back(value.typeId() == QMetaType::QString ? value.toString().toStdString()
                                                              : "(not text)");
    }

    static inline QObject* status_ = nullptr;
    static inline std::vector<std::string> heard_;
};

TEST_F(StatusAnnouncementTest, EachRefusalIsAnnouncedAndAnEmptyLineIsNot) {
    click("Command1");
    EXPECT_EQ(announced(), std::vector<std::string>{});

    type("toBegin", "abc");
    click("Command3");
    const std::string refusal = form_->statusText().toStdString();
    ASSERT_TRUE(refusal.starts_with("Ячейка не добавлена в очередь"));
    EXPECT_EQ(announced(), std::vector{refusal});
    click("Command3");  // the same refusal again is news again
    EXPECT_EQ(announced(), std::vector{refusal});

    type("toBegin", "0");
    click("Command3");  // taken: the line empties, and nothing is read out
    EXPECT_EQ(form_->statusText(), QString());
    EXPECT_EQ(announced(), std::vector<std::string>{});
}

}  // namespace
}  // namespace porog
