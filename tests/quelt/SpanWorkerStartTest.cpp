// A worker whose thread cannot be started for want of memory: std::thread
// then throws std::bad_alloc, which the worker must take as it takes the
// system's refusal (no exception may leave the plug-in), leaving the work
// to its owner. This program's operator new fails on request.
#include "SpanWorker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

bool g_failAllocations = false;

} // namespace

// Every other form of new in the runtime comes here; the runtime's delete
// frees with free().
void* operator new(std::size_t size) {
    void* memory = g_failAllocations ? nullptr : std::malloc(size > 0 ? size : 1);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

namespace {

TEST(SpanWorkerStartTest, NoMemoryForTheThreadLeavesTheWorkToTheOwner) {
    {
        SpanWorker worker;
        EXPECT_TRUE(worker.Started()) << "with memory the thread starts";
    }
    bool threw = false;
    bool started = true;
    g_failAllocations = true;
    try {
        SpanWorker worker;
        started = worker.Started();
    } catch (...) {
        threw = true;
    }
    g_failAllocations = false;
    EXPECT_FALSE(threw);
    EXPECT_FALSE(started);
}

} // namespace
