// A second thread that does one job at a time beside its owner: the owner
// posts a job, does its own share of the work, then waits for the job.
//
// Waits spin and then yield (SpinUntil), not on the system's
// synchronisation objects: the two threads of a conversion hand the turn to
// read and to write back and forth for every read, and a round trip through
// the system for each (under Wine, through its server) would cost more than
// the work shared. The thread lives only as long as one conversion of a
// large file, so the spinning ends with it.
//
// A fault on either thread ends the job on both (ThreadFaults.h): on the
// worker's thread it is caught there, the job's stop is called so that the
// owner's share stops waiting for it, and Wait reports it; on the owner's
// thread the worker's share is stopped and the thread ended before the
// fault goes on to the host, which reuses the owner's stack that the job
// works with.
#pragma once

#include "ThreadFaults.h"

#include <atomic>
#include <thread>

// Spins briefly, then yields the processor on each turn, until done() is
// true. Yielding soon matters where the machine has more running threads
// than processors: a long spin takes the processor from the thread waited
// for. Yielding costs no round trip through the system's server.
template <class Done> void SpinUntil(Done done) {
    constexpr int kSpinsBeforeYield = 64;
    for (int spins = 0; !done(); ++spins) {
        if (spins < kSpinsBeforeYield) {
#if defined(__i386__) || defined(__x86_64__)
            __builtin_ia32_pause();
#endif
        } else {
            std::this_thread::yield();
        }
    }
}

class SpanWorker {
public:
    using Job = void (*)(void* context);

    // Starts the thread; Started says whether that worked.
    SpanWorker();
    // Waits for a posted job, then ends the thread.
    ~SpanWorker();
    SpanWorker(const SpanWorker&) = delete;
    SpanWorker& operator=(const SpanWorker&) = delete;

    bool Started() const { return m_thread.joinable(); }

    // Runs job(context) on the thread. stop(context), called on either
    // thread, must make both the job and the owner's share of the work end
    // soon, without waiting for the other. Only one job is posted at a
    // time: each Post is followed by Wait before the next.
    void Post(Job job, Job stop, void* context);
    // Returns once the posted job is done: true, or false when a fault
    // ended it, which is then kept for this thread to raise
    // (RaiseKeptFault).
    bool Wait();

    // How many threads the machine runs at once (at least 1).
    static unsigned ProcessorCount();

private:
    enum State { kIdle, kPosted, kStopping };
    void Work();
    // Stops the job and ends the thread: after a fault on the owner's thread.
    static void OwnerFaulted(void* worker, unsigned long code);
    void End();

    std::atomic<int> m_state{kIdle};
    Job m_job = nullptr;
    Job m_stop = nullptr;
    void* m_context = nullptr;
    std::atomic<unsigned long> m_fault{0}; // the code of a fault that ended the job, or 0
    FaultHook m_ownerHook{&SpanWorker::OwnerFaulted, this};
    std::thread m_thread;
};
