// An idle tick must not allocate: counts every operator new while the window ticks with 31 cells
// and 24 links in place and no input.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "window_fixture.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace porog {
namespace {

using testing::WindowTest;

TEST_F(WindowTest, AnIdleTickAllocatesNothingAndRepaintsNothing) {
    for (int k = 0; k < kPlacedCells; ++k) pressSurface({40 + 115 * (k % 8), 150 + 110 * (k / 8)});
    for (int s = 0; s < kLinkSlotsInUse; ++s) {
        pressBox(form_->cellBox(s), Qt::LeftButton);
        pressBox(form_->cellBox(s + 1), Qt::LeftButton);
    }
    ASSERT_FALSE(state().linkBoxFree(23));
    form_->tick();
    QCoreApplication::processEvents();
    const long before = allocations.load();
    for (int i = 0; i < 1000; ++i) form_->tick();
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_FALSE(state().changes().any());
}

}  // namespace
}  // namespace porog
