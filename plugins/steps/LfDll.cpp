// LfDll: a step plug-in that makes every CR LF line end of a text LF and
// leaves every other byte as it is (LineEndSpan.h).
// Its entry points are the skeleton's (PluginExports.cpp).
#include "ConvertStepFile.h"
#include "LineEndTexts.h"
#include "PluginDefinition.h"

namespace {

// "改行コードをLFに変換する" in code page 932, 24 bytes and the NUL.
const char kName[] = "\x89\xFC\x8D\x73\x83\x52\x81\x5B\x83\x68\x82\xF0\x4C\x46\x82\xC9"
                     "\x95\xCF\x8A\xB7\x82\xB7\x82\xE9";

// "改行コードのCR LFをLFに変換します。ほかのバイトはそのままです\r\n"
// "（LFの前にないCRも、最後の行に改行があるかないかも）。\r\n"
// "Shift_JIS、EUC-JP、ISO-2022-JP、UTF-8のテキストに使えます。\r\n"
// in code page 932, and the lines every line-end step ends with: 341 bytes
// and the NUL.
const char kDescription[] = "\x89\xFC\x8D\x73\x83\x52\x81\x5B\x83\x68\x82\xCC\x43\x52\x20\x4C"
                            "\x46\x82\xF0\x4C\x46\x82\xC9\x95\xCF\x8A\xB7\x82\xB5\x82\xDC\x82"
                            "\xB7\x81\x42\x82\xD9\x82\xA9\x82\xCC\x83\x6F\x83\x43\x83\x67\x82"
                            "\xCD\x82\xBB\x82\xCC\x82\xDC\x82\xDC\x82\xC5\x82\xB7\x0D\x0A\x81"
                            "\x69\x4C\x46\x82\xCC\x91\x4F\x82\xC9\x82\xC8\x82\xA2\x43\x52\x82"
                            "\xE0\x81\x41\x8D\xC5\x8C\xE3\x82\xCC\x8D\x73\x82\xC9\x89\xFC\x8D"
                            "\x73\x82\xAA\x82\xA0\x82\xE9\x82\xA9\x82\xC8\x82\xA2\x82\xA9\x82"
                            "\xE0\x81\x6A\x81\x42\x0D\x0A\x53\x68\x69\x66\x74\x5F\x4A\x49\x53"
                            "\x81\x41\x45\x55\x43\x2D\x4A\x50\x81\x41\x49\x53\x4F\x2D\x32\x30"
                            "\x32\x32\x2D\x4A\x50\x81\x41\x55\x54\x46\x2D\x38\x82\xCC\x83\x65"
                            "\x83\x4C\x83\x58\x83\x67\x82\xC9\x8E\x67\x82\xA6\x82\xDC\x82\xB7"
                            "\x81\x42\x0D\x0A" STEP_NOT_TEXT_LINES;

static_assert(sizeof kName == 25 && sizeof kDescription == 342, "the texts");

// The result codes are those of ConvertStepFile.h.
int ConvertToLf(const wchar_t* sourcePath, const wchar_t* destinationPath) {
    return ConvertLineEndsFile(sourcePath, destinationPath, LineEnd::Lf);
}

} // namespace

// Line ends and byte-order marks are the last steps: after every change of
// encoding.
const PluginDefinition kPlugin = DefinePlugin(kName, kDescription, ConvertToLf, PLUGIN_STEP_LAST);
