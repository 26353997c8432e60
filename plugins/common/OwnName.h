// Whether an open file is the file that its path names itself, and not one
// that the last part of the path leads to elsewhere: through a symbolic
// link (under Wine a Unix one, which opens as the file it leads to and
// shows neither a reparse point nor a link count), also one to another name
// in the same folder. The system's name of the open file, with every link
// followed, must be the system's name of its folder and the name the path
// ends in. Links among the folders above are not looked at: the folder a
// user picks may well lie behind one.
#pragma once

#include <windows.h>

// path: as the file was opened (UTF-16, also in the "\\?\" form). False
// also when either name cannot be had: a file that cannot be placed is not
// written.
bool OpenedUnderItsOwnName(HANDLE file, const wchar_t* path);
