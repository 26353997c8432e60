/*
 * Sorts window messages during a run: what the main window refuses, what the controls the run
 * reads refuse, and what counts as a request to close.
 */
#include "RunGuard.h"

#include "InputMessages.h"
#include "resource.h"

bool WindowRefusesDuringRun(UINT message, WPARAM wParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_CLOSE:
    case WM_VSCROLL:
    case WM_HSCROLL:
        return true;
    case WM_SYSCOMMAND: {
        // The platform keeps the four lowest bits of a command id for itself.
        UINT command = static_cast<UINT>(wParam) & 0xFFF0;
        // The about command is compared after the same masking, so any of its low-bit forms is
        // refused.
        return command == SC_CLOSE || command == IDM_ABOUTBOX;
    }
    default:
        // Anything else is refused only when it is keyboard or mouse input.
        return IsInputMessage(message);
    }
}

bool IsCloseRequest(UINT message, WPARAM wParam) {
    switch (message) {
    case WM_CLOSE:
        return true;
    case WM_SYSCOMMAND:
        return (static_cast<UINT>(wParam) & 0xFFF0) == SC_CLOSE;
    case WM_COMMAND:
        // Only a click notification of the Cancel id counts as closing; other notifications of
        // that id do not.
        return LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED;
    default:
        return false;
    }
}

bool ControlRefusesDuringRun(UINT message) {
    switch (message) {
    case BM_CLICK:
    case BM_SETCHECK:
    case BM_SETSTATE:
    case WM_SETTEXT:
    case CB_SETCURSEL:
    case CB_SELECTSTRING:
    case CB_SHOWDROPDOWN:
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_DELETESTRING:
    case CB_RESETCONTENT:
    case EM_REPLACESEL:
    case EM_UNDO:
    case WM_UNDO:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
        return true;
    default:
        return IsInputMessage(message);
    }
}
