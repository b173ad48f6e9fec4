/*
 * Runs FcInit on a thread the object owns and joins it once.
 */
#include "fontconfig_preload.h"

#ifdef POROG_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace porog {

FontconfigPreload::FontconfigPreload() {
#ifdef POROG_HAVE_FONTCONFIG
    loader_ = std::thread([] { FcInit(); });
#endif
}

FontconfigPreload::~FontconfigPreload() {
    wait();
}

void FontconfigPreload::wait() {
    // Not joinable without fontconfig or after an earlier wait.
    if (loader_.joinable()) loader_.join();
}

}  // namespace porog
