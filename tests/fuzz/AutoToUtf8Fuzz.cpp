// Fuzz target for AutoUtf8Dll's conversion core: arbitrary bytes go through
// AutoToUtf8 with a read size, a pattern of short reads and a size of the
// held bytes' memory taken from the input, and the result must keep these
// invariants:
//   - the same result as in one read with ample memory, and for text the
//     same UTF-8 and encoding; the same again through AutoConversion, which
//     hands the rest to SpanRun once the encoding is known;
//   - converted text is valid UTF-8;
//   - a source recognised as ASCII comes out unchanged, and a source of
//     bytes 0x01..0x7F without ESC, SO and SI is recognised as ASCII (or
//     as UTF-16 without a byte-order mark, or refused as undecided, where
//     its bytes read so);
//   - a source recognised as UTF-8 comes out unchanged, less a byte-order
//     mark at its start;
//   - a source recognised as code page 932 comes out as a plain decoding
//     with the table makes it;
//   - where the processor has the wide loop, the copy of UTF-8 gives the
//     same verdict, bytes and stop with it as without it;
//   - the span loops of EUC-JP (with and without its wide blocks) and of
//     ISO-2022-JP give the verdict, bytes and stop of the decoders of one
//     character at a time, for the text whole (final or not) and split in
//     two spans at a place taken from the input. With bit 0 of byte 2 set, the text is first
//     made code page 932: the bytes that are no character of it, and NUL,
//     are dropped, so that such texts come often.
//
// Input: three header bytes, then the text.
//   0  read size 1..64 (low six bits + 1)
//   1  0: every read fills the buffer; otherwise reads are cut short, to
//      sizes that step through the buffer by this amount
//   2  bit 0: make the text code page 932; bits 1..4: held bytes' memory
//      1..16 (0: as much as one read)
#include "AutoConversion.h"
#include "AutoToUtf8.h"
#include "FuzzReader.h"
#include "JisSpanDecoding.h"
#include "MemorySpill.h"
#include "TestJapaneseTables.h"
#include "Utf8Copy.h"
#include "Utf8WideCopy.h"
#include "WideInstructions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kHeaderSize = 3;

class StringWriter : public ByteWriter {
public:
    bool Write(const char* data, std::size_t size) override {
        m_text.append(data, size);
        return true;
    }
    std::string m_text;
};

struct Outcome {
    int result;
    std::string text;
    TextEncoding encoding;
};

Outcome Convert(const std::string& text, std::size_t readSize, unsigned shortReadStep,
                std::size_t holdMemory) {
    MemorySpill spill(3);
    AutoToUtf8 converter(*TestJapaneseTables(), readSize, holdMemory, &spill);
    FuzzReader reader(text, std::string::npos, shortReadStep, '\x8E');
    StringWriter writer;
    const int result = converter.Run(reader, writer);
    return {result, writer.m_text, converter.Recognised()};
}

Outcome ConvertHandingOver(const std::string& text, std::size_t readSize, unsigned shortReadStep,
                           std::size_t holdMemory) {
    MemorySpill spill(3);
    AutoConversion conversion(*TestJapaneseTables(), &spill, holdMemory);
    if (!conversion.Prepare(text.size(), readSize))
        return {AUTO_TO_UTF8_WRITE_FAILED, "", TextEncoding::Unknown};
    FuzzReader reader(text, std::string::npos, shortReadStep, '\x8E');
    StringWriter writer;
    const int result = conversion.Run(reader, writer);
    return {result, writer.m_text, conversion.Recognised()};
}

// The characters of code page 932 in the bytes, one at a time as the
// table has them; the rest dropped.
void KeepCp932(const Cp932Table& table, const std::string& bytes, std::string* text, std::string* decoded) {
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        Cp932Table::Entry entry = table.Single(byte);
        std::size_t length = 1;
        if (entry == Cp932Table::kLeadByte) {
            entry = i + 1 < bytes.size() ? table.Pair(byte, static_cast<unsigned char>(bytes[i + 1])) : 0;
            length = 2;
        }
        if (entry != 0 && byte != 0) {
            text->append(bytes, i, length);
            for (std::size_t k = 0; k < Cp932Table::Length(entry); ++k)
                *decoded += static_cast<char>(entry >> (8 * k));
            i += length;
        } else {
            i += 1;
        }
    }
}

std::string PlainCp932(const Cp932Table& table, const std::string& bytes) {
    std::string text, decoded;
    KeepCp932(table, bytes, &text, &decoded);
    return text == bytes ? decoded : std::string("(not code page 932)");
}

bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char first = static_cast<unsigned char>(text[i]);
        std::size_t length = first < 0x80                     ? 1
                             : first >= 0xC2 && first <= 0xDF ? 2
                             : first >= 0xE0 && first <= 0xEF ? 3
                             : first >= 0xF0 && first <= 0xF4 ? 4
                                                              : 0;
        if (length == 0 || i + length > text.size())
            return false;
        std::uint32_t point = length == 1 ? first : first & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = point << 6 | (next & 0x3F);
        }
        static const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if ((length > 1 && point < least[length]) || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool IsPlainAscii(const std::string& text) {
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == 0 || byte >= 0x80 || byte == 0x1B || byte == 0x0E || byte == 0x0F)
            return false;
    }
    return true;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "AutoToUtf8: %s\n", what);
    std::abort();
}

