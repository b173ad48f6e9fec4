// Runs the screen tests in one QApplication on the offscreen screens of screens.json. A screen's
// ratio is given as Qt's scale factor for that screen, as a user of several monitors sets it: the
// offscreen platform's own "dpr" setting reaches the windows under Qt 6.4, but no longer under
// Qt 6.8, where a window on such a screen keeps the ratio 1.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" POROG_TEST_SCREENS);
    qputenv("QT_SCREEN_SCALE_FACTORS",
            "plain=1;dense=2;other=1;laptop=1.25;netbook=1;narrow=1;tiny=1");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
