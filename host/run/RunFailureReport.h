// What went wrong in a run, and the text of the box that tells the user.
#pragma once

#include "CString.h"

#include <windows.h>

#include <vector>

// One failed file or crashed call of a run.
struct RunFailure {
    CString plugin;                   // the converter's library file name
    CString source;                   // the source file; empty for Init and Finalize
    int result = 0;                   // Conv's negative result, when it returned
    const char* entryPoint = nullptr; // "Init", "Conv" or "Finalize" where it crashed; null when it returned
    DWORD exceptionCode = 0;
};

// One ticked converter of a run and how many files it was handed.
struct ConverterTally {
    CString plugin; // the converter's library file name
    int handedFiles = 0;
};

// How many failures the window's box lists one by one; it counts the rest.
const int kListedFailures = 20;

// The text of the window's box: how many of the files handed over failed,
// then one line per failure, the first kListedFailures of them, and how
// many more.
CString RunFailureReport(const std::vector<RunFailure>& failures, int failedFiles, int handedFiles);

// The console's report, made of the same lines: one line per ticked
// converter with the files it was handed, then, when any call failed, the
// line of how many failed and every failure.
CString RunSummaryReport(const std::vector<ConverterTally>& tallies, const std::vector<RunFailure>& failures,
                         int failedFiles, int handedFiles);
