// ThreadFaults.h where there is no host to guard a plug-in's calls (the
// native builds of the conversion cores for tests and fuzzing): a fault
// ends the process, as it would anyway, and nothing is caught or hooked.
#include "ThreadFaults.h"

#include <cstdlib>

unsigned long CallCatchingFaults(void (*job)(void*), void* context) {
    job(context);
    return 0;
}

FaultHook::FaultHook(void (*)(void*, unsigned long), void*) : m_watch() {}

FaultHook::~FaultHook() {
    static_cast<void>(m_watch);
}

void KeepFault(unsigned long) {}

void RaiseKeptFault() {
    std::abort();
}
