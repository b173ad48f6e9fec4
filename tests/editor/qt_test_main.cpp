// Runs the window tests in one QApplication, on the offscreen platform unless told otherwise, with
// the window's accessibility and Qt's Russian texts installed as the program has them. Its screen
// is desk_screen.json, which has room for the whole window (the platform's own screen of
// 800 x 800 has not, and the window would scroll there).

#include <gtest/gtest.h>

#include <QApplication>

#include "editor/accessibility/network_accessibility.h"
#include "editor/qt_russian.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" POROG_DESK_SCREEN);
    QApplication app(argc, argv);
    porog::installQtRussian();
    porog::installNetworkAccessibility();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
