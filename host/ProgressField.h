// A progress field whose text changes for every file of a run. The static
// control paints itself at once when its text is set, which for thousands
// of small files would cost more than the files; so the text is stored as
// the window's own, which every reader sees at once (another program, the
// painting), and painted only when Show is called. SetText may be called on any thread
// (the run's); Show is called on the window's thread.
#pragma once

#include <windows.h>

#include <atomic>

class ProgressField {
public:
    void Attach(HWND field) { m_hWnd = field; }
    void SetText(const wchar_t* text);
    // Has the field painted anew when its text changed since the last time.
    void Show();

private:
    HWND m_hWnd = nullptr;
    std::atomic<bool> m_changed{false};
};
