// The console program's command line: its words, split by the platform's
// rules, and what they ask for. The line is read in UTF-16, so a folder
// keeps its exact name: the ANSI command line holds best-fit spellings.
#pragma once

#include "CString.h"

#include <string>
#include <vector>

// Splits a command line into words: blanks separate them, double quotes
// group them, and backslashes escape a double quote as the C runtime has
// it (2n backslashes before a quote give n and the quote groups; 2n + 1
// give n and a quote), except that an odd run of backslashes before the
// quote that closes a quoted word at its end is kept as typed, so that
// "C:\folder\" stays a folder.
std::vector<std::wstring> SplitCommandLine(const wchar_t* line);

// One converter named with /A: its library's file name and its patterns.
struct ConverterChoice {
    std::wstring library;
    std::wstring patterns;
};

struct ConsoleOptions {
    bool help = false;
    bool listConverters = false;
    bool dryRun = false;
    bool includeSubfolders = false;
    bool chainActions = false; // /C
    bool copyRest = false;     // /R
    std::wstring source;
    std::wstring dest;
    std::wstring pluginFolder; // empty: the current folder
    std::vector<ConverterChoice> choices;
};

// Reads the words after the program's name. False, with a message (a
// format of the string table filled in), when they are not a valid command.
bool ParseCommandLine(const std::vector<std::wstring>& words, ConsoleOptions* options, std::wstring* error);
