#pragma once
// The window as assistive technology sees it: placed cells and links in use as named boxes on the
// surface (free boxes in the corner are left out), and the status line as a notification that
// appears with each refusal.
//
// Names are worked out only when a client asks for them, and the notices below send nothing while
// no client listens, so a window nobody reads pays nothing for any of it.

class QLabel;
class QWidget;

namespace porog {

// Makes the window's own interfaces known to Qt; once per process, before the window is built.
void installNetworkAccessibility();

enum class BoxChange { Placed, Freed, Reshown };
// A box came onto the surface, went back to the corner, or shows other numbers or colours.
void boxChanged(QWidget* box, BoxChange change);

// The status line's text changed, or the same refusal happened again.
void statusLineChanged(QLabel* status);

}  // namespace porog
