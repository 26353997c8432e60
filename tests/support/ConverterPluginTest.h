// What QueltDll and Utf8Dll do alike through their shared file layer, run
// on each real DLL: every file under its exact name through VarnoConvW,
// one writer per destination, and ANSI paths that are not code page 932.
// ConverterPluginTest.cpp holds the tests; each test program adds that file
// and instantiates them for its own plug-in:
//
//   INSTANTIATE_TEST_SUITE_P(QueltDll, ConverterPluginTest,
//                            testing::Values(ConverterPlugin{"QueltDll.dll", source, converted}));
#pragma once

#include "PluginLibrary.h"
#include "WideFiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct ConverterPlugin {
    const char* fileName;  // in build/bin
    const char* source;    // a text the plug-in changes
    const char* converted; // what it makes of it
};

inline void PrintTo(const ConverterPlugin& plugin, std::ostream* out) {
    *out << plugin.fileName;
}

class ConverterPluginTest : public testing::TestWithParam<ConverterPlugin> {
protected:
    void SetUp() override { ASSERT_NE(nullptr, plugin.Module()); }

    PluginLibrary plugin{GetParam().fileName};
    WideScratchFolder folder;
};

// What every text converter that comes with Varno exports: DllInfo and
// Conv at ordinals 1 and 2, VarnoConvW and VarnoStep at 5 and 6 (a name
// without an ordinal of its own would have taken 3, Init's), under the
// names given, no Init or Finalize, the export directory's name, and the
// rank VarnoStep returns.
void ExpectConverterExports(PluginLibrary& plugin, const char* infoName, const char* convName,
                            const char* directoryName, int step);

// DllInfo writes exactly the two texts (code page 932) with their NULs and
// nothing beyond them.
void ExpectDllInfoTexts(PluginLibrary& plugin, std::string name, std::string description);
