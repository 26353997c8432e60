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
    End();
}

void SpanWorker::End() {
    if (!Started())
        return;
    SpinUntil([this] { return m_state.load(std::memory_order_acquire) != kPosted; });
    m_state.store(kStopping, std::memory_order_release);
    m_thread.join();
}

void SpanWorker::Post(Job job, Job stop, void* context) {
    m_job = job;
    m_stop = stop;
    m_context = context;
    m_fault.store(0, std::memory_order_relaxed);
    m_state.store(kPosted, std::memory_order_release);
}

bool SpanWorker::Wait() {
    SpinUntil([this] { return m_state.load(std::memory_order_acquire) != kPosted; });
    const unsigned long fault = m_fault.load(std::memory_order_acquire);
    if (fault != 0)
        KeepFault(fault);
    return fault == 0;
}

// On the owner's thread, before the host's guard sees the fault.
void SpanWorker::OwnerFaulted(void* worker, unsigned long code) {
    SpanWorker* self = static_cast<SpanWorker*>(worker);
    if (self->m_state.load(std::memory_order_acquire) == kPosted) {
        // Should the fault be handled after all, the job ends as a fault.
        self->m_fault.store(code, std::memory_order_release);
        self->m_stop(self->m_context);
    }
    self->End();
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
        const unsigned long fault = CallCatchingFaults(m_job, m_context);
        if (fault != 0) {
            m_fault.store(fault, std::memory_order_release);
            m_stop(m_context);
        }
        m_state.store(kIdle, std::memory_order_release);
    }
}
