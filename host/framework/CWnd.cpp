/*
 * Wraps a window handle, destroying only a window that CreateChild made and that still exists;
 * text reads size their buffers from the length the window reports.
 */
#include "CWnd.h"

CWnd::~CWnd() {
    if (m_bOwnsWindow && m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

void CWnd::Attach(HWND hwnd) {
    if (m_hWnd == nullptr)
        m_hWnd = hwnd;
}

void CWnd::GetWindowText(CString& text) const {
    int length = ::GetWindowTextLengthA(m_hWnd);
    // A buffer of length bytes plus the terminator; ReleaseBuffer keeps only what was copied, so a
    // failed read leaves empty text.
    int copied = ::GetWindowTextA(m_hWnd, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer(copied > 0 ? copied : 0);
}

std::wstring CWnd::GetWindowTextW() const {
    int length = ::GetWindowTextLengthW(m_hWnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    int copied = ::GetWindowTextW(m_hWnd, &text[0], length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

BOOL CWnd::CreateChild(const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect,
                       HWND parent, UINT id) {
    assert(m_hWnd == nullptr);
    m_hWnd = ::CreateWindowExW(
        0, className, text, style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
        parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    // Only a successful creation makes the wrapper own the window.
    m_bOwnsWindow = m_hWnd != nullptr;
    return m_bOwnsWindow;
}
