// What a converter needs to know of an open file: which file it is (its
// index on its volume), its attributes, its size and how many names (hard
// links) it has.
//
// Read through the system's per-handle queries: the usual
// GetFileInformationByHandle also looks up the volume, which under Wine
// costs about half a millisecond for every new handle, more than the whole
// conversion of a small file. The volume is looked up only when two
// indices are equal.
#pragma once

#include <windows.h>

struct FileFacts {
    ULONGLONG index = 0;
    DWORD attributes = 0;
    ULONGLONG size = 0;
    DWORD links = 0;
};

// False when the handle gives no such facts (a device, say).
bool ReadFileFacts(HANDLE file, FileFacts* facts);

// How the facts of an open file are read: ReadFileFacts, or a test's stand-in.
typedef bool (*FileFactsReader)(HANDLE file, FileFacts* facts);

// True when the two open handles name one file on one volume.
bool IsSameFile(HANDLE a, const FileFacts& aFacts, HANDLE b, const FileFacts& bFacts);
