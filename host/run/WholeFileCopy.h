// Copies a file byte for byte with its time stamps and attributes, whole or
// not at all: a failure (a full disk, a file in use) leaves an existing
// destination as it was and no part of a file behind.
//
// A destination that does not exist yet is created (never opened: nothing is
// written through a name someone else has just put there) and written in
// place, removed through its handle when the copy fails, as the converters
// do. Over an existing file the copy is written under a scratch name on the
// destination's volume and renamed into its place only once it is complete.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class WholeFileCopy {
public:
    // Paths in the "\\?\" form. temp must not exist and must lie on the
    // destination's volume; it is gone when Copy returns. destIsNew says
    // that no file of that name was there a moment ago; when one is there
    // all the same, the copy goes through temp. Gives 0, or the system's
    // error code of the step that failed.
    DWORD Copy(const std::wstring& source, const std::wstring& temp, const std::wstring& dest, bool destIsNew);
    // Only into a new file: ERROR_FILE_EXISTS, with nothing written, where
    // the name is taken (also by a link, whose target then stays as it is).
    DWORD CopyNew(const std::wstring& source, const std::wstring& dest) {
        return Copy(source, std::wstring(), dest, true);
    }

private:
    DWORD Fill(HANDLE from, HANDLE to, const FILE_BASIC_INFO& info);

    // One buffer for every file of a run.
    std::vector<char> m_buffer;
};
