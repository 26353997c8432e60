/*
 * Implements CString on a std::string of code page bytes. Substrings clamp their bounds instead of
 * failing. Searches step over whole characters with Mbcs, so a trail byte never matches. Text
 * written through GetBuffer gets its final length only from the ReleaseBuffer that follows.
 */
#include "CString.h"

#include "Mbcs.h"
#include "StringResource.h"

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Pins value into 0..high, with max applied last: Clamp(9, 5) gives 5, Clamp(-3, 5) gives 0.
int Clamp(int value, int high) { return std::max(0, std::min(value, high)); }

} // namespace

CString CString::Left(int count) const { return CString(m_text.c_str(), Clamp(count, GetLength())); }

CString CString::Right(int count) const {
    int n = Clamp(count, GetLength());
    return CString(m_text.c_str() + GetLength() - n, n);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    int start = Clamp(first, GetLength());
    // The count is clamped to what remains after start, so Mid(3, 10) of "abcde" gives "de" and
    // never reads past the end.
    return CString(m_text.c_str() + start, Clamp(count, GetLength() - start));
}

int CString::Find(char ch) const {
    const char* begin = m_text.c_str();
    // Only a single-byte character equal to ch counts; a lead byte equal to ch is stepped over
    // together with its trail byte.
    for (const char* p = begin; *p != '\0'; p += Mbcs::CharLength(p))
        if (*p == ch && Mbcs::CharLength(p) == 1)
            return static_cast<int>(p - begin);
    return -1;
}

int CString::ReverseFind(char ch) const {
    const char* begin = m_text.c_str();
    int found = -1;
    for (const char* p = begin; *p != '\0'; p += Mbcs::CharLength(p))
        if (*p == ch && Mbcs::CharLength(p) == 1)
            found = static_cast<int>(p - begin);
    return found;
}

// True only when the last character is a single-byte ch; a trail byte equal to ch at the end does
// not count.
bool CString::EndsWithChar(char ch) const { return !IsEmpty() && ReverseFind(ch) == GetLength() - 1; }

int CString::CompareNoCase(const char* other) const { return Mbcs::CompareNoCase(m_text.c_str(), other); }

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list count;
    va_copy(count, args);
    // The length is measured on a copy of the arguments, because args can be walked only once; a
    // format error gives an empty text.
    int length = std::vsnprintf(nullptr, 0, format, count);
    va_end(count);
    if (length < 0) {
        m_text.clear();
    } else {
        m_text.assign(static_cast<size_t>(length), '\0');
        // The size counts the NUL that vsnprintf writes, which lands in the string's own
        // terminator.
        std::vsnprintf(&m_text[0], static_cast<size_t>(length) + 1, format, args);
    }
    va_end(args);
}

bool CString::LoadString(unsigned id) {
    // The table's own wide text and its exact length, converted once:
    // LoadStringA cannot tell a text that filled its buffer from one it
    // cut, least of all where a double-byte character did not fit at the
    // end.
    const wchar_t* text = nullptr;
    int length = 0;
    m_text.clear();
    if (!FindStringResource(id, &text, &length))
        return false;
    // Measured first, then converted; a result of 0 fails and leaves the text empty as cleared
    // above, as does an empty table entry.
    int size = ::WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return false;
    m_text.assign(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, length, &m_text[0], size, nullptr, nullptr);
    return true;
}

char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength())
        m_text.resize(static_cast<size_t>(minLength));
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength) {
    size_t length = newLength < 0 ? std::strlen(m_text.c_str()) : static_cast<size_t>(newLength);
    m_text.resize(std::min(length, m_text.size()));
}

CString operator+(const CString& a, const CString& b) { return CString(a) += b; }
CString operator+(const CString& a, const char* b) { return CString(a) += b; }
CString operator+(const char* a, const CString& b) { return CString(a) += b; }
CString operator+(const CString& a, char ch) { return CString(a) += ch; }
