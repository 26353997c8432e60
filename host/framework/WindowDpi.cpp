#include "WindowDpi.h"

namespace {

typedef UINT(WINAPI* GetDpiForWindowProc)(HWND);

} // namespace

int WindowDpi(HWND hwnd) {
    // Windows 10 tells each window's own; before it, a program that knows
    // of scaling draws every window at the system's resolution, which the
    // screen's device context tells.
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowProc>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow && hwnd) {
        UINT dpi = getDpiForWindow(hwnd);
        if (dpi > 0)
            return static_cast<int>(dpi);
    }
    HDC screen = ::GetDC(nullptr);
    int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kBaseDpi;
}
