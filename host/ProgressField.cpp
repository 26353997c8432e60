#include "ProgressField.h"

#include <algorithm>
#include <cstring>

namespace {
const wchar_t kSelf[] = L"VarnoProgressField";
}

ProgressField::~ProgressField() { Detach(); }

void ProgressField::Attach(HWND field) {
    if (field == nullptr || m_hWnd != nullptr)
        return;
    m_hWnd = field;
    ::SetPropW(field, kSelf, this);
    // A Unicode procedure, so that the field keeps its text exactly.
    m_originalProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ProgressField::FieldProc)));
}

void ProgressField::Detach() {
    if (m_hWnd == nullptr)
        return;
    ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_originalProc));
    ::RemovePropW(m_hWnd, kSelf);
    m_hWnd = nullptr;
}

void ProgressField::SetText(const wchar_t* text) {
    if (m_hWnd == nullptr)
        return;
    std::lock_guard<std::mutex> lock(m_textLock);
    m_text = text;
    m_pending = true;
}

// The text is handed over outside the lock: the control paints meanwhile.
void ProgressField::Show() {
    if (m_hWnd == nullptr)
        return;
    std::wstring text;
    {
        std::lock_guard<std::mutex> lock(m_textLock);
        if (!m_pending)
            return;
        m_pending = false;
        text = m_text;
    }
    ::CallWindowProcW(m_originalProc, m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT CALLBACK ProgressField::FieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<ProgressField*>(::GetPropW(hwnd, kSelf));
    if (self == nullptr)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    return self->OnMessage(message, wParam, lParam);
}

LRESULT ProgressField::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = m_hWnd;
    WNDPROC original = m_originalProc;
    std::unique_lock<std::mutex> lock(m_textLock);
    switch (message) {
    case WM_GETTEXT:
        if (m_pending) {
            if (wParam == 0)
                return 0;
            size_t length = std::min(m_text.size(), static_cast<size_t>(wParam) - 1);
            wchar_t* buffer = reinterpret_cast<wchar_t*>(lParam);
            std::memcpy(buffer, m_text.data(), length * sizeof(wchar_t));
            buffer[length] = L'\0';
            return static_cast<LRESULT>(length);
        }
        break;
    case WM_GETTEXTLENGTH:
        if (m_pending)
            return static_cast<LRESULT>(m_text.size());
        break;
    case WM_SETTEXT:
        m_pending = false; // a text set by anyone else is the newest
        break;
    case WM_NCDESTROY:
        Detach();
        break;
    }
    lock.unlock();
    return ::CallWindowProcW(original, hwnd, message, wParam, lParam);
}
