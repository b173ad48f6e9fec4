// Porog: an editor and step-by-step simulator for small networks of threshold cells.

#include <QApplication>
#include <memory>
#include <utility>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "editor/accessibility/network_accessibility.h"
#include "editor/form1.h"
#include "editor/keys/key_state_source.h"
#include "editor/qt_russian.h"
#include "fontconfig_preload.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The program's few threads allocate little and seldom at the same time. With one malloc
    // arena for all of them no thread keeps a heap of its own: the font loader's alone, which
    // ends before the window shows, would hold about 190 KiB for the rest of the run.
    mallopt(M_ARENA_MAX, 1);
#endif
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
