// The decoders of the encodings AutoUtf8Dll recognises, each a small
// state machine over pieces of bytes that may end anywhere, even inside a
// character or an escape sequence: the bytes of a character begun at the
// end of one piece wait in the decoder for the rest.
//
// A decoder hands each character to a sink (DecoderSinks.h), which either
// writes its UTF-8 bytes or scores it; the decoding is the same code for
// both, compiled for each sink, with no call per byte through a pointer.
// A NUL byte is no text outside UTF-16: there it stops the decoding as a
// byte that is no character does.
//
//   FeedDecoder(decoder, in, end, sink)  false at the first byte that is
//                                        no character of the encoding
//   decoder.Finished()                   false while a character is begun
//                                        and not ended
#pragma once

#include "Cp932Table.h"
#include "JisCodes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// What a decoder's DecodeOne returns besides the count of bytes it used.
const int kNeedMoreBytes = 0;
const int kNotACharacter = -1;

// The first bytes of a character whose other bytes are in the next piece.
struct PendingBytes {
    unsigned char bytes[4];
    std::size_t count = 0;
};

class Utf8Decoder {
public:
    static constexpr std::size_t kLongest = 4;
    static constexpr bool kNulIsText = false;

    void Reset() { pending.count = 0; }
    bool Finished() const { return pending.count == 0; }

    template <class Sink>
    std::size_t PlainRun(const unsigned char* in, const unsigned char* end, Sink& sink) {
        return *in < 0x80 ? sink.AsciiRun(in, end) : 0;
    }

    // Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
    template <class Sink> int DecodeOne(const unsigned char* in, const unsigned char* end, Sink& sink) {
        const unsigned first = in[0];
        if (first < 0x80) {
            sink.Ascii(in, 1);
            return 1;
        }
        // The three bytes of most Japanese characters, at once.
        if (first >= 0xE1 && first != 0xED && first <= 0xEF && end - in >= 3 && (in[1] & 0xC0) == 0x80 &&
            (in[2] & 0xC0) == 0x80) {
            sink.Utf8(in, 3, (first & 0x0F) << 12 | (in[1] & 0x3Fu) << 6 | (in[2] & 0x3Fu));
            return 3;
        }
        std::size_t length;
        std::uint32_t point;
        unsigned low = 0x80, high = 0xBF; // of the second byte
        if (first >= 0xC2 && first <= 0xDF) {
            length = 2;
            point = first & 0x1F;
        } else if (first >= 0xE0 && first <= 0xEF) {
            length = 3;
            point = first & 0x0F;
            low = first == 0xE0 ? 0xA0 : 0x80;
            high = first == 0xED ? 0x9F : 0xBF;
        } else if (first >= 0xF0 && first <= 0xF4) {
            length = 4;
            point = first & 0x07;
            low = first == 0xF0 ? 0x90 : 0x80;
            high = first == 0xF4 ? 0x8F : 0xBF;
        } else {
            return kNotACharacter;
        }
        for (std::size_t i = 1; i < length; ++i) {
            if (in + i == end)
                return kNeedMoreBytes;
            if (in[i] < low || in[i] > high)
                return kNotACharacter;
            low = 0x80;
            high = 0xBF;
            point = point << 6 | (in[i] & 0x3F);
        }
        sink.Utf8(in, length, point);
        return static_cast<int>(length);
    }

    PendingBytes pending;
};

