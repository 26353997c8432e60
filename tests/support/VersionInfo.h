// The version resource of a built file, read through the system's version
// functions: its fixed part and the texts of its Japanese Unicode block
// (041104b0), which the ANSI functions hand out in the code page.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class VersionInfo {
public:
    explicit VersionInfo(const std::string& path);

    // False when the file has no version resource.
    bool Read() const { return !m_data.empty(); }
    // Null when it has no fixed part.
    const VS_FIXEDFILEINFO* Fixed() const;
    // The text under the key, or "(missing)".
    std::string Text(const char* key) const;

private:
    std::vector<char> m_data;
};
