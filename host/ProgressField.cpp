#include "ProgressField.h"

void ProgressField::SetText(const wchar_t* text) {
    if (m_hWnd == nullptr)
        return;
    // The default handling stores the text; the control's own would paint it.
    ::DefWindowProcW(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    m_changed = true;
}

void ProgressField::Show() {
    if (m_hWnd == nullptr)
        return;
    if (!m_changed.exchange(false))
        return;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}
