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
    DWORD searchError = 0; // the system's error, for SKIP_SEARCH_FAILED
    std::wstring reason;   // the plug-in's own reason for result, when it gives one
};

// One ticked converter of a run and how many files it was handed.
struct ConverterTally {
    std::wstring plugin; // the converter's library file name
    int handedFiles = 0;
};

// How many failures the window's box lists one by one; it counts the rest.
const int kListedFailures = 20;

// The text of the window's box: how many of the files handed over failed,
// how many files and folders could not be handed over, then one line per
// failure, the first kListedFailures of them, and how many more.
// A run the user stopped says so after the failures.
std::wstring RunFailureReport(const std::vector<RunFailure>& failures, int failedFiles, int handedFiles,
                              bool stopped = false);

// The console's report, made of the same lines: one line per ticked
// converter with the files it was handed, then, when anything failed, the
// lines of how many failed and every failure.
std::wstring RunSummaryReport(const std::vector<ConverterTally>& tallies,
                              const std::vector<RunFailure>& failures, int failedFiles, int handedFiles,
                              bool stopped = false);

// The line that tells of a run the user stopped, and how many files it had
// handed over.
std::wstring RunStoppedLine(int handedFiles);
