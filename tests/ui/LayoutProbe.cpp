// Fixture plug-in that measures Varno's dialogs from inside Varno's
// process, where the controls' fonts can be used (another process cannot
// use them under Wine). It appends to the file named by VARNO_FIXTURE_LOG
// (see FixtureLog.h), texts in UTF-8:
//
//   process  once the main window runs its message loop: dpi=<the main
//            window's dots per inch> aware=<1 when the process draws at the
//            screen's resolution> comctl6=<1 when the common controls in
//            use are version 6, from their side-by-side assembly>
//            menu=<the system menu's last item>
//   rowfont  then: face=<the face name of the action rows' font>
//   window   for each dialog of the thread, once, when it first shows:
//            handle=<n> client=<width,height> caption=<text>
//   control  then one line per control of it (of its children, the action
//            group's rows too): window=<the dialog's handle> id=<n>
//            parent=<id of the parent, 0 for the dialog> kind=static|push|
//            check|group|combo|icon|other visible=0|1 rect=<left,top,right,bottom
//            in the dialog's client area> need=<width of the text in the
//            control's font> room=<width the control has for its text>
//            text=<text>
//
// The room is the client width, less what the control draws beside its
// text: a push button's frame, a check box's box and the gap after it (as
// the common controls draw them), a group box's indent before its caption.
#include "../../host/plugin/PluginInterface.h"
#include "../fixtures/FixtureLog.h"

#include <cstdarg>
#include <set>
#include <string>

namespace {

HMODULE g_module;
const UINT_PTR kLookTimer = 1;
std::set<HWND> g_measured;

void Record(const char* format, ...) {
    va_list args;
    va_start(args, format);
    RecordEventV(g_module, format, args);
    va_end(args);
}

std::string Utf8(const std::wstring& text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr);
    std::string bytes(size > 0 ? size : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], size, nullptr,
                            nullptr);
    return bytes;
}

std::wstring TextOf(HWND hwnd) {
    wchar_t text[1024] = L"";
    GetWindowTextW(hwnd, text, 1024);
    return text;
}

// The class name without the version a side-by-side class may carry.
std::wstring ClassOf(HWND hwnd) {
    wchar_t name[256] = L"";
    GetClassNameW(hwnd, name, 256);
    std::wstring text = name;
    size_t bang = text.rfind(L'!');
    return bang == std::wstring::npos ? text : text.substr(bang + 1);
}

int Dpi(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(hwnd, dc);
    return dpi;
}

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM found) {
    if (ClassOf(hwnd) == L"#32770" && IsWindowVisible(hwnd) && GetWindow(hwnd, GW_OWNER) == nullptr) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND MainWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Version 6 of the common controls lives in an assembly of its own
// (WinSxS\<architecture>_microsoft.windows.common-controls_<key>_6.0...);
// the one in the system folder is version 5.
bool UsesCommonControls6() {
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(GetModuleHandleW(L"comctl32.dll"), path, MAX_PATH);
    CharLowerW(path);
    std::wstring text = path;
    return text.find(L"microsoft.windows.common-controls_") != std::wstring::npos &&
           text.find(L"_6.0.") != std::wstring::npos;
}

void RecordProcess(HWND main) {
    wchar_t lastItem[256] = L"";
    HMENU menu = GetSystemMenu(main, FALSE);
    int items = menu ? GetMenuItemCount(menu) : 0;
    if (items > 0)
        GetMenuStringW(menu, items - 1, lastItem, 256, MF_BYPOSITION);
    Record("process dpi=%d aware=%d comctl6=%d menu=%s", Dpi(main), IsProcessDPIAware() ? 1 : 0,
           UsesCommonControls6() ? 1 : 0, Utf8(lastItem).c_str());

    HWND firstRow = GetDlgItem(GetDlgItem(main, 1008), 3000);
    LOGFONTW font = {};
    if (firstRow)
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(firstRow, WM_GETFONT, 0, 0)), sizeof font, &font);
    Record("rowfont face=%s", Utf8(font.lfFaceName).c_str());
}

