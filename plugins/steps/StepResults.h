// What the step plug-ins' conversions (LineEndSpan.h, Utf8Mark.h) return
// besides TEXT_RUN_READ_FAILED and TEXT_RUN_WRITE_FAILED: their refusals,
// which ConvertStepFile.h passes on as the plug-ins' result codes.
#pragma once

#include "TextConversion.h"

enum StepResult {
    STEP_CONVERTED = TEXT_RUN_OK,
    // BomDll: the text is not UTF-8.
    STEP_NOT_UTF8 = -7,
    // The text is no text for a step: a NUL byte, or a UTF-16 byte-order
    // mark at its start.
    STEP_NOT_TEXT = -9,
};
