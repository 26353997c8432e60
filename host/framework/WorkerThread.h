// One piece of work on a thread of its own, started with the object and
// waited for when the object goes. The calling thread meanwhile does what
// it likes, typically serving its windows until Ended() is signalled.
#pragma once

#include <windows.h>

#include <functional>

class CWorkerThread {
public:
    // Starts work on a new thread, with the stack size the program's
    // header gives its threads (that of the main thread).
    explicit CWorkerThread(std::function<void()> work);
    // Waits for the work to end.
    ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // False when the system would start no thread: the work has not run.
    bool Started() const { return m_hThread != nullptr; }
    // Signalled once the work has returned; null when not started.
    HANDLE Ended() const { return m_hThread; }

private:
    static unsigned __stdcall Main(void* self);

    std::function<void()> m_work;
    HANDLE m_hThread = nullptr;
};
