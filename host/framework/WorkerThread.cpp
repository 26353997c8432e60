#include "WorkerThread.h"

#include <process.h>

CWorkerThread::CWorkerThread(std::function<void()> work) : m_work(std::move(work)) {
    // The C runtime's own start, so that its per-thread state is set up and freed.
    uintptr_t thread = ::_beginthreadex(nullptr, 0, &CWorkerThread::Main, this, 0, nullptr);
    m_hThread = reinterpret_cast<HANDLE>(thread);
}

CWorkerThread::~CWorkerThread() {
    if (m_hThread == nullptr)
        return;
    ::WaitForSingleObject(m_hThread, INFINITE);
    ::CloseHandle(m_hThread);
}

unsigned __stdcall CWorkerThread::Main(void* self) {
    static_cast<CWorkerThread*>(self)->m_work();
    return 0;
}