// The text's width in the control's own font, and the room the control has for it.
void Measure(HWND control, const std::wstring& kind, const std::wstring& text, int* need, int* room) {
    RECT client;
    GetClientRect(control, &client);
    int dpi = Dpi(control);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    int zeroWidth = 0;
    GetCharWidth32W(dc, L'0', L'0', &zeroWidth);
    SelectObject(dc, old);
    ReleaseDC(control, dc);

    *need = size.cx;
    *room = client.right;
    if (kind == L"push")
        *room -= 2 * MulDiv(3, dpi, 96);
    else if (kind == L"check")
        *room -= 12 * dpi / 96 + 1 + zeroWidth / 2;
    else if (kind == L"group")
        *room -= 2 * MulDiv(7, dpi, 96);
}

std::wstring KindOf(HWND control) {
    std::wstring name = ClassOf(control);
    LONG style = GetWindowLongW(control, GWL_STYLE);
    if (name == L"Static")
        return (style & SS_TYPEMASK) == SS_ICON ? L"icon" : L"static";
    if (name == L"ComboBox")
        return L"combo";
    if (name != L"Button")
        return L"other";
    switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        return L"push";
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return L"check";
    case BS_GROUPBOX:
        return L"group";
    default:
        return L"other";
    }
}

struct DialogLook {
    HWND dialog;
};

BOOL CALLBACK RecordControl(HWND control, LPARAM parameter) {
    HWND dialog = reinterpret_cast<const DialogLook*>(parameter)->dialog;
    HWND parent = GetParent(control);
    // A combo box's own edit field and list belong to it.
    if (parent != dialog && ClassOf(parent) == L"ComboBox")
        return TRUE;
    std::wstring kind = KindOf(control);
    bool hasText = kind == L"static" || kind == L"push" || kind == L"check" || kind == L"group";
    std::wstring text = hasText ? TextOf(control) : std::wstring();
    int need = 0;
    int room = 0;
    Measure(control, kind, text, &need, &room);
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    Record(
        "control window=%lu id=%d parent=%d kind=%s visible=%d rect=%ld,%ld,%ld,%ld need=%d room=%d text=%s",
        static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(dialog)), GetDlgCtrlID(control),
        parent == dialog ? 0 : GetDlgCtrlID(parent), Utf8(kind).c_str(), IsWindowVisible(control) ? 1 : 0,
        rect.left, rect.top, rect.right, rect.bottom, need, room, Utf8(text).c_str());
    return TRUE;
}

BOOL CALLBACK RecordNewDialog(HWND hwnd, LPARAM) {
    if (ClassOf(hwnd) != L"#32770" || !IsWindowVisible(hwnd) || !g_measured.insert(hwnd).second)
        return TRUE;
    RECT client;
    GetClientRect(hwnd, &client);
    Record("window handle=%lu client=%ld,%ld caption=%s",
           static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hwnd)), client.right, client.bottom,
           Utf8(TextOf(hwnd)).c_str());
    DialogLook look = {hwnd};
    EnumChildWindows(hwnd, RecordControl, reinterpret_cast<LPARAM>(&look));
    return TRUE;
}

// Timer messages reach this window in every modal loop of the thread: the
// main window's, the about box's, the information dialog's.
LRESULT CALLBACK ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kLookTimer) {
        HWND main = MainWindow();
        if (main && g_measured.empty())
            RecordProcess(main);
        if (main)
            EnumThreadWindows(GetCurrentThreadId(), RecordNewDialog, 0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void LookWhileRunning() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = ProbeProc;
    windowClass.hInstance = g_module;
    windowClass.lpszClassName = L"VarnoLayoutProbe";
    RegisterClassW(&windowClass);
    HWND probe =
        CreateWindowW(L"VarnoLayoutProbe", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, g_module, nullptr);
    if (probe)
        SetTimer(probe, kLookTimer, 100, nullptr);
}

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID) {
    g_module = instance;
    return TRUE;
}

int __cdecl ProbeDllInfo(char* name, char* description) {
    LookWhileRunning();
    lstrcpyA(name, "layout probe");
    lstrcpyA(description, "measures the dialogs");
    return 0;
}

} // extern "C"
