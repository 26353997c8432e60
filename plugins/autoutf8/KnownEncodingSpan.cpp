/*
 * Converts the rest of a recognised text span by span. Start records the encoding and, for
 * ISO-2022-JP, the character set the recognition stopped in. CutBefore picks a cut point near the
 * end of a range. ConvertSpanFrom hands each span to its encoding's loop, carrying ISO-2022-JP's
 * character set in and out through the state. Start must come first, since m_encoding otherwise
 * stays UTF-8.
 */
#include "KnownEncodingSpan.h"

#include "DecoderSinks.h"
#include "EucJpDecoding.h"
#include "Iso2022JpDecoding.h"
#include "Utf8Copy.h"

KnownEncodingSpan::KnownEncodingSpan(const JapaneseTables& tables)
    : m_tables(tables), m_cp932(tables.Cp932()) {}

void KnownEncodingSpan::Start(const AutoToUtf8& recognition) {
    m_encoding = recognition.Recognised();
    // Only ISO-2022-JP has a state: the others keep the one a cut has, so
    // that no part after a cut is converted twice.
    m_firstState = m_encoding == TextEncoding::Iso2022Jp ? recognition.Iso2022Jp().State()
                                                         : Iso2022JpDecoder::kAsciiState;
}

const unsigned char* KnownEncodingSpan::CutBefore(const unsigned char* begin,
                                                  const unsigned char* end) const {
    const Cp932Table& table = m_tables.Cp932();
    switch (m_encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
    case TextEncoding::EucJp:
        // Scans back for the last byte below 0x80 and cuts right after it. For ab followed by E3
        // 81 the cut falls after b, so the begun character goes to the next span. Gives nullptr
        // when there is no such byte.
        for (const unsigned char* at = end; at > begin; --at)
            if (at[-1] < 0x80)
                return at;
        return nullptr;
    case TextEncoding::Cp932:
        // Only bytes below 0x40 that the table does not mark as lead bytes qualify, because a
        // trail byte can be 0x40 or above.
        for (const unsigned char* at = end; at > begin; --at)
            if (at[-1] < 0x40 && table.Single(at[-1]) != Cp932Table::kLeadByte)
                return at;
        return nullptr;
    case TextEncoding::Iso2022Jp:
        // An escape byte is one in every character set of the encoding.
        for (const unsigned char* at = end; at - begin >= 3; --at)
            if (at[-3] == 0x1B && at[-2] == '(' && (at[-1] == 'B' || at[-1] == 'J'))
                return at;
        return nullptr;
    default:
        return nullptr;
    }
}

// The bytes of a character begun at the end stay pending. They are left out of *consumed and
// dropped, so the caller feeds them again. With final set, they make the span not text.
template <class Decoder>
int KnownEncodingSpan::Convert(Decoder& decoder, const unsigned char* in, std::size_t size, bool final,
                               unsigned char* out, std::size_t* written, std::size_t* consumed) const {
    // A character begun at the end waits in the caller's buffer, not here:
    // it comes again at the start of the next span.
    decoder.pending.count = 0;
    OutputSink sink(out);
    if (!FeedDecoder(decoder, in, in + size, sink) || (final && decoder.pending.count != 0))
        return AUTO_TO_UTF8_NOT_TEXT;
    *written = static_cast<std::size_t>(sink.End() - out);
    *consumed = size - decoder.pending.count;
    decoder.pending.count = 0;
    return AUTO_TO_UTF8_OK;
}

int KnownEncodingSpan::ConvertSpan(const unsigned char* in, std::size_t size, bool atStart, bool final,
                                   unsigned char* out, std::size_t* written, std::size_t* consumed) {
    // Works on a copy, so every call starts where the recognition stopped and m_firstState never
    // changes.
    State state = m_firstState;
    return ConvertSpanFrom(&state, in, size, atStart, final, out, written, consumed);
}

int KnownEncodingSpan::ConvertSpanFrom(State* state, const unsigned char* in, std::size_t size,
                                       bool /*atStart*/, bool final, unsigned char* out, std::size_t* written,
                                       std::size_t* consumed) {
    *written = 0;
    *consumed = 0;
    // Each span has decoders of its own: spans may be converted at once.
    switch (m_encoding) {
    case TextEncoding::Utf16LittleEndian: {
        Utf16Decoder<false> decoder;
        return Convert(decoder, in, size, final, out, written, consumed);
    }
    case TextEncoding::Utf16BigEndian: {
        Utf16Decoder<true> decoder;
        return Convert(decoder, in, size, final, out, written, consumed);
    }
    case TextEncoding::Cp932:
        return m_cp932.DecodeSpan<true>(in, size, final, out, written, consumed) ? AUTO_TO_UTF8_OK
                                                                                 : AUTO_TO_UTF8_NOT_TEXT;
    case TextEncoding::EucJp:
        return DecodeEucJp(m_tables, in, size, final, out, written, consumed, true);
    case TextEncoding::Iso2022Jp: {
        Iso2022JpDecoder decoder(m_tables.Cp932());
        // The state going in, and coming back out two lines below, is the character set at the
        // span's start and end.
        decoder.SetState(*state);
        const int result = DecodeIso2022Jp(m_tables, decoder, in, size, final, out, written, consumed);
        *state = decoder.State();
        return result;
    }
    default:
        // UTF-8 with or without a BOM, and any other encoding, is copied as UTF-8.
        return CopyUtf8(in, size, final, out, written, consumed, true);
    }
}
