// Removing a destination file that a plug-in was still creating when the
// system ended VarnoCmd (its console was closed): cut short under its final
// name it would pass for converted. The plug-in holds the file open and
// lets nobody delete it while it lives, so another process of the same
// program waits for VarnoCmd's end and removes the file then, through a
// handle and only if it is still the very file (another program may have
// made a new one of that name meanwhile). The same for the run's scratch
// folder, which goes with all that is in it.
#pragma once

#include <string>
#include <vector>

// Starts one remover of the files and folders at the paths; false when it
// cannot.
bool RemoveWhenThisProgramEnds(const std::vector<std::wstring>& paths);

// Whether the command line's words (after the program's name) are those of
// a remover; and, when they are, the remover's work: its exit code is 0
// when the file is gone.
bool IsRemoverCommand(const std::vector<std::wstring>& words);
int RunRemover(const std::vector<std::wstring>& words);
