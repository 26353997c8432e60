// The text that lists the converters of a table: for each, "・" and its
// library's file name on one line, then its description as the plug-in
// wrote it, then a line of ten hyphens. The information dialog shows it;
// the console prints it with each converter's action name after its file
// name. The plug-ins' texts are read as code page 932, the contract's, and
// the file names are the exact ones the search found.
#pragma once

#include "ConverterTable.h"

#include <string>

std::wstring ConverterInfoText(const ConverterTable& converters, bool withActionNames = false);
