// Memory that runs out on a worker thread: the find window's indexer meets
// std::bad_alloc, tells it once when a search is made, and the window goes
// on; nothing terminates the program.
//
// Allocation failure is injected by this test program's own operator new:
// while the switch is on, every allocation outside the main thread fails.

#include "CatalogueFixture.h"
#include "catalogue/uFind.h"
#include "catalogue/uMain.h"
#include "runtime/skUseStract.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <thread>

namespace {

std::atomic<bool> failWorkerAllocations{false};
std::thread::id mainThread;

void* allocate(std::size_t size) {
    if (failWorkerAllocations.load(std::memory_order_relaxed) && std::this_thread::get_id() != mainThread)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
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
// The forms that return null instead of throwing, so that every form of
// new and delete pairs with this file's.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

TEST(WorkerMemory, TheFindIndexerRunningOutOfMemoryIsToldOnceAndNothingStops) {
    CatalogueFixture c;
    TfrmMain w;
    TfrmFind* find = w.FindWindow();
    ASSERT_NE(find, nullptr);
    RHelpAction mode;
    mode.Action = "set_find*0*data\\caption_find_ndet.txt*Номер детали";
    find->HandleCommand(mode);
    c.rec->clear();

    mainThread = std::this_thread::get_id();
    failWorkerAllocations = true;
    find->WaitForIndexes();
    failWorkerAllocations = false;

    for (const char* query : {"abc", "abc-1"}) {
        find->EditBox()->setText(query);
        find->RunFind();
    }
    EXPECT_EQ(c.rec->shown(), QStringList{"Недостаточно памяти для поиска по всему каталогу: "
                                          "поиск может найти не всё и идёт медленнее"});
    EXPECT_FALSE(find->IndexReady(0));
}
