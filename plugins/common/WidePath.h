// An ANSI path (code page 932, as Conv receives it) in UTF-16, for the wide
// file functions. The conversion is strict: a byte sequence that the code
// page does not define names no file, rather than one the system would
// guess at.
#pragma once

#include <memory>

class WidePath {
public:
    explicit WidePath(const char* ansiPath);

    // Null when the path is null, not valid in the ANSI code page, or there
    // was no memory for it: the file functions then refuse it as no file.
    const wchar_t* Get() const { return m_path.get(); }

private:
    std::unique_ptr<wchar_t[]> m_path;
};