// UTF-16 after its byte-order mark; a lone surrogate or a NUL character is
// no text.
template <bool kBigEndian> class Utf16Decoder {
public:
    static constexpr std::size_t kLongest = 4;
    static constexpr bool kNulIsText = true; // its bytes, not the character U+0000

    void Reset() { pending.count = 0; }
    bool Finished() const { return pending.count == 0; }

    template <class Sink> std::size_t PlainRun(const unsigned char*, const unsigned char*, Sink&) {
        return 0;
    }

    template <class Sink> int DecodeOne(const unsigned char* in, const unsigned char* end, Sink& sink) {
        if (end - in < 2)
            return kNeedMoreBytes;
        const std::uint32_t unit = Unit(in);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (end - in < 4)
                return kNeedMoreBytes;
            const std::uint32_t low = Unit(in + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return kNotACharacter;
            sink.CodePoint(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            return 4;
        }
        if ((unit >= 0xDC00 && unit <= 0xDFFF) || unit == 0)
            return kNotACharacter;
        sink.CodePoint(unit);
        return 2;
    }

    PendingBytes pending;

private:
    static std::uint32_t Unit(const unsigned char* in) {
        return kBigEndian ? static_cast<std::uint32_t>(in[0] << 8 | in[1])
                          : static_cast<std::uint32_t>(in[1] << 8 | in[0]);
    }
};

// Code page 932 through the system's table.
class Cp932Decoder {
public:
    static constexpr std::size_t kLongest = 2;
    static constexpr bool kNulIsText = false;

    Cp932Decoder(const Cp932Table& table, bool asciiIsItself)
        : m_table(table), m_asciiIsItself(asciiIsItself) {}
    void Reset() { pending.count = 0; }
    bool Finished() const { return pending.count == 0; }

    template <class Sink>
    std::size_t PlainRun(const unsigned char* in, const unsigned char* end, Sink& sink) {
        return m_asciiIsItself && *in < 0x80 ? sink.AsciiRun(in, end) : 0;
    }

    template <class Sink> int DecodeOne(const unsigned char* in, const unsigned char* end, Sink& sink) {
        Cp932Table::Entry entry = m_table.Single(in[0]);
        int used = 1;
        if (entry == Cp932Table::kLeadByte) {
            if (end - in < 2)
                return kNeedMoreBytes;
            entry = m_table.Pair(in[0], in[1]);
            used = 2;
        }
        if (entry == 0)
            return kNotACharacter;
        sink.Entry(entry);
        return used;
    }

    PendingBytes pending;

private:
    const Cp932Table& m_table;
    const bool m_asciiIsItself;
};

inline bool IsEucByte(unsigned byte) {
    return byte >= 0xA1 && byte <= 0xFE;
}

// EUC-JP: JIS X 0208 in pairs of 0xA1..0xFE, half-width katakana behind
// 0x8E, JIS X 0212 behind 0x8F (JisCodes.h).
class EucJpDecoder {
public:
    static constexpr std::size_t kLongest = 3;
    static constexpr bool kNulIsText = false;

    explicit EucJpDecoder(const Cp932Table& table) : m_table(table) {}
    void Reset() { pending.count = 0; }
    bool Finished() const { return pending.count == 0; }

    template <class Sink>
    std::size_t PlainRun(const unsigned char* in, const unsigned char* end, Sink& sink) {
        return *in < 0x80 ? sink.AsciiRun(in, end) : 0;
    }

    template <class Sink> int DecodeOne(const unsigned char* in, const unsigned char* end, Sink& sink) {
        const unsigned first = in[0];
        if (first < 0x80) {
            sink.Ascii(in, 1);
            return 1;
        }
        if (first == 0x8E) {
            if (end - in < 2)
                return kNeedMoreBytes;
            if (in[1] < 0xA1 || in[1] > 0xDF)
                return kNotACharacter;
            return Put(m_table.Single(in[1]), 2, sink);
        }
        if (first == 0x8F) {
            for (int i = 1; i < 3; ++i) {
                if (in + i == end)
                    return kNeedMoreBytes;
                if (!IsEucByte(in[i]))
                    return kNotACharacter;
            }
            const std::uint32_t point = Jis0212CodePoint(in[1] - 0xA0u, in[2] - 0xA0u);
            if (point == 0)
                return kNotACharacter;
            sink.CodePoint(point);
            return 3;
        }
        if (!IsEucByte(first))
            return kNotACharacter;
        if (end - in < 2)
            return kNeedMoreBytes;
        if (!IsEucByte(in[1]))
            return kNotACharacter;
        return Put(Jis0208Entry(m_table, first - 0xA0u, in[1] - 0xA0u), 2, sink);
    }

    PendingBytes pending;

private:
    template <class Sink> static int Put(Cp932Table::Entry entry, int used, Sink& sink) {
        if (entry == 0)
            return kNotACharacter;
        sink.Entry(entry);
        return used;
    }

    const Cp932Table& m_table;
};

// ISO-2022-JP with the escapes of its extensions: ESC ( B ASCII, ESC ( J
// JIS X 0201 Roman, ESC ( I JIS X 0201 katakana, ESC $ @ and ESC $ B JIS
// X 0208, ESC $ ( D JIS X 0212; SO and SI shift into katakana and back.
// Bytes from 0x80 up are no part of it. Controls and the space stand for
// themselves in every set, which lasts across line ends.
//
// After ESC ( J, 0x5C and 0x7E stay the backslash and the tilde: mail and
// files in this encoding use ESC ( J for the same text as ESC ( B, the
// system's code page 932 (whose single bytes are the same JIS X 0201
// Roman) reads these bytes so, and a text's escapes and paths keep working.
class Iso2022JpDecoder {
public:
    static constexpr std::size_t kLongest = 4;
    static constexpr bool kNulIsText = false;

    explicit Iso2022JpDecoder(const Cp932Table& table) : m_table(table) {}
    void Reset() {
        pending.count = 0;
        m_set = Set::Ascii;
        m_shiftedOut = false;
    }
    bool Finished() const { return pending.count == 0; }
    // The character set and shift as a number, and back (nothing pending):
    // what a text's conversion carries from one span to the next. ESC ( B
    // and ESC ( J read alike, and have one number, kAsciiState (not
    // shifted out).
    static constexpr unsigned kAsciiState = 0;
    unsigned State() const {
        const Set set = m_set == Set::Roman ? Set::Ascii : m_set;
        return static_cast<unsigned>(set) | (m_shiftedOut ? kShiftedOutState : 0);
    }
    void SetState(unsigned state) {
        pending.count = 0;
        m_set = static_cast<Set>(state & ~kShiftedOutState);
        m_shiftedOut = (state & kShiftedOutState) != 0;
    }
    // True where the bytes below 0x80 but NUL, ESC, SO and SI stand for
    // themselves (after ESC ( B or ESC ( J, not shifted out).
    bool ReadsAscii() const { return !m_shiftedOut && (m_set == Set::Ascii || m_set == Set::Roman); }
    // True where two bytes 0x21..0x7E make a character of JIS X 0208.
    bool ReadsJis0208() const { return !m_shiftedOut && m_set == Set::Jis0208; }

    template <class Sink>
    std::size_t PlainRun(const unsigned char* in, const unsigned char* end, Sink& sink) {
        if (m_shiftedOut || (m_set != Set::Ascii && m_set != Set::Roman))
            return 0;
        const unsigned char* at = in;
        while (at < end && *at < 0x80 && *at != 0 && *at != kEscape && *at != kShiftOut && *at != kShiftIn)
            ++at;
        sink.Ascii(in, static_cast<std::size_t>(at - in));
        return static_cast<std::size_t>(at - in);
    }

    template <class Sink> int DecodeOne(const unsigned char* in, const unsigned char* end, Sink& sink) {
        const unsigned first = in[0];
        if (first >= 0x80)
            return kNotACharacter;
        if (first == kEscape)
            return Escape(in, end);
        if (first == kShiftOut || first == kShiftIn) {
            m_shiftedOut = first == kShiftOut;
            return 1;
        }
        if (first <= 0x20 || first == 0x7F) {
            sink.Ascii(in, 1);
            return 1;
        }
        if (m_shiftedOut || m_set == Set::Kana) {
            Cp932Table::Entry entry =
                first <= 0x5F ? m_table.Single(static_cast<unsigned char>(first + 0x80)) : 0;
            if (entry == 0)
                return kNotACharacter;
            sink.Entry(entry);
            return 1;
        }
        if (m_set == Set::Ascii || m_set == Set::Roman) {
            sink.Ascii(in, 1);
            return 1;
        }
        if (end - in < 2)
            return kNeedMoreBytes;
        const unsigned second = in[1];
        if (second < 0x21 || second > 0x7E)
            return kNotACharacter;
        if (m_set == Set::Jis0208) {
            Cp932Table::Entry entry = Jis0208Entry(m_table, first - 0x20, second - 0x20);
            if (entry == 0)
                return kNotACharacter;
            sink.Entry(entry);
        } else {
            const std::uint32_t point = Jis0212CodePoint(first - 0x20, second - 0x20);
            if (point == 0)
                return kNotACharacter;
            sink.CodePoint(point);
        }
        return 2;
    }

    PendingBytes pending;

private:
    enum class Set { Ascii, Roman, Kana, Jis0208, Jis0212 };
    static_assert(static_cast<unsigned>(Set::Ascii) == kAsciiState, "ASCII is the state numbered 0");
    static constexpr unsigned kShiftedOutState = 8;
    static constexpr unsigned char kEscape = 0x1B, kShiftOut = 0x0E, kShiftIn = 0x0F;

    int Escape(const unsigned char* in, const unsigned char* end) {
        if (end - in < 3)
            return (end - in == 2 && in[1] != '(' && in[1] != '$') ? kNotACharacter : kNeedMoreBytes;
        if (in[1] == '(') {
            switch (in[2]) {
            case 'B':
                m_set = Set::Ascii;
                return 3;
            case 'J':
                m_set = Set::Roman;
                return 3;
            case 'I':
                m_set = Set::Kana;
                return 3;
            default:
                return kNotACharacter;
            }
        }
        if (in[1] != '$')
            return kNotACharacter;
        if (in[2] == '@' || in[2] == 'B') {
            m_set = Set::Jis0208;
            return 3;
        }
        if (in[2] != '(')
            return kNotACharacter;
        if (end - in < 4)
            return kNeedMoreBytes;
        if (in[3] != 'D')
            return kNotACharacter;
        m_set = Set::Jis0212;
        return 4;
    }

    const Cp932Table& m_table;
    Set m_set = Set::Ascii;
    bool m_shiftedOut = false;
};

// Decodes [in, end) on from what the decoder holds; false at the first
// byte that is no character (the sink has had the characters before it).
template <class Decoder, class Sink>
bool FeedDecoder(Decoder& decoder, const unsigned char* in, const unsigned char* end, Sink& sink) {
    PendingBytes& pending = decoder.pending;
    if (pending.count != 0 && in < end) {
        // The character begun before, completed from the new bytes.
        unsigned char sequence[Decoder::kLongest];
        std::memcpy(sequence, pending.bytes, pending.count);
        const std::size_t taken =
            std::min(Decoder::kLongest - pending.count, static_cast<std::size_t>(end - in));
        std::memcpy(sequence + pending.count, in, taken);
        const int used = decoder.DecodeOne(sequence, sequence + pending.count + taken, sink);
        if (used == kNotACharacter)
            return false;
        if (used == kNeedMoreBytes) {
            std::memcpy(pending.bytes + pending.count, in, taken);
            pending.count += taken;
            return true;
        }
        in += static_cast<std::size_t>(used) - pending.count;
        pending.count = 0;
    }
    while (in < end) {
        in += decoder.PlainRun(in, end, sink);
        if (in == end)
            break;
        if (!Decoder::kNulIsText && *in == 0)
            return false;
        const int used = decoder.DecodeOne(in, end, sink);
        if (used == kNotACharacter)
            return false;
        if (used == kNeedMoreBytes) {
            pending.count = static_cast<std::size_t>(end - in);
            std::memcpy(pending.bytes, in, pending.count);
            break;
        }
        in += used;
    }
    return true;
}
