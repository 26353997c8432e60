#include "ThreadFaults.h"

#include <windows.h>

#include <cstdint>

using thread_faults_detail::Watch;

namespace {

// The stack that LandAfterFault gets, below the frame of CallCatchingFaults.
const std::uintptr_t kLandingRoom = 4096;

// Error (0xC...) and warning (0x8...) severities: the processor's faults
// and the system's. Not the informational codes that programs raise and
// handle as a matter of course (a debugger's output, a thread's name), nor
// GCC's C++ exceptions (0x20474343).
bool IsFault(DWORD code) {
    return (code & 0x80000000u) != 0;
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* exception);

// The handler, and a thread-local slot with the thread's innermost watch:
// Win32's own, which can be read in any state a faulting thread is in.
class Watcher {
public:
    Watcher()
        : m_slot(TlsAlloc()),
          m_handler(m_slot != TLS_OUT_OF_INDEXES ? AddVectoredExceptionHandler(1, OnException) : nullptr) {}
    ~Watcher() {
        if (m_handler != nullptr)
            RemoveVectoredExceptionHandler(m_handler);
        if (m_slot != TLS_OUT_OF_INDEXES)
            TlsFree(m_slot);
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    bool Ready() const { return m_handler != nullptr; }

    // TlsGetValue clears the thread's last error; the faulting code may
    // still want it.
    Watch* Current() const {
        DWORD error = GetLastError();
        Watch* watch = static_cast<Watch*>(TlsGetValue(m_slot));
        SetLastError(error);
        return watch;
    }
    void Push(Watch* watch) const {
        watch->outer = Current();
        TlsSetValue(m_slot, watch);
    }
    void Pop(Watch* watch) const { TlsSetValue(m_slot, watch->outer); }

private:
    DWORD m_slot;
    PVOID m_handler;
};

Watcher& TheWatcher() {
    static Watcher s_watcher;
    return s_watcher;
}

// Where a thread whose job faulted goes on: back into CallCatchingFaults,
// as from a second return of its __builtin_setjmp. (The system's
// RtlCaptureContext cannot stand in: on x86 it captures the state in
// which its caller will return, not the state at the call.)
__attribute__((noreturn, noinline)) void LandAfterFault() {
    Watch* watch = TheWatcher().Current();
    __builtin_longjmp(watch->jump, 1);
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* exception) {
    const Watcher& watcher = TheWatcher();
    Watch* watch = watcher.Current();
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    if (watch == nullptr || !IsFault(code))
        return EXCEPTION_CONTINUE_SEARCH;
    if (watch->kind == Watch::Hook) {
        // The frames it watched are left behind from here on.
        watcher.Pop(watch);
        watch->active = false;
        watch->onFault(watch->context, code);
        return EXCEPTION_CONTINUE_SEARCH;
    }
    // The thread goes on in LandAfterFault, which jumps back into
    // CallCatchingFaults. It runs on a stack below that call's frame,
    // where the frames of the job lay: the fault's own stack pointer may
    // be at the stack's end (an overflow).
    watch->code = code;
    const std::uintptr_t stack =
        (reinterpret_cast<std::uintptr_t>(watch) - kLandingRoom) & ~std::uintptr_t(15);
    CONTEXT* context = exception->ContextRecord;
    const DWORD directionFlag = 0x400;
    context->EFlags &= ~directionFlag;
#if defined(__x86_64__)
    context->Rsp = stack - sizeof(void*); // as after a call, which pushed its return address
    context->Rip = reinterpret_cast<DWORD64>(&LandAfterFault);
#else
    context->Esp = stack - sizeof(void*);
    context->Eip = reinterpret_cast<DWORD>(&LandAfterFault);
#endif
    return EXCEPTION_CONTINUE_EXECUTION;
}

thread_local unsigned long t_keptFault = 0;

} // namespace

// Not inlined: the frame that LandAfterFault jumps back into must stay in
// place until job returns or faults.
__attribute__((noinline)) unsigned long CallCatchingFaults(void (*job)(void*), void* context) {
    const Watcher& watcher = TheWatcher();
    if (!watcher.Ready()) {
        job(context);
        return 0;
    }
    Watch watch = {};
    watch.kind = Watch::Catch;
    watcher.Push(&watch);
    // Returns a second time, with 1 and watch.code set, after a fault in job.
    if (__builtin_setjmp(watch.jump) == 0)
        job(context);
    watcher.Pop(&watch);
    return watch.code;
}

FaultHook::FaultHook(void (*onFault)(void*, unsigned long), void* context) : m_watch() {
    m_watch.kind = Watch::Hook;
    m_watch.onFault = onFault;
    m_watch.context = context;
    const Watcher& watcher = TheWatcher();
    if (watcher.Ready()) {
        m_watch.active = true;
        watcher.Push(&m_watch);
    }
}

FaultHook::~FaultHook() {
    if (m_watch.active)
        TheWatcher().Pop(&m_watch);
}

void KeepFault(unsigned long code) {
    t_keptFault = code;
}

void RaiseKeptFault() {
    const DWORD code = t_keptFault != 0 ? t_keptFault : EXCEPTION_ACCESS_VIOLATION;
    t_keptFault = 0;
    RaiseException(code, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    // A handler that resumed a non-continuable exception gets another one.
    for (;;)
        RaiseException(code, EXCEPTION_NONCONTINUABLE, 0, nullptr);
}
