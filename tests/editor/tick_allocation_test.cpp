// An idle tick must not allocate or repaint: counts every operator new while the window ticks
// with 31 cells and 24 links in place and no input, and every paint of a box or the surface once
// the window has handled its events.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#ifdef _WIN32
#include <malloc.h>
#endif

#include <QEvent>

#include "window_fixture.h"

namespace {
std::atomic<long> allocations{0};

// Every form of operator new counts, and every form takes its memory from malloc or an aligned
// allocation and gives it back to the matching free, so whichever form a library calls
// (GoogleTest's own uses the nothrow one), the matching delete is always this program's.
void* allocate(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* allocate(std::size_t size, std::align_val_t alignment) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a whole number of alignments.
    const std::size_t rounded = (size ? size : 1) + align - 1;
    if (rounded < size) return nullptr;
#ifdef _WIN32
    // Windows has no aligned_alloc; what _aligned_malloc gives only _aligned_free takes back.
    return _aligned_malloc(rounded - rounded % align, align);
#else
    return std::aligned_alloc(align, rounded - rounded % align);
#endif
}
void freeAligned(void* p) noexcept {
#ifdef _WIN32
    _aligned_free(p);
#else
    std::free(p);
#endif
}
void* allocateOrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) {
    return allocateOrThrow(allocate(size));
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(allocate(size));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(allocate(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(allocate(size, alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, alignment);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    freeAligned(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    freeAligned(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    freeAligned(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    freeAligned(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    freeAligned(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    freeAligned(p);
}

namespace porog {
namespace {

using testing::WindowTest;

// Counts the paint events of the widgets it watches.
class PaintCounter final : public QObject {
  public:
    void watch(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            last = watched;
        }
        return false;
    }
    int paints = 0;
    QObject* last = nullptr;
};

TEST_F(WindowTest, AnIdleTickAllocatesNothingAndRepaintsNothing) {
    for (int k = 0; k < kPlacedCells; ++k) pressSurface({40 + 115 * (k % 8), 150 + 110 * (k / 8)});
    for (int s = 0; s < kLinkSlotsInUse; ++s) {
        pressBox(form_->cellBox(s), Qt::LeftButton);
        pressBox(form_->cellBox(s + 1), Qt::LeftButton);
    }
    ASSERT_FALSE(state().linkBoxFree(23));
    PaintCounter counter;
    counter.watch(form_->surface());
    for (int k = 0; k < kCellBoxes; ++k)
        if (BoxWidget* box = form_->madeCellBox(k)) counter.watch(*box);
    for (int s = 0; s < kLinkBoxes; ++s)
        if (BoxWidget* box = form_->madeLinkBox(s)) counter.watch(*box);
    form_->tick();
    // A box shown while the window is up (link box 23, made by the last link) is painted again
    // on a later pass of the event loop: Qt posts that update from the one before.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    counter.paints = 0;

    const long before = allocations.load();
    for (int i = 0; i < 1000; ++i) form_->tick();
    EXPECT_EQ(allocations.load() - before, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);

    // The count is real: a new activation repaints its cell's box, and only that.
    form_->state().setNowAct(7, 5);
    form_->tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(counter.last, &form_->cellBox(7));
}

}  // namespace
}  // namespace porog
