#include "ControlLock.h"

namespace {

const wchar_t kOriginalProcProperty[] = L"Varno.LockedProc";
const wchar_t kGuardProperty[] = L"Varno.LockGuard";

LRESULT CALLBACK LockedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto original = reinterpret_cast<WNDPROC>(::GetPropW(hwnd, kOriginalProcProperty));
    auto guard = static_cast<const RunGuard*>(::GetPropW(hwnd, kGuardProperty));
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        ::RemovePropW(hwnd, kOriginalProcProperty);
        ::RemovePropW(hwnd, kGuardProperty);
    } else if (guard && guard->IsRunning() && ControlRefusesDuringRun(message)) {
        return 0;
    }
    return ::CallWindowProcW(original, hwnd, message, wParam, lParam);
}

// The procedure is set with the wide function: a window whose procedure is
// set with the ANSI one becomes an ANSI window, and every text it is given
// or asked for then passes through the system's code page.
void Lock(HWND hwnd, const RunGuard& guard) {
    if (hwnd == nullptr || ::GetPropW(hwnd, kOriginalProcProperty))
        return;
    ::SetPropW(hwnd, kGuardProperty, const_cast<RunGuard*>(&guard));
    ::SetPropW(hwnd, kOriginalProcProperty,
               reinterpret_cast<HANDLE>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)));
    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LockedProc));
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
