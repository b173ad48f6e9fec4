// The in-window key source, fed real key events that carry the physical key as the platform
// reports it (XKB keycodes of a PC keyboard), sent through the application.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <map>
#include <memory>
#include <vector>

#include "editor/keys/app_key_events.h"
#include "editor/keys/virtual_keys.h"
#include "editor/tick.h"

namespace porog {
namespace {

// XKB keycodes of a PC keyboard.
constexpr quint32 kScan1 = 10, kScanLeftShift = 50, kScanN = 57, kScanL = 46, kScanPrint = 107;

// Fixture that feeds hand-made key events to a focused line edit through the application and then
// asks the key source which codes it holds active. A press leaves two traces: the key is down
// until its release, and it is latched until the next query. The tests therefore often scan twice,
// once to take the latch and once to see what is still held.
class AppKeyEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        field = std::make_unique<QLineEdit>();
        field->show();
        field->activateWindow();
        // A failed wait here skips the test body, so no test sends keys while the field's window
        // is inactive.
        ASSERT_TRUE(QTest::qWaitForWindowActive(field.get()));
    }
    void send(QEvent::Type type, int qtKey, quint32 scanCode, const QString& text = {},
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The physical key travels as the native scan code; the native virtual key and native
        // modifiers are 0, so they can't identify it.
        QKeyEvent event(type, qtKey, modifiers, scanCode, 0, 0, text);
        // Delivery is synchronous: the event has been handled when this returns, so a scan may
        // follow at once.
        QApplication::sendEvent(field.get(), &event);
    }
    void press(int qtKey, quint32 scanCode, const QString& text = {},
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        send(QEvent::KeyPress, qtKey, scanCode, text, modifiers);
    }
    void release(int qtKey, quint32 scanCode, const QString& text = {},
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        send(QEvent::KeyRelease, qtKey, scanCode, text, modifiers);
    }
    // The codes a scan would find now (the query also clears what was only latched).
    std::vector<int> activeCodes() {
        std::vector<int> codes;
        // Goes through the whole range without stopping at a hit, so every latch is cleared and
        // the codes come out in ascending order.
        for (int code = kFirstScannedKey; code <= kLastScannedKey; ++code)
            if (source.query(code)) codes.push_back(code);
        return codes;
    }

    // Declared before the field, so it outlives the field when the members are destroyed in
    // reverse order.
    AppKeyEvents source;
    std::unique_ptr<QLineEdit> field;
};

TEST_F(AppKeyEventsTest, AReleaseUnderShiftFreesTheCodeItsPressSet) {
    press(Qt::Key_1, kScan1, "1");
    press(Qt::Key_Shift, kScanLeftShift);
    // Shift has turned the Qt key from 1 into an exclamation mark; only scan code 10 still ties
    // this release to its press. Matched by Qt key, code 49 would stay down and appear in the
    // second scan too.
    release(Qt::Key_Exclam, kScan1, "!", Qt::ShiftModifier);
    release(Qt::Key_Shift, kScanLeftShift);
    EXPECT_EQ(activeCodes(), std::vector<int>{'1'});  // the press still counts once
    EXPECT_EQ(activeCodes(), std::vector<int>{});
    // Nothing lower stays down to win every scan: N counts.
    NetworkState state;
    press(Qt::Key_N, kScanN, "n");
    EXPECT_EQ(ScanKey(state, source), kKeyN);
}

TEST_F(AppKeyEventsTest, KeysHeldWhenTheProgramLosesTheKeyboardCountAsReleased) {
    press(Qt::Key_N, kScanN, "n");
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    // No release was ever sent: N is found once through its latch, and the second scan shows that
    // it no longer counts as held.
    EXPECT_EQ(activeCodes(), std::vector<int>{kKeyN});
    EXPECT_EQ(activeCodes(), std::vector<int>{});
    EXPECT_FALSE(source.anyKeyActive());
}

TEST_F(AppKeyEventsTest, NAndLUnderACyrillicLayoutAreTheirKeys) {
    press(0x0422, kScanN, QStringLiteral("т"));  // Т
    EXPECT_EQ(activeCodes(), std::vector<int>{kKeyN});
    // The scan above took the latch and this release ends the hold, so the next list can hold L
    // alone.
    release(0x0422, kScanN, QStringLiteral("т"));
    press(0x0414, kScanL, QStringLiteral("д"));  // Д
    EXPECT_EQ(activeCodes(), std::vector<int>{kKeyL});
}

TEST_F(AppKeyEventsTest, EachCodeOfTheRangeComesFromExactlyOneKey) {
    std::map<int, std::vector<quint32>> keysOfCode;
    for (quint32 scanCode = 1; scanCode < 256; ++scanCode) {
        // With an unknown Qt key, only the scan code can yield a code.
        press(Qt::Key_unknown, scanCode);
        const std::vector<int> codes = activeCodes();
        release(Qt::Key_unknown, scanCode);
        ASSERT_LE(codes.size(), 1U) << scanCode;
        if (!codes.empty()) keysOfCode[codes.front()].push_back(scanCode);
        // Without this check a key left down would be counted again under the scan codes after it.
        ASSERT_EQ(activeCodes(), std::vector<int>{}) << scanCode;
    }
    // No PC key has Select, Print or Execute, nor the separator; 58..64 and 94 are unassigned.
    const auto hasNoKey = [](int code) {
        return (code >= 41 && code <= 43) || (code >= 58 && code <= 64) || code == 94 ||
               code == 108;
    };
    for (int code = kFirstScannedKey; code <= kLastScannedKey; ++code)
        EXPECT_EQ(keysOfCode[code].size(), hasNoKey(code) ? 0U : 1U) << code;
    EXPECT_EQ(keysOfCode[kKeyN], std::vector<quint32>{kScanN});
    EXPECT_EQ(keysOfCode[44], std::vector<quint32>{kScanPrint});  // Print Screen
}

TEST(QtKeyCodes, KeysWithoutAPhysicalKeyAreNamedByWhatTheyAre) {
    struct Case {
        int qtKey;
        bool keypad;
        int code;
    };
    // The keypad flag chooses between codes for one Qt key: 5 gives 53 without it and 101 with it.
    // A result of 0 means no code, as for the exclamation mark or a Cyrillic letter.
    const Case cases[] = {
        {Qt::Key_N, false, 78},    {Qt::Key_Print, false, 44}, {Qt::Key_5, false, 53},
        {Qt::Key_5, true, 101},    {Qt::Key_Comma, true, 110}, {Qt::Key_Period, true, 110},
        {Qt::Key_Home, true, 36},  {Qt::Key_Exclam, false, 0}, {Qt::Key_Shift, false, 0},
        {Qt::Key_F17, false, 128}, {Qt::Key_Space, false, 32}, {0x0422, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyOfQtKey(c.qtKey, c.keypad), c.code) << std::hex << c.qtKey;
}

}  // namespace
}  // namespace porog
