/*
 * Holds at most one GDI font per object: creating a font or moving one in deletes the font already
 * held, and the moved-from object is left holding none.
 */
#include "CFont.h"

CFont& CFont::operator=(CFont&& other) noexcept {
    if (this != &other) {
        DeleteObject();
        m_hFont = other.m_hFont;
        other.m_hFont = nullptr;
    }
    return *this;
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* description) {
    DeleteObject();
    m_hFont = ::CreateFontIndirectW(description);
    return m_hFont != nullptr;
}

BOOL CFont::DeleteObject() {
    if (m_hFont == nullptr)
        return FALSE;
    ::DeleteObject(m_hFont);
    m_hFont = nullptr;
    return TRUE;
}
