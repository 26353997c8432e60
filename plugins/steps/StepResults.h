// The result codes of the step plug-ins (LfDll, CrlfDll, BomDll), which
// change a text's line ends or byte-order mark and nothing else. Their
// conversions run through ConvertTextFile.h, with the safety it describes:
//
//    0  converted
//   -1  the source cannot be opened: the destination is not opened,
//       created or changed
//   -2  the destination cannot be opened for writing: an existing one is
//       left as it was
//   -3  source and destination are one file: neither is changed
//   -4  reading the source failed midway
//   -5  writing failed (no room on the disk, say)
//   -6  not enough memory for the buffers: nothing is opened
//   -7  (BomDll) the source is not UTF-8: an overlong form, a surrogate, a
//       byte that begins no character, a character cut short (also at the
//       end), or above U+10FFFF
//   -9  the source is no text for a step: it holds a NUL byte, or begins
//       with a UTF-16 byte-order mark
// After -4, -5, -7 and -9 a destination this call created is removed and
// an existing one is left as it was.
#pragma once

#include "ConvertTextFile.h"

enum StepResult {
    STEP_CONVERTED = TEXT_FILE_CONVERTED,
    STEP_SOURCE_NOT_OPENED = TEXT_FILE_SOURCE_NOT_OPENED,           // -1
    STEP_DESTINATION_NOT_OPENED = TEXT_FILE_DESTINATION_NOT_OPENED, // -2
    STEP_SAME_FILE = TEXT_FILE_SAME_FILE,                           // -3
    STEP_READ_FAILED = TEXT_FILE_READ_FAILED,                       // -4
    STEP_WRITE_FAILED = TEXT_FILE_WRITE_FAILED,                     // -5
    STEP_NO_MEMORY = TEXT_FILE_NO_MEMORY,                           // -6
    STEP_NOT_UTF8 = -7,
    STEP_NOT_TEXT = -9,
};
