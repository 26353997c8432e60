// The text that lists the converters of a table: for each, "・" and its
// library's file name on one line, then its description as the plug-in
// wrote it, then a line of ten hyphens. The information dialog shows it;
// the console prints it with each converter's action name after its file
// name.
#pragma once

#include "CString.h"
#include "ConverterTable.h"

CString ConverterInfoText(const ConverterTable& converters, bool withActionNames = false);
