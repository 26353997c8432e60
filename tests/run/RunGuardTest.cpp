// What the main window and the controls a run reads refuse while a run is
// in progress, and what they must let through so that the window lives on.
#include "RunGuard.h"
#include "resource.h"

#include <gtest/gtest.h>

namespace {

// One table serves both filters. The window's filter takes the message and its wParam, so
// WM_SYSCOMMAND is refused for SC_CLOSE, even with low bits 2 set, but passed for SC_MINIMIZE. The
// controls' filter takes the message alone.
TEST(RunGuardTest, RefusesWhatActsOnTheWindowAndPassesWhatKeepsItAlive) {
    static const struct {
        const char* what;
        // Only the window's filter reads wParam. For WM_COMMAND, both Execute's click and an
        // EN_CHANGE from id 1001 are expected to be refused.
        UINT message;
        WPARAM wParam;
        // Messages that change a control's state, such as BM_SETCHECK or WM_SETTEXT, are refused
        // by the controls but not by the window. Reads, paint and destruction pass both.
        bool windowRefuses;
        bool controlRefuses;
    } cases[] = {
        {"Execute's command", WM_COMMAND, MAKEWPARAM(IDC_EXECUTE, BN_CLICKED), true, false},
        {"close request", WM_CLOSE, 0, true, false},
        {"close box", WM_SYSCOMMAND, SC_CLOSE, true, false},
        {"close from the keyboard (system's low bits set)", WM_SYSCOMMAND, SC_CLOSE | 2, true, false},
        {"about box", WM_SYSCOMMAND, IDM_ABOUTBOX, true, false},
        {"rows scrolled", WM_VSCROLL, SB_LINEDOWN, true, false},
        {"mouse click", WM_LBUTTONUP, 0, true, true},
        {"key", WM_KEYDOWN, VK_RETURN, true, true},
        {"character", WM_CHAR, 'a', true, true},
        {"wheel", WM_MOUSEWHEEL, 0, true, true},
        {"click on the title bar", WM_NCLBUTTONDOWN, HTCLOSE, true, true},
        {"button clicked", BM_CLICK, 0, false, true},
        {"box ticked", BM_SETCHECK, BST_CHECKED, false, true},
        {"pattern picked", CB_SETCURSEL, 0, false, true},
        {"text set", WM_SETTEXT, 0, false, true},
        {"text pasted", WM_PASTE, 0, false, true},
        {"minimised", WM_SYSCOMMAND, SC_MINIMIZE, false, false},
        {"screen saver", WM_SYSCOMMAND, SC_SCREENSAVE, false, false},
        {"whether it hangs", WM_NULL, 0, false, false},
        {"paint", WM_PAINT, 0, false, false},
        {"text read", WM_GETTEXT, 0, false, false},
        {"tick read", BM_GETCHECK, 0, false, false},
        {"an edit field's notification, to its combo box or the window", WM_COMMAND,
         MAKEWPARAM(1001, EN_CHANGE), true, false},
        {"activation", WM_ACTIVATE, WA_INACTIVE, false, false},
        {"destruction", WM_DESTROY, 0, false, false},
        {"last message", WM_NCDESTROY, 0, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.windowRefuses, WindowRefusesDuringRun(c.message, c.wParam)) << c.what;
        // ControlRefusesDuringRun gets no wParam, so each message has one answer for the controls
        // whatever its parameter.
        EXPECT_EQ(c.controlRefuses, ControlRefusesDuringRun(c.message)) << c.what;
    }
}

} // namespace
