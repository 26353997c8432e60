// Utf8Dll's entry points: a converter plug-in that turns code page 932
// (Shift_JIS) text into UTF-8 without a byte-order mark.
#include "ConvertToUtf8File.h"
#include "PluginInterface.h"
#include "WidePath.h"

#include <cstring>
#include <type_traits>

namespace {

// "Shift_JISをUTF-8に変換する" in code page 932, 26 bytes and the NUL.
const char kName[] = "\x53\x68\x69\x66\x74\x5F\x4A\x49\x53\x82\xF0\x55\x54\x46\x2D\x38"
                     "\x82\xC9\x95\xCF\x8A\xB7\x82\xB7\x82\xE9";

// "Shift_JIS（コードページ932）のテキストを\r\n"
// "UTF-8（BOMなし）に変換します。改行などはそのままです。\r\n"
// "Shift_JISとして正しくないバイト（２バイト目のない\r\n"
// "先行バイト、割り当てのない文字コード）があるファイルは\r\n"
// "変換せず、結果コード-7を返します。変換先は元のまま残し、\r\n"
// "この変換で作ったファイルは削除します。\r\n"
// "すでにUTF-8のファイルも、日本語を含むものはたいてい\r\n"
// "こうなります。ASCIIだけのファイルは同じ内容になります。"
// in code page 932, 411 bytes and the NUL.
const char kDescription[] = "\x53\x68\x69\x66\x74\x5F\x4A\x49\x53\x81\x69\x83\x52\x81\x5B\x83"
                            "\x68\x83\x79\x81\x5B\x83\x57\x39\x33\x32\x81\x6A\x82\xCC\x83\x65"
                            "\x83\x4C\x83\x58\x83\x67\x82\xF0\x0D\x0A\x55\x54\x46\x2D\x38\x81"
                            "\x69\x42\x4F\x4D\x82\xC8\x82\xB5\x81\x6A\x82\xC9\x95\xCF\x8A\xB7"
                            "\x82\xB5\x82\xDC\x82\xB7\x81\x42\x89\xFC\x8D\x73\x82\xC8\x82\xC7"
                            "\x82\xCD\x82\xBB\x82\xCC\x82\xDC\x82\xDC\x82\xC5\x82\xB7\x81\x42"
                            "\x0D\x0A\x53\x68\x69\x66\x74\x5F\x4A\x49\x53\x82\xC6\x82\xB5\x82"
                            "\xC4\x90\xB3\x82\xB5\x82\xAD\x82\xC8\x82\xA2\x83\x6F\x83\x43\x83"
                            "\x67\x81\x69\x82\x51\x83\x6F\x83\x43\x83\x67\x96\xDA\x82\xCC\x82"
                            "\xC8\x82\xA2\x0D\x0A\x90\xE6\x8D\x73\x83\x6F\x83\x43\x83\x67\x81"
                            "\x41\x8A\x84\x82\xE8\x93\x96\x82\xC4\x82\xCC\x82\xC8\x82\xA2\x95"
                            "\xB6\x8E\x9A\x83\x52\x81\x5B\x83\x68\x81\x6A\x82\xAA\x82\xA0\x82"
                            "\xE9\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCD\x0D\x0A\x95\xCF\x8A"
                            "\xB7\x82\xB9\x82\xB8\x81\x41\x8C\x8B\x89\xCA\x83\x52\x81\x5B\x83"
                            "\x68\x2D\x37\x82\xF0\x95\xD4\x82\xB5\x82\xDC\x82\xB7\x81\x42\x95"
                            "\xCF\x8A\xB7\x90\xE6\x82\xCD\x8C\xB3\x82\xCC\x82\xDC\x82\xDC\x8E"
                            "\x63\x82\xB5\x81\x41\x0D\x0A\x82\xB1\x82\xCC\x95\xCF\x8A\xB7\x82"
                            "\xC5\x8D\xEC\x82\xC1\x82\xBD\x83\x74\x83\x40\x83\x43\x83\x8B\x82"
                            "\xCD\x8D\xED\x8F\x9C\x82\xB5\x82\xDC\x82\xB7\x81\x42\x0D\x0A\x82"
                            "\xB7\x82\xC5\x82\xC9\x55\x54\x46\x2D\x38\x82\xCC\x83\x74\x83\x40"
                            "\x83\x43\x83\x8B\x82\xE0\x81\x41\x93\xFA\x96\x7B\x8C\xEA\x82\xF0"
                            "\x8A\xDC\x82\xDE\x82\xE0\x82\xCC\x82\xCD\x82\xBD\x82\xA2\x82\xC4"
                            "\x82\xA2\x0D\x0A\x82\xB1\x82\xA4\x82\xC8\x82\xE8\x82\xDC\x82\xB7"
                            "\x81\x42\x41\x53\x43\x49\x49\x82\xBE\x82\xAF\x82\xCC\x83\x74\x83"
                            "\x40\x83\x43\x83\x8B\x82\xCD\x93\xAF\x82\xB6\x93\xE0\x97\x65\x82"
                            "\xC9\x82\xC8\x82\xE8\x82\xDC\x82\xB7\x81\x42";

static_assert(sizeof kName == 27 && sizeof kName <= PLUGIN_NAME_SIZE, "name block");
static_assert(sizeof kDescription == 412 && sizeof kDescription <= PLUGIN_DESC_SIZE, "description block");

} // namespace

extern "C" {

// Writes exactly the two texts with their NULs, and nothing beyond them.
int __cdecl Utf8DllInfo(char* name, char* description) {
    if (description != nullptr)
        std::memcpy(description, kDescription, sizeof kDescription);
    if (name != nullptr)
        std::memcpy(name, kName, sizeof kName);
    return 0;
}

// The result codes are those of ConvertToUtf8File. The paths go on in
// UTF-16, converted strictly (WidePath).
int __cdecl Utf8Conv(HWND /*owner*/, char* sourcePath, char* destinationPath, int /*context*/) {
    WidePath source(sourcePath), destination(destinationPath);
    return ConvertToUtf8File(source.Get(), destination.Get());
}

// Conv for the files' exact names in UTF-16 (exported by name as
// VarnoConvW); the same results.
int __cdecl Utf8ConvW(HWND /*owner*/, const wchar_t* sourcePath, const wchar_t* destinationPath,
                      int /*context*/) {
    return ConvertToUtf8File(sourcePath, destinationPath);
}

} // extern "C"

static_assert(std::is_same<decltype(&Utf8Conv), ConvProc>::value &&
                  std::is_same<decltype(&Utf8ConvW), ConvWProc>::value,
              "the entry points have the contract's types");
