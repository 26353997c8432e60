// The built QueltDll.dll, loaded by its full path for the length of a test.
#pragma once

#include "PluginLibrary.h"

class QueltLibrary : public PluginLibrary {
public:
    QueltLibrary() : PluginLibrary("QueltDll.dll") {}

    // Full path of build/bin/QueltDll.dll.
    static std::string Path() { return PathOf("QueltDll.dll"); }
};
