// EUC-JP and ISO-2022-JP decoded the two ways AutoUtf8Dll has, for the
// tests and the fuzz target that hold the span loops (EucJpDecoding.h,
// Iso2022JpDecoding.h) against the decoders of one character at a time
// (TextDecoders.h): each says the verdict, how far it went and the bytes
// written.
#pragma once

#include "AutoToUtf8.h"
#include "DecoderSinks.h"
#include "EucJpDecoding.h"
#include "Iso2022JpDecoding.h"
#include "JapaneseTables.h"
#include "TextDecoders.h"

#include <string>
#include <vector>

struct SpanDecoded {
    int result;
    std::size_t consumed;
    std::string out;

    bool operator==(const SpanDecoded& other) const {
        return result == other.result && consumed == other.consumed && out == other.out;
    }
};

// The decoder fed one character at a time, as FeedDecoder feeds it: a NUL
// byte is no text, a character begun at the end waits (or, final, is no
// text).
template <class Decoder> SpanDecoded DecodeStepwise(Decoder& decoder, const std::string& text, bool final) {
    std::vector<unsigned char> out(3 * text.size() + 4);
    const unsigned char* const begin = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = begin + text.size();
    const unsigned char* in = begin;
    OutputSink sink(out.data());
    int result = AUTO_TO_UTF8_OK;
    while (in < end) {
        const int used = *in == 0 ? kNotACharacter : decoder.DecodeOne(in, end, sink);
        if (used == kNotACharacter || (used == kNeedMoreBytes && final))
            result = AUTO_TO_UTF8_NOT_TEXT;
        if (used <= 0)
            break;
        in += used;
    }
    return {result, static_cast<std::size_t>(in - begin),
            std::string(reinterpret_cast<const char*>(out.data()),
                        static_cast<std::size_t>(sink.End() - out.data()))};
}

inline SpanDecoded DecodeEucJpSpan(const JapaneseTables& tables, const std::string& text, bool final,
                                   bool allowWide) {
    std::vector<unsigned char> out(3 * text.size() + 4);
    std::size_t written = 0, consumed = 0;
    const int result = DecodeEucJp(tables, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                   final, out.data(), &written, &consumed, allowWide);
    return {result, consumed, std::string(reinterpret_cast<const char*>(out.data()), written)};
}

inline SpanDecoded DecodeIso2022JpSpan(const JapaneseTables& tables, Iso2022JpDecoder& decoder,
                                       const std::string& text, bool final) {
    std::vector<unsigned char> out(3 * text.size() + 4);
    std::size_t written = 0, consumed = 0;
    const int result = DecodeIso2022Jp(tables, decoder, reinterpret_cast<const unsigned char*>(text.data()),
                                       text.size(), final, out.data(), &written, &consumed);
    return {result, consumed, std::string(reinterpret_cast<const char*>(out.data()), written)};
}
