// Stopping a run from the console: Ctrl+C, Ctrl+Break and closing the
// console window ask the run to stop after the file being converted, as the
// window's close box does. A second Ctrl+C or Ctrl+Break while it stops
// ends the program at once, with one line that names the file that may be
// incomplete. A closed console gives the program a few seconds: a file the
// run was creating and has not finished by then is removed once the
// program has ended. The system calls the handler on a thread of its own.
#pragma once

#include <string>

namespace ConsoleStop {

// The exit code of a run that the user stopped.
const int kExitStopped = 4;

// Registers the handler, once, while the program starts (before main):
// until then a Ctrl+C would end the program at once, as if it had
// succeeded. The line of a second request goes to the handle of standard
// error.
void Install();
// Whether the user has asked to stop.
bool Requested();
// The destination file being written, for the line of a second request,
// and whether the call creates it; empty between two files.
void SetFileInWork(const std::wstring& path, bool isNew);
// The run's scratch folder while it exists, else empty: a program ended
// before its run is over has it removed once it has ended.
void SetScratchFolder(const std::wstring& path);
// The run has ended and its report is written: a console that is being
// closed may go now.
void RunEnded();

} // namespace ConsoleStop
