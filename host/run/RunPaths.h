// The spellings of a path that a run needs. Names come from the folder
// search exactly as the file system holds them; a plain Win32 path does not
// always reach them: the system drops a final dot or space from a name,
// takes CON or NUL for devices, and refuses more than MAX_PATH characters.
// The "\\?\" form of a full path reaches every name as it is.
#pragma once

#include <string>

// The full path of a path text, as the system resolves it against the
// current folder; the text itself where the system cannot.
std::wstring FullPathOf(const std::wstring& text);

// True when the system reads the path text as a device ("NUL", "CON",
// "C:\x\NUL", "\\.\COM1"): its full path lies in the device space.
bool NamesDevice(const std::wstring& text);

// The "\\?\" form of a full path ("\\?\UNC\server\share\..." for a share);
// a path already in that form, or a device path ("\\.\"), is kept.
std::wstring SystemForm(const std::wstring& fullPath);

// True when a plain path that ends in the name reaches that very name: it
// ends in no dot or space and names no device.
bool IsPlainName(const std::wstring& name);

// The system's case-blind form of a name: two names with the same key name
// one file wherever the file system ignores case.
std::wstring CaseBlindKey(const std::wstring& name);

// The path with one final backslash.
std::wstring WithFinalBackslash(const std::wstring& folder);

// The folder text as the system reads it: a final run of spaces and dots
// is dropped from its last part ("src  " is "src"), unless that part is
// made of nothing else ("..").
std::wstring AsThePlatformReadsIt(const std::wstring& text);

// The folder text without one pair of double quotes around it, as the
// shell's "copy as path" gives a path ("C:\x" with its quotes); any other
// text as it is.
std::wstring WithoutSurroundingQuotes(const std::wstring& text);
