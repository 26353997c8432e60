// Faults on the two threads of a conversion (SpanWorker.h).
//
// The host guards each call into a plug-in with an exception frame on the
// thread it calls on: a fault there ends the call, and the host goes on
// with its stack below the guard, which it reuses at once, without
// returning through the plug-in's frames. A second thread has no such
// guard: a fault on it would end the whole process. Nor may it go on
// working with the first thread's frames once the host has taken them
// back. So a fault on the second thread is caught there, and a fault on
// the first stops the second before the host sees it.
//
// A fault is an exception whose code has the error or warning severity
// (an access violation, a division by zero, an illegal instruction, a
// stack overflow, a breakpoint). It is seen by a vectored exception
// handler of the plug-in's, added on first use and removed when the
// plug-in is unloaded, which acts only on a thread that is inside one of
// the calls below, and passes every other exception on untouched.
#pragma once

namespace thread_faults_detail {
struct Watch {
    enum Kind { Catch, Hook } kind;
    Watch* outer;                          // what the thread watched before this one
    void (*onFault)(void*, unsigned long); // Hook: called on a fault, with its code
    void* context;                         //   with this
    bool active;                           // Hook: not yet fired
    void* jump[5];                         // Catch: where the thread goes on after a fault (__builtin_setjmp)
    volatile unsigned long code;           // Catch: the fault's exception code
};
} // namespace thread_faults_detail

// Calls job(context) on this thread and returns 0 once it has returned. A
// fault that escapes it ends the call instead: the thread goes on here and
// the exception code is returned. The frames of job are abandoned, so job
// must hold no lock then (a conversion's loops hold none).
unsigned long CallCatchingFaults(void (*job)(void*), void* context);

// While it lives, a fault on the thread that made it first calls
// onFault(context, exception code), once; the fault then goes on to
// whatever handles it (the host's guard).
class FaultHook {
public:
    FaultHook(void (*onFault)(void* context, unsigned long code), void* context);
    ~FaultHook();
    FaultHook(const FaultHook&) = delete;
    FaultHook& operator=(const FaultHook&) = delete;

private:
    thread_faults_detail::Watch m_watch;
};

// A fault caught on another thread, kept for this one, which raises it
// again once it has closed its files: the call into the plug-in then ends
// in an exception with the fault's code, as if the fault had been its own.
void KeepFault(unsigned long code);
[[noreturn]] void RaiseKeptFault();
