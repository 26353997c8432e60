// The entry points of every plug-in that comes with Varno, made from its
// PluginDefinition. Its export definition (Plugin.def.in) gives them the
// plug-in's own names and the contract's ordinals.
#include "PluginDefinition.h"
#include "WidePath.h"

#include <cstring>
#include <type_traits>

extern "C" {

// Writes exactly the two texts with their NULs, the description first, and
// nothing beyond them.
int __cdecl PluginDllInfo(char* name, char* description) {
    if (description != nullptr)
        std::memcpy(description, kPlugin.description, kPlugin.descriptionSize);
    if (name != nullptr)
        std::memcpy(name, kPlugin.name, kPlugin.nameSize);
    return 0;
}

// The paths go on in UTF-16, converted strictly (WidePath): one that is not
// valid code page 932 names no file.
int __cdecl PluginConv(HWND /*owner*/, char* sourcePath, char* destinationPath, int /*context*/) {
    WidePath source(sourcePath), destination(destinationPath);
    return kPlugin.convert(source.Get(), destination.Get());
}

// Conv for the files' exact names in UTF-16 (exported by name as
// VarnoConvW); the same results.
int __cdecl PluginConvW(HWND /*owner*/, const wchar_t* sourcePath, const wchar_t* destinationPath,
                        int /*context*/) {
    return kPlugin.convert(sourcePath, destinationPath);
}

// Init and Finalize of a plug-in that exports them (ordinals 3 and 4):
// whatever the caller pushes, the caller removes, so one cdecl function
// serves both.
int __cdecl PluginInitFinalize() {
    return 0;
}

// Exported by name as VarnoStep.
int __cdecl PluginStep() {
    return kPlugin.step;
}

// Exported by name as VarnoResultText: the reason the plug-in gives for a
// result, whole or not at all.
int __cdecl PluginResultText(int result, char* text, int size) {
    for (std::size_t i = 0; i < kPlugin.resultTextCount; ++i) {
        const PluginResultReason& entry = kPlugin.resultTexts[i];
        if (entry.result != result)
            continue;
        const std::size_t length = std::strlen(entry.text);
        if (text == nullptr || size <= 0 || length >= static_cast<std::size_t>(size))
            return 0;
        std::memcpy(text, entry.text, length + 1);
        return static_cast<int>(length);
    }
    return 0;
}

} // extern "C"

static_assert(std::is_same<decltype(&PluginDllInfo), DllInfoProc>::value &&
                  std::is_same<decltype(&PluginConv), ConvProc>::value &&
                  std::is_same<decltype(&PluginConvW), ConvWProc>::value &&
                  std::is_same<decltype(&PluginStep), StepProc>::value &&
                  std::is_same<decltype(&PluginResultText), ResultTextProc>::value,
              "the entry points have the contract's types");
