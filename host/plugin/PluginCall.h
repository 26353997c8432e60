// Calls into plug-ins behind a guard, so that a plug-in's crash ends the
// call and not Varno.
//
// The guard is a structured exception frame of Varno's own, registered
// right above the plug-in's code for the length of one call: the chain of
// frames on 32-bit, the unwind tables' handler on 64-bit. An exception
// that the plug-in does not handle itself (an access violation, a division
// by zero, anything it raises and leaves) reaches that frame first; the
// frame resumes Varno just after the call, with its own stack pointer,
// registers and floating-point state as they were before it. No host frame
// ever sees the exception, and nothing is asked of the plug-in.
//
// The same return path also puts back the stack pointer after every call,
// so that a 32-bit plug-in whose entry points remove their own arguments
// (built with the wrong calling convention) cannot unbalance Varno's stack.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>

// What escaped a plug-in call.
struct PluginFault {
    bool faulted = false;
    DWORD code = 0;                // the exception code (0xC0000005: access violation)
    const void* address = nullptr; // where it was raised
};

// Calls function with up to four integer or pointer arguments (C calling
// convention) and gives its pointer-sized result. True when it returned;
// false, with fault filled in, when an exception escaped it.
bool CallGuarded(const void* function, std::initializer_list<intptr_t> args, intptr_t* result,
                 PluginFault* fault);

namespace plugin_call_detail {
template <class T> intptr_t Argument(T* pointer) {
    return reinterpret_cast<intptr_t>(pointer);
}
inline intptr_t Argument(int value) {
    return value;
}
} // namespace plugin_call_detail

// The same for an entry point of the contract, whose result is an int.
template <class Proc, class... Args>
bool CallEntryPoint(Proc proc, int* result, PluginFault* fault, Args... args) {
    intptr_t value = 0;
    bool returned = CallGuarded(reinterpret_cast<const void*>(reinterpret_cast<void*>(proc)),
                                {plugin_call_detail::Argument(args)...}, &value, fault);
    *result = static_cast<int>(value);
    return returned;
}
