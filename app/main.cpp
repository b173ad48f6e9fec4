// Porog: an editor and step-by-step simulator for small networks of threshold cells.

#include <QApplication>
#include <memory>
#include <utility>

#include "editor/accessibility/network_accessibility.h"
#include "editor/form1.h"
#include "editor/keys/key_state_source.h"
#include "editor/qt_russian.h"
#include "fontconfig_preload.h"

int main(int argc, char** argv) {
    porog::FontconfigPreload fonts;
    QApplication app(argc, argv);
    porog::installQtRussian();
    porog::installNetworkAccessibility();
    std::unique_ptr<porog::KeyState> keys = porog::openSystemKeyState();
    fonts.wait();
    porog::Form1 window(std::move(keys));
    window.show();
    return app.exec();
}
