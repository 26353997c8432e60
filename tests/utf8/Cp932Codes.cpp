// The Windows half of the differential check against GNU iconv
// (differential.sh is the other): what Utf8Dll makes of every code of code
// page 932, and of a whole file through the real Utf8Dll.dll.
//
//   Cp932Codes codes                    one line per code: "XX" for every
//                                       single byte, "XXYY" for every pair
//                                       of a lead byte 0x81..0x9F or
//                                       0xE0..0xFC and a trail byte
//                                       0x40..0x7E or 0x80..0xFC; then its
//                                       UTF-8 bytes in hex, or "-" where it
//                                       is refused. Each code is converted
//                                       alone, in memory, by the DLL's
//                                       conversion core with the system's
//                                       table: through files it would take
//                                       half a minute.
//   Cp932Codes convert DLL SOURCE DEST  Conv of the DLL once; prints its result
#include "Cp932ToUtf8.h"
#include "EntryPoint.h"
#include "MemoryStreams.h"
#include "PlatformCp932Table.h"
#include "PluginInterface.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int Conv(ConvProc conv, std::string source, std::string destination) {
    source.resize(source.size() + MAX_PATH + 1);
    destination.resize(destination.size() + MAX_PATH + 1);
    return conv(nullptr, &source[0], &destination[0], 0);
}

int ConvertFile(const char* dllPath, const char* source, const char* destination) {
    ConvProc conv = EntryPoint<ConvProc>(LoadLibraryA(dllPath), PLUGIN_ORDINAL_CONV);
    if (conv == nullptr) {
        std::fprintf(stderr, "no Conv in %s\n", dllPath);
        return 1;
    }
    std::printf("%d\n", Conv(conv, source, destination));
    return 0;
}

// Converts one code and prints its line.
void PrintCode(Cp932ToUtf8& converter, const std::string& code) {
    for (unsigned char byte : code)
        std::printf("%02X", byte);
    TextReader reader(code);
    TextWriter writer;
    if (converter.Run(reader, writer) != CP932_TO_UTF8_OK) {
        std::printf(" -\n");
        return;
    }
    std::printf(" ");
    for (unsigned char byte : writer.m_text)
        std::printf("%02x", byte);
    std::printf("\n");
}

bool IsLeadByte(unsigned byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
bool IsTrailByte(unsigned byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

int PrintCodes() {
    const Cp932Table* table = PlatformCp932Table();
    if (table == nullptr) {
        std::fprintf(stderr, "the system has no code page 932\n");
        return 1;
    }
    Cp932ToUtf8 converter(*table, 2);
    for (unsigned byte = 0; byte < 256; ++byte)
        PrintCode(converter, std::string(1, static_cast<char>(byte)));
    for (unsigned lead = 0; lead < 256; ++lead) {
        if (!IsLeadByte(lead))
            continue;
        for (unsigned trail = 0; trail < 256; ++trail) {
            if (IsTrailByte(trail))
                PrintCode(converter, std::string{static_cast<char>(lead), static_cast<char>(trail)});
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "codes" && argc == 2)
        return PrintCodes();
    if (mode == "convert" && argc == 5)
        return ConvertFile(argv[2], argv[3], argv[4]);
    std::fprintf(stderr, "usage: Cp932Codes codes | convert DLL SOURCE DEST\n");
    return 2;
}
