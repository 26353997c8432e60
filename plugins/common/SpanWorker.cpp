#include "SpanWorker.h"

#include <new>
#include <system_error>

SpanWorker::SpanWorker() {
    // No exception leaves the plug-in: a thread that cannot be made (the
    // system refuses one, or there is no memory for its start) leaves the
    // owner to do all the work itself.
    try {
        m_thread = std::thread(&SpanWorker::Work, this);
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
}

SpanWorker::~SpanWorker() {
    if (!Started())
        return;
    Wait();
    m_state.store(kStopping, std::memory_order_release);
    m_thread.join();
}

void SpanWorker::Post(Job job, void* context) {
    m_job = job;
    m_context = context;
    m_state.store(kPosted, std::memory_order_release);
}

void SpanWorker::Wait() {
    SpinUntil([this] { return m_state.load(std::memory_order_acquire) != kPosted; });
}

unsigned SpanWorker::ProcessorCount() {
    unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? count : 1;
}

void SpanWorker::Work() {
    for (;;) {
        int state = kIdle;
        SpinUntil([this, &state] { return (state = m_state.load(std::memory_order_acquire)) != kIdle; });
        if (state == kStopping)
            return;
        m_job(m_context);
        m_state.store(kIdle, std::memory_order_release);
    }
}