void CompareUtf8Copies(const std::string& text) {
    if (!WideInstructionsAvailable())
        return;
    int results[2];
    std::size_t consumed[2];
    std::string outs[2];
    for (int wide = 0; wide < 2; ++wide) {
        std::vector<unsigned char> out(3 * text.size() + 4);
        std::size_t written = 0;
        results[wide] = CopyUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), true,
                                 out.data(), &written, &consumed[wide], wide == 1);
        outs[wide].assign(reinterpret_cast<const char*>(out.data()), written);
    }
    if (results[0] != results[1] || consumed[0] != consumed[1] || outs[0] != outs[1])
        Fail("the wide copy of UTF-8 differs from the plain one");
}

void CompareJisSpanDecodings(const JapaneseTables& tables, const std::string& text, std::size_t split) {
    for (bool final : {false, true}) {
        EucJpDecoder eucJp(tables.Cp932());
        const SpanDecoded eucJpExpected = DecodeStepwise(eucJp, text, final);
        if (!(DecodeEucJpSpan(tables, text, final, false) == eucJpExpected) ||
            !(DecodeEucJpSpan(tables, text, final, true) == eucJpExpected))
            Fail("the span loop of EUC-JP differs from its decoder");
        Iso2022JpDecoder stepwise(tables.Cp932()), spans(tables.Cp932());
        if (!(DecodeIso2022JpSpan(tables, spans, text, final) == DecodeStepwise(stepwise, text, final)))
            Fail("the span loop of ISO-2022-JP differs from its decoder");
    }
    // Two spans: the second goes on from what the first left unfinished.
    split = split % (text.size() + 1);
    const std::string head = text.substr(0, split);
    EucJpDecoder eucJp(tables.Cp932());
    Iso2022JpDecoder stepwise(tables.Cp932()), spans(tables.Cp932());
    for (bool euc : {true, false}) {
        const SpanDecoded expected =
            euc ? DecodeStepwise(eucJp, text, true) : DecodeStepwise(stepwise, text, true);
        SpanDecoded whole = euc ? DecodeEucJpSpan(tables, head, false, true)
                                : DecodeIso2022JpSpan(tables, spans, head, false);
        if (whole.result == AUTO_TO_UTF8_OK) {
            const std::string rest = text.substr(whole.consumed);
            const SpanDecoded second = euc ? DecodeEucJpSpan(tables, rest, true, true)
                                           : DecodeIso2022JpSpan(tables, spans, rest, true);
            whole = {second.result, whole.consumed + second.consumed, whole.out + second.out};
        }
        if (!(whole == expected))
            Fail(euc ? "EUC-JP in two spans differs from its decoder"
                     : "ISO-2022-JP in two spans differs from its decoder");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize)
        return 0;
    const JapaneseTables* tables = TestJapaneseTables();
    if (tables == nullptr)
        Fail("no tables");
    const std::size_t readSize = (data[0] & 63u) + 1;
    const std::size_t holdMemory = ((data[2] >> 1) & 15u) == 0 ? readSize : (data[2] >> 1) & 15u;
    std::string text(reinterpret_cast<const char*>(data + kHeaderSize), size - kHeaderSize);
    if (data[2] & 1) {
        std::string kept, decoded;
        KeepCp932(tables->Cp932(), text, &kept, &decoded);
        text = kept;
    }

    const Outcome outcome = Convert(text, readSize, data[1], holdMemory);
    const Outcome whole = Convert(text, AutoToUtf8::kDefaultReadSize, 0, AutoToUtf8::kDefaultReadSize);
    const Outcome handedOver = ConvertHandingOver(text, readSize, data[1], holdMemory);
    CompareUtf8Copies(text);
    CompareJisSpanDecodings(*tables, text, static_cast<std::size_t>(data[0]) * 7 + data[1]);
    for (const Outcome* other : {&outcome, &handedOver}) {
        if (other->result != whole.result ||
            (whole.result == AUTO_TO_UTF8_OK &&
             (other->text != whole.text || other->encoding != whole.encoding)))
            Fail(other == &outcome ? "other reads, another outcome" : "handed over, another outcome");
    }
    if (whole.result != AUTO_TO_UTF8_OK && whole.result != AUTO_TO_UTF8_NOT_TEXT &&
        whole.result != AUTO_TO_UTF8_UNDECIDED)
        Fail("a failure with nothing failing");
    // Plain ASCII is ASCII, unless its bytes read as UTF-16 without a mark
    // (every other one '0', as kana in UTF-16 have it).
    if (IsPlainAscii(text) && whole.encoding != TextEncoding::Utf16LittleEndian &&
        whole.encoding != TextEncoding::Utf16BigEndian && whole.result != AUTO_TO_UTF8_UNDECIDED &&
        (whole.result != AUTO_TO_UTF8_OK || whole.encoding != TextEncoding::Ascii))
        Fail("plain ASCII not recognised as such");
    if (whole.result != AUTO_TO_UTF8_OK)
        return 0;
    if (!IsUtf8(whole.text))
        Fail("the text written is not UTF-8");
    switch (whole.encoding) {
    case TextEncoding::Ascii:
    case TextEncoding::Utf8:
        if (whole.text != text)
            Fail("ASCII or UTF-8 changed");
        break;
    case TextEncoding::Utf8WithBom:
        if (whole.text != text.substr(3))
            Fail("UTF-8 changed beyond its byte-order mark");
        break;
    case TextEncoding::Cp932:
        if (whole.text != PlainCp932(tables->Cp932(), text))
            Fail("code page 932 decoded otherwise than by its table");
        break;
    case TextEncoding::Unknown:
        Fail("converted without an encoding");
    default:
        break;
    }
    return 0;
}
