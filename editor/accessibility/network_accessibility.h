#pragma once
// The window as assistive technology sees it: placed cells and links in use as named boxes on the
// surface (free boxes in the corner are left out), and the status line as a notification that
// appears with each refusal; on Windows each refusal is also announced as a UI Automation
// notification.
//
// Names are worked out only when a client asks for them, and the boxes' and the status line's
// notices send nothing while no client listens, so a window nobody reads pays nothing for any of
// it.

namespace porog {

// Makes the window's own interfaces known to Qt, and has the boxes and the status line tell it
// of their changes; before the window is built. Calling it again changes nothing.
void installNetworkAccessibility();

}  // namespace porog
