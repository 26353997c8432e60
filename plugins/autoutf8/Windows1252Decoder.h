// The reading of a text in Windows' Western code page 1252 (Latin-1 with
// its signs in 0x80..0x9F), which AutoUtf8Dll never converts to: it stands
// for every 8-bit encoding it does not know. When that reading is about
// as likely as the best Japanese one, the file is refused rather than
// guessed. Every byte but NUL is a character.
#pragma once

#include "TextDecoders.h"

#include <cstdint>

class Windows1252Decoder {
public:
    static constexpr std::size_t kLongest = 1;
    static constexpr bool kNulIsText = false;

    void Reset() { pending.count = 0; }
    bool Finished() const { return true; }

    template <class Sink>
    std::size_t PlainRun(const unsigned char* in, const unsigned char* end, Sink& sink) {
        return *in < 0x80 ? sink.AsciiRun(in, end) : 0;
    }

    template <class Sink> int DecodeOne(const unsigned char* in, const unsigned char*, Sink& sink) {
        // 0x80..0x9F; the five bytes the code page leaves free stay C1 controls.
        static const std::uint16_t kHigh[32] = {
            0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
            0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
        const unsigned byte = in[0];
        if (byte == 0)
            return kNotACharacter;
        if (byte < 0x80) {
            sink.Ascii(in, 1);
            return 1;
        }
        sink.CodePoint(byte < 0xA0 ? kHigh[byte - 0x80] : byte);
        return 1;
    }

    PendingBytes pending;
};
