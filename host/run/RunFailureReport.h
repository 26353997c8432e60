// What went wrong in a run, and the text of the box that tells the user.
// Paths are the files' and folders' exact names, so the texts are UTF-16.
#pragma once

#include "CString.h"

#include <windows.h>

#include <string>
#include <vector>

// Why a file or folder was not handed to a converter at all.
enum SkipReason {
    SKIP_NONE = 0,
    SKIP_NOT_IN_CODE_PAGE, // a converter of code page 932 paths cannot be given the name exactly
    SKIP_NOT_PLAIN,        // the name ends in a dot or space or names a device: a plain path misses it
    SKIP_TOO_LONG,         // the path is too long for a converter of plain code page paths
    SKIP_CASE_TWIN,        // a name that differs only in case came first in the folder
    SKIP_SEARCH_FAILED,    // the folder could not be searched
    SKIP_LINK_LOOP,        // a link leads back to a folder above: not entered
    SKIP_OWN_MIRROR,       // the folder's destination would be a source folder: not entered
    SKIP_NAMES_ALIKE,      // the folder shows another entry by the very same name
    SKIP_DEST_LINK,        // the destination is a symbolic link or a junction
    SKIP_DEST_DEVICE,      // the destination is a device or a pipe
    SKIP_DEST_HARD_LINK,   // the destination shares its data with another name
    SKIP_DEST_FOLDER_LINK, // the destination folder is a link: not entered
    SKIP_COPY_FAILED,      // a file no action matched could not be copied (the system's error)
    SKIP_STEP_FAULTED,     // a step of the file's chain had crashed before: the file is not converted
};

// One failed file or crashed call of a run, or a file or folder that was
// not handed over.
struct RunFailure {
    std::wstring plugin;              // the converter's library file name
    std::wstring source;              // the source file or folder; empty for Init and Finalize
    int result = 0;                   // Conv's negative result, when it returned
    const char* entryPoint = nullptr; // "Init", "Conv" or "Finalize" where it crashed; null when it returned
    DWORD exceptionCode = 0;
    SkipReason skipped = SKIP_NONE;
    DWORD searchError = 0; // the system's error, for SKIP_SEARCH_FAILED and SKIP_COPY_FAILED
    std::wstring reason;   // the plug-in's own reason for result, when it gives one
};

// One ticked converter of a run and how many files it was handed.
struct ConverterTally {
    std::wstring plugin; // the converter's library file name
    int handedFiles = 0;
};

// What else a run tells: how many files no action matched it copied (-1:
// it was not asked to copy them), and how many destinations more than one
// action wrote, each reading the source (the last action's output stands).
struct RunCounts {
    int copiedFiles = -1;
    int overlapped = 0;
};

// How many failures the window's box lists one by one; it counts the rest.
const int kListedFailures = 20;

// The text of the window's box: how many of the files handed over failed,
// how many files and folders could not be handed over, then one line per
// failure, the first kListedFailures of them, and how many more.
// A run the user stopped says so after the failures.
std::wstring RunFailureReport(const std::vector<RunFailure>& failures, int failedFiles, int handedFiles,
                              bool stopped = false, const RunCounts& counts = RunCounts());

// The console's report, made of the same lines: one line per ticked
// converter with the files it was handed, the copied and overlapping
// files, then, when anything failed, the
// lines of how many failed and every failure.
std::wstring RunSummaryReport(const std::vector<ConverterTally>& tallies,
                              const std::vector<RunFailure>& failures, int failedFiles, int handedFiles,
                              bool stopped = false, const RunCounts& counts = RunCounts());

// The line that tells of a run the user stopped, and how many files it had
// handed over.
std::wstring RunStoppedLine(int handedFiles);
