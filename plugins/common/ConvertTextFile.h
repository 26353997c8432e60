// Runs a TextConversion from one file into another, with the safety every
// text converter plug-in gives. Paths are UTF-16 (also in the "\\?\"
// form); the files are opened as FileOpening.h says: the source without
// denying others anything, the destination with no other writer while it
// is written.
//
// The destination never holds a part of a conversion: a destination that
// this call creates receives the text as it is converted and is removed
// again when the conversion fails; an existing one receives the text only
// once all of it has been converted (it waits in memory or in a scratch
// file until then, Staging.h), and keeps its attributes and permissions.
// A destination that is a link, a device, a pipe or a file with other
// names is refused (FileOpening.h).
//
// A fault on the conversion's second thread (an access violation, say)
// ends that thread's work and the conversion, as a failure would, and then
// is raised on the calling thread once the files are closed: the call ends
// in that exception, which the host reports as the plug-in's crash.
//
// Results, the plug-ins' own codes:
//    0  converted
//   -1  the source cannot be opened: the destination is not opened,
//       created or changed
//   -2  the destination cannot be opened for writing, or is a way to
//       another file: an existing one is left as it was, and nothing is
//       written through it
//   -3  source and destination are one file: neither is changed
//   -4  reading the source failed midway
//   -5  writing failed (no room on the disk, say)
//   -6  not enough memory for the conversion's buffers: the destination is
//       not opened, created or changed
//   any other negative code: the conversion's own refusal
// After -4, -5 and a refusal, a destination this call created is removed
// and an existing one is left as it was (the room for its new contents is
// taken before its old ones are overwritten), unless writing over its old
// contents failed all the same (a failing disk, say).
#pragma once

#include "FileOpening.h"
#include "TextConversion.h"

#include <cstddef>

enum ConvertTextFileResult {
    TEXT_FILE_CONVERTED = 0,
    TEXT_FILE_SOURCE_NOT_OPENED = OPEN_SOURCE_FAILED,           // -1
    TEXT_FILE_DESTINATION_NOT_OPENED = OPEN_DESTINATION_FAILED, // -2
    TEXT_FILE_SAME_FILE = OPEN_SAME_FILE,                       // -3
    TEXT_FILE_READ_FAILED = TEXT_RUN_READ_FAILED,               // -4
    TEXT_FILE_WRITE_FAILED = TEXT_RUN_WRITE_FAILED,             // -5
    TEXT_FILE_NO_MEMORY = -6,
};

// readSize: the most read at once; a smaller file is read in one read of
// its own size. readFacts: how the facts of the open files are read (a
// test's stand-in may fail where the platform does not).
int ConvertTextFile(const wchar_t* sourcePath, const wchar_t* destinationPath, TextConversion& conversion,
                    std::size_t readSize, FileFactsReader readFacts = ReadFileFacts);
