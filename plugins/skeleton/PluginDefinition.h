// What a plug-in that comes with Varno gives the skeleton they all share:
// its two texts, its conversion of one file and its place in a chain. The
// skeleton makes the entry points from it (PluginExports.cpp), and
// VarnoPlugin.cmake the export definition that names them and the version
// resource. Each plug-in defines kPlugin once:
//
//   const PluginDefinition kPlugin = DefinePlugin(kName, kDescription, ConvertMyFile, PLUGIN_STEP_DEFAULT);
#pragma once

#include "PluginInterface.h"

#include <cstddef>

// The reason for one of the plug-in's negative results, in code page 932,
// as VarnoResultText gives it.
struct PluginResultReason {
    int result;
    const char* text; // NUL-terminated, shorter than PLUGIN_RESULT_TEXT_SIZE
};

// Converts one file into another and returns the plug-in's result code.
// The paths are UTF-16, also in the "\\?\" form; a null one names no file.
typedef int (*FileConversion)(const wchar_t* sourcePath, const wchar_t* destinationPath);

struct PluginDefinition {
    const char* name;            // code page 932, the check box's caption
    std::size_t nameSize;        // its NUL included
    const char* description;     // code page 932, lines separated by CR LF
    std::size_t descriptionSize; // its NUL included
    FileConversion convert;
    int step; // what VarnoStep returns
    const PluginResultReason* resultTexts = nullptr; // the reasons VarnoResultText gives
    std::size_t resultTextCount = 0;
};

// The texts are string literals: their sizes count the NUL, and must fit
// DllInfo's buffers.
template <std::size_t kNameSize, std::size_t kDescriptionSize>
constexpr PluginDefinition DefinePlugin(const char (&name)[kNameSize],
                                        const char (&description)[kDescriptionSize], FileConversion convert,
                                        int step) {
    static_assert(kNameSize <= PLUGIN_NAME_SIZE, "the name fits DllInfo's buffer");
    static_assert(kDescriptionSize <= PLUGIN_DESC_SIZE, "the description fits DllInfo's buffer");
    return PluginDefinition{name, kNameSize, description, kDescriptionSize, convert, step};
}

// The same, for a plug-in that gives the reasons for some of its results.
template <std::size_t kNameSize, std::size_t kDescriptionSize, std::size_t kResultTextCount>
constexpr PluginDefinition DefinePlugin(const char (&name)[kNameSize],
                                        const char (&description)[kDescriptionSize], FileConversion convert,
                                        int step, const PluginResultReason (&resultTexts)[kResultTextCount]) {
    static_assert(kNameSize <= PLUGIN_NAME_SIZE, "the name fits DllInfo's buffer");
    static_assert(kDescriptionSize <= PLUGIN_DESC_SIZE, "the description fits DllInfo's buffer");
    return PluginDefinition{name, kNameSize, description, kDescriptionSize, convert, step, resultTexts,
                            kResultTextCount};
}

// Defined by the plug-in.
extern const PluginDefinition kPlugin;
