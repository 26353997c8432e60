// Copies a file byte for byte with its time stamps and attributes, whole or
// not at all: the copy is written under a scratch name on the destination's
// volume and put in the destination's place only once it is complete, so
// that a failure (a full disk, a file in use) leaves an existing destination
// as it was and no part of a file behind.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class WholeFileCopy {
public:
    // Paths in the "\\?\" form. temp must not exist and must lie on the
    // destination's volume; it is gone when Copy returns. Gives 0, or the
    // system's error code of the step that failed.
    DWORD Copy(const std::wstring& source, const std::wstring& temp, const std::wstring& dest);

private:
    DWORD CopyInto(HANDLE from, const std::wstring& temp, const BY_HANDLE_FILE_INFORMATION& info);

    // One buffer for every file of a run.
    std::vector<char> m_buffer;
};
