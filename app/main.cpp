// Porog: an editor and step-by-step simulator for small networks of threshold cells.

#include <QApplication>

#include "editor/accessibility/network_accessibility.h"
#include "editor/form1.h"
#include "editor/keys/key_state_source.h"
#include "editor/qt_russian.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    porog::installQtRussian();
    porog::installNetworkAccessibility();
    porog::Form1 window(porog::openSystemKeyState());
    window.show();
    return app.exec();
}
