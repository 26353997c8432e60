// The Windows half of AutoUtf8Dll's differential check against GNU iconv
// (differential.sh is the other): what its decoders make of every code of
// EUC-JP and of ISO-2022-JP, each alone, in memory, with the system's code
// page 932 (the file layer and the recognition play no part; the mixed
// texts of differential.sh go through the real DLL).
//
//   AutoUtf8Codes euc-jp       one line per code: "8EXX" for 0x8E and every
//                              byte 0xA1..0xDF, "XXYY" for every pair of
//                              0xA1..0xFE, "8FXXYY" for 0x8F and every such
//                              pair; then its UTF-8 bytes in hex, or "-"
//   AutoUtf8Codes iso-2022-jp  the same for "B:XXYY" (ESC $ B and a pair of
//                              0x21..0x7E), "D:XXYY" (ESC $ ( D),
//                              "I:XX" (ESC ( I and 0x21..0x7E) and "J:XX"
//                              (ESC ( J and 0x21..0x7E)
#include "DecoderSinks.h"
#include "PlatformJapaneseTables.h"
#include "TextDecoders.h"

#include <cstdio>
#include <string>

namespace {

template <class Decoder>
void PrintCode(Decoder& decoder, const std::string& label, const std::string& bytes) {
    unsigned char out[64];
    OutputSink sink(out);
    decoder.Reset();
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const bool good = FeedDecoder(decoder, in, in + bytes.size(), sink) && decoder.Finished();
    std::printf("%s ", label.c_str());
    if (!good || sink.End() == out) {
        std::printf("-\n");
        return;
    }
    for (const unsigned char* at = out; at < sink.End(); ++at)
        std::printf("%02x", *at);
    std::printf("\n");
}

std::string Hex(unsigned byte) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

void PrintEucJp(const JapaneseTables& tables) {
    EucJpDecoder decoder(tables.Cp932());
    for (unsigned kana = 0xA1; kana <= 0xDF; ++kana)
        PrintCode(decoder, "8E" + Hex(kana), std::string{'\x8E', static_cast<char>(kana)});
    for (unsigned first = 0xA1; first <= 0xFE; ++first) {
        for (unsigned second = 0xA1; second <= 0xFE; ++second)
            PrintCode(decoder, Hex(first) + Hex(second),
                      std::string{static_cast<char>(first), static_cast<char>(second)});
    }
    for (unsigned first = 0xA1; first <= 0xFE; ++first) {
        for (unsigned second = 0xA1; second <= 0xFE; ++second)
            PrintCode(decoder, "8F" + Hex(first) + Hex(second),
                      std::string{'\x8F', static_cast<char>(first), static_cast<char>(second)});
    }
}

void PrintIso2022Jp(const JapaneseTables& tables) {
    Iso2022JpDecoder decoder(tables.Cp932());
    static const struct {
        const char* label;
        const char* escape;
    } pairSets[] = {{"B:", "\x1B$B"}, {"D:", "\x1B$(D"}};
    for (const auto& set : pairSets) {
        for (unsigned first = 0x21; first <= 0x7E; ++first) {
            for (unsigned second = 0x21; second <= 0x7E; ++second)
                PrintCode(decoder, set.label + Hex(first) + Hex(second),
                          set.escape + std::string{static_cast<char>(first), static_cast<char>(second)});
        }
    }
    static const struct {
        const char* label;
        const char* escape;
    } byteSets[] = {{"I:", "\x1B(I"}, {"J:", "\x1B(J"}};
    for (const auto& set : byteSets) {
        for (unsigned byte = 0x21; byte <= 0x7E; ++byte)
            PrintCode(decoder, set.label + Hex(byte), set.escape + std::string(1, static_cast<char>(byte)));
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 2 ? argv[1] : "";
    PlatformTable state;
    const JapaneseTables* tables = PlatformJapaneseTables(&state);
    if (tables == nullptr) {
        std::fprintf(stderr, "the system has no code page 932\n");
        return 1;
    }
    if (mode == "euc-jp")
        PrintEucJp(*tables);
    else if (mode == "iso-2022-jp")
        PrintIso2022Jp(*tables);
    else {
        std::fprintf(stderr, "usage: AutoUtf8Codes euc-jp | iso-2022-jp\n");
        return 2;
    }
    return 0;
}
