// The process's current working folder, however long, without a final
// backslash except at a drive root, exactly as the system holds it.
#pragma once

#include <string>

std::wstring CurrentFolder();
