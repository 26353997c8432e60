#include "ControlLock.h"

namespace {

const char kOriginalProcProperty[] = "Varno.LockedProc";
const char kGuardProperty[] = "Varno.LockGuard";

LRESULT CALLBACK LockedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto original = reinterpret_cast<WNDPROC>(::GetPropA(hwnd, kOriginalProcProperty));
    auto guard = static_cast<const RunGuard*>(::GetPropA(hwnd, kGuardProperty));
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        ::RemovePropA(hwnd, kOriginalProcProperty);
        ::RemovePropA(hwnd, kGuardProperty);
    } else if (guard && guard->IsRunning() && ControlRefusesDuringRun(message)) {
        return 0;
    }
    return ::CallWindowProcA(original, hwnd, message, wParam, lParam);
}

void Lock(HWND hwnd, const RunGuard& guard) {
    if (hwnd == nullptr || ::GetPropA(hwnd, kOriginalProcProperty))
        return;
    ::SetPropA(hwnd, kGuardProperty, const_cast<RunGuard*>(&guard));
    ::SetPropA(hwnd, kOriginalProcProperty,
               reinterpret_cast<HANDLE>(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC)));
    ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LockedProc));
}

BOOL CALLBACK LockChild(HWND child, LPARAM guard) {
    Lock(child, *reinterpret_cast<const RunGuard*>(guard));
    return TRUE;
}

} // namespace

void LockDuringRuns(HWND control, const RunGuard& guard) {
    Lock(control, guard);
    ::EnumChildWindows(control, LockChild, reinterpret_cast<LPARAM>(&guard));
}
