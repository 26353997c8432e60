// Which folder a path really names: its volume and file index, the same for
// every spelling of the path (case, short names, "." and "..", links).
// Where the file system gives no index, or the folder cannot be opened, the
// full paths as the platform spells them out stand in.
#pragma once

#include <windows.h>

#include <string>

struct FolderIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    bool known = false; // volume and index were read
    std::wstring path;  // the path as given

    // The identity of the file or folder at path; its index is unknown when
    // it cannot be opened or the file system gives none.
    static FolderIdentity Of(const std::wstring& path);

    // With both indices known, whether they are one; otherwise whether the
    // two normalised full paths are one (a missing folder has no index, but
    // its path still tells where it would be).
    bool SameAs(const FolderIdentity& other) const;

    // Reads the volume and index of an open folder: the platform's query,
    // or a test's stand-in for a file system that gives none.
    typedef BOOL(WINAPI* InfoReader)(HANDLE file, BY_HANDLE_FILE_INFORMATION* info);
    static InfoReader s_readInfo;
};
