// The conversion of a text whose encoding is known (AutoToUtf8 found it)
// as a SpanConverter: SpanRun.h drives it over the rest of the source,
// on two threads where the encoding lets a text be cut.
//
// A text is cut after a byte below 0x80 in UTF-8 and EUC-JP (such a byte
// is never part of another character), after one below 0x40 that is no
// lead byte in code page 932, and in ISO-2022-JP after an escape back to
// ASCII (ESC ( B or ESC ( J): the character set lasts from one escape to
// the next, and is the state the conversion carries from span to span
// (SpanConverter::State); what follows such an escape is ASCII unless a
// SO before it shifted out, which SpanRun finds when it comes to the text
// before the cut. UTF-16 is converted in order, on one thread. Not text,
// as AutoToUtf8 has it: a NUL byte outside UTF-16, a byte that is no
// character, a character begun at the end.
#pragma once

#include "AutoToUtf8.h"
#include "Cp932WideDecoding.h"
#include "JapaneseTables.h"
#include "SpanConverter.h"
#include "TextDecoders.h"

class KnownEncodingSpan : public SpanConverter {
public:
    // The tables must outlive the converter.
    explicit KnownEncodingSpan(const JapaneseTables& tables);

    // Makes ready to go on where the recognition stopped, in its encoding.
    void Start(const AutoToUtf8& recognition);

    std::size_t OutputPerInputByte() const override { return 3; }
    const unsigned char* CutBefore(const unsigned char* begin, const unsigned char* end) const override;
    State FirstState() const override { return m_firstState; }
    State CutState() const override { return Iso2022JpDecoder::kAsciiState; }
    int ConvertSpanFrom(State* state, const unsigned char* in, std::size_t size, bool atStart, bool final,
                        unsigned char* out, std::size_t* written, std::size_t* consumed) override;
    int ConvertSpan(const unsigned char* in, std::size_t size, bool atStart, bool final, unsigned char* out,
                    std::size_t* written, std::size_t* consumed) override;

private:
    template <class Decoder>
    int Convert(Decoder& decoder, const unsigned char* in, std::size_t size, bool final, unsigned char* out,
                std::size_t* written, std::size_t* consumed) const;

    const JapaneseTables& m_tables;
    const Cp932DecodingLoop m_cp932;
    TextEncoding m_encoding = TextEncoding::Utf8;
    State m_firstState = 0; // ISO-2022-JP's character set where the recognition stopped
};
