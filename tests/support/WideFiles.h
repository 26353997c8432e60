// Files under names of any kind, for the tests of the wide entry points:
// UTF-16 paths, also in the "\\?\" form and longer than MAX_PATH, with
// names that code page 932 cannot hold and that the ANSI helpers of
// TestFiles.h therefore cannot reach.
#pragma once

#include "TestFiles.h"

#include <string>
#include <vector>

// A full path in the "\\?\" form, which the system takes as it is: no
// length limit, no trailing dots or spaces dropped, no device names.
std::wstring Extended(const std::wstring& fullPath);

void WriteFileBytes(const std::wstring& path, const std::string& bytes);
// The whole file; an empty string when it cannot be read.
std::string ReadFileBytes(const std::wstring& path);
bool FileExists(const std::wstring& path);
// The names in a folder (no "." or ".."; its path may end in a
// backslash), sorted.
std::vector<std::wstring> NamesIn(const std::wstring& folder);

// A ScratchFolder whose contents may have names of any kind: they are
// removed through the wide functions when the object goes.
class WideScratchFolder {
public:
    WideScratchFolder();
    ~WideScratchFolder();
    WideScratchFolder(const WideScratchFolder&) = delete;
    WideScratchFolder& operator=(const WideScratchFolder&) = delete;

    // The folder's full path with a final backslash, or that path + name.
    const std::wstring& Path() const { return m_path; }
    std::wstring operator/(const std::wstring& name) const { return m_path + name; }
    // The same folder, for the ANSI helpers.
    const ScratchFolder& Ansi() const { return m_folder; }

private:
    ScratchFolder m_folder;
    std::wstring m_path;
};
