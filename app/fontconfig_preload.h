#pragma once
// Fontconfig reads its configuration and font lists (a third of the instructions to the first
// frame) the first time Qt asks it for a font, on the event thread, while the window is built.
// Nothing of Qt needs it before: this starts the reading on a thread of its own before the
// application object exists, and the event thread waits for it just before the window asks for
// its fonts. Fontconfig is made to be initialised from any thread (the default configuration is
// set with an atomic exchange, so a second initialisation never clobbers the first), and once it
// is loaded Qt's own initialisation finds it done and returns at once.
//
// Without fontconfig (Windows) it does nothing.

#include <thread>

namespace porog {

class FontconfigPreload {
  public:
    FontconfigPreload();
    ~FontconfigPreload();
    FontconfigPreload(const FontconfigPreload&) = delete;
    FontconfigPreload& operator=(const FontconfigPreload&) = delete;

    // Returns once fontconfig is loaded.
    void wait();

  private:
    std::thread loader_;
};

}  // namespace porog
