// What the layout probe (LayoutProbe.cpp) recorded of Varno's dialogs, and
// the helpers of the tests that start Varno with it.
#pragma once

#include "WindowTest.h"

#include <cstdlib>

struct ControlLook {
    int id = 0;
    int parent = 0; // the parent's id; 0 for the dialog itself
    std::string kind;
    bool visible = false;
    RECT rect = {}; // in the dialog's client area
    int need = 0;   // the text's width in the control's font
    int room = 0;   // the width the control has for it
    std::string text;
};

struct WindowLook {
    std::string handle;
    std::string caption;
    std::vector<ControlLook> controls;
};

inline RECT RectField(const std::string& line, const std::string& key) {
    RECT rect = {};
    std::sscanf(Field(line, key).c_str(), "%ld,%ld,%ld,%ld", &rect.left, &rect.top, &rect.right,
                &rect.bottom);
    return rect;
}

inline int IntField(const std::string& line, const std::string& key) {
    return std::atoi(Field(line, key).c_str());
}

// The dialogs in the order the probe first saw them.
inline std::vector<WindowLook> ReadLooks(const CallLog& log) {
    std::vector<WindowLook> looks;
    for (const std::string& line : log.Lines()) {
        std::string event = line.substr(line.find(' ') + 1);
        if (event.compare(0, 7, "window ") == 0) {
            looks.push_back({Field(line, "handle"), Field(line, "caption", true), {}});
        } else if (event.compare(0, 8, "control ") == 0) {
            for (WindowLook& look : looks)
                if (look.handle == Field(line, "window")) {
                    ControlLook control;
                    control.id = IntField(line, "id");
                    control.parent = IntField(line, "parent");
                    control.kind = Field(line, "kind");
                    control.visible = Field(line, "visible") == "1";
                    control.rect = RectField(line, "rect");
                    control.need = IntField(line, "need");
                    control.room = IntField(line, "room");
                    control.text = Field(line, "text", true);
                    look.controls.push_back(control);
                }
        }
    }
    return looks;
}

// A working folder for Varno with the probe and the two plug-ins of the
// program's own, whose names are Japanese.
inline std::string ProbedPluginFolder(const ScratchFolder& folder) {
    std::string plugins = folder / "plugins\\";
    CreateDirectoryA(plugins.c_str(), nullptr);
    CopyFixture("fx_layout_probe.dll", plugins + "fx_layout_probe.dll");
    for (const char* plugin : {"QueltDll.dll", "Utf8Dll.dll"})
        CopyFileA((ProgramFolder() + "..\\bin\\" + plugin).c_str(), (plugins + plugin).c_str(), FALSE);
    return plugins;
}

// Opens a dialog of Varno's (posting the message), waits until the probe
// has measured it, and closes it.
inline void LookAtDialog(const VarnoProcess& varno, const CallLog& log, HWND target, UINT message,
                         WPARAM wParam) {
    size_t before = ReadLooks(log).size();
    PostMessageA(target, message, wParam, 0);
    HWND dialog = varno.WaitForOwnedDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(WaitUntil([&] { return ReadLooks(log).size() > before; }));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
}
