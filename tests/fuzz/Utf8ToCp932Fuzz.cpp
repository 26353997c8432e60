// Fuzz target for SjisDll's conversion core: arbitrary bytes go through
// Utf8ToCp932 with a read size and a pattern of short reads taken from the
// input. Whatever the core takes must be strict UTF-8 of characters that
// code page 932 holds, and Utf8Dll's core (Cp932ToUtf8, with the same
// table) must turn its output back into the same text, but for a
// byte-order mark at the start, which is dropped, and the extra mappings,
// which come back as code page 932's own character for their code. The
// output must also be what a plain one-character-at-a-time encoding with
// the table makes. Whatever the core refuses must really not be strict
// UTF-8, or hold a character that no code stands for. Where the processor
// has the wide loop, the whole text as one span must give the same verdict,
// bytes and stop with it as without it.
//
// Input: two header bytes, then the text.
//   0  read size 1..64 (low six bits + 1)
//   1  0: every read fills the buffer; otherwise reads are cut short, to
//      sizes that step through the buffer by this amount
#include "Cp932ToUtf8.h"
#include "FuzzReader.h"
#include "MemoryStreams.h"
#include "StrictUtf8.h"
#include "TestCp932EncodeTable.h"
#include "TestCp932Table.h"
#include "Utf8ToCp932.h"
#include "Utf8ToCp932Wide.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kHeaderSize = 2;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "Utf8ToCp932: %s\n", what);
    std::abort();
}

void CompareLoops(const Cp932EncodeTable& table, const std::string& text) {
    if (!Utf8ToCp932WideSuits(table))
        return;
    int results[2];
    std::size_t consumed[2];
    std::string outs[2];
    for (int wide = 0; wide < 2; ++wide) {
        Utf8ToCp932Span span(table, wide == 1);
        std::vector<unsigned char> out(text.size() + SpanConverter::kOutputSlack);
        std::size_t written = 0;
        results[wide] = span.ConvertSpan(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                         true, true, out.data(), &written, &consumed[wide]);
        outs[wide].assign(reinterpret_cast<const char*>(out.data()), written);
    }
    if (results[0] != results[1] || consumed[0] != consumed[1] || outs[0] != outs[1])
        Fail("the wide loop differs from the plain one");
}

void AppendUtf8(unsigned character, std::string* text) {
    if (character < 0x80) {
        *text += static_cast<char>(character);
    } else if (character < 0x800) {
        *text += static_cast<char>(0xC0 | character >> 6);
        *text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        *text += static_cast<char>(0xE0 | character >> 12);
        *text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        *text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

const unsigned kNoCode = ~0u;

// What each character of the basic plane reads back as through code page
// 932: itself where a code stands for it, code page 932's own character
// for an extra mapping, kNoCode where it has none.
const std::vector<unsigned>& ReadBack() {
    static const std::vector<unsigned> readBack = [] {
        std::vector<unsigned> characters(Cp932EncodeTable::kCharacters, kNoCode);
        const Cp932Table& decoding = *TestCp932Table();
        for (unsigned value = 0; value < 0x10000; ++value) {
            if (value >= 0x100 && value < 0x8100)
                continue;
            unsigned character = 0;
            if (DecodeCode(decoding,
                           value < 0x100 ? Cp932EncodeTable::SingleByte(static_cast<unsigned char>(value))
                                         : static_cast<Cp932EncodeTable::Code>(value),
                           &character))
                characters[character] = character;
        }
        std::size_t count = 0;
        const ExtraMapping* extras = ExtraMappings(&count);
        for (std::size_t i = 0; i < count; ++i) {
            unsigned character = 0;
            if (characters[extras[i].character] == kNoCode &&
                DecodeCode(decoding, extras[i].code, &character))
                characters[extras[i].character] = character;
        }
        return characters;
    }();
    return readBack;
}

// One character at a time, straight from the table.
bool PlainEncode(const Cp932EncodeTable& table, const std::vector<unsigned>& characters, std::string* out) {
    for (unsigned character : characters) {
        if (character >= Cp932EncodeTable::kCharacters || table.Of(character) == Cp932EncodeTable::kNone)
            return false;
        const Cp932EncodeTable::Code code = table.Of(character);
        if (Cp932EncodeTable::IsPair(code))
            *out += static_cast<char>(code >> 8);
        *out += static_cast<char>(code & 0xFF);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize)
        return 0;
    const Cp932EncodeTable* table = TestCp932EncodeTable();
    if (table == nullptr || TestCp932Table() == nullptr)
        Fail("no table");
    const std::size_t readSize = (data[0] & 63u) + 1;
    const std::string text(reinterpret_cast<const char*>(data + kHeaderSize), size - kHeaderSize);

    Utf8ToCp932 converter(*table, readSize);
    // Lead bytes behind each read: a core that reads stale bytes there
    // makes sequences of them.
    FuzzReader reader(text, std::string::npos, data[1], '\xE3');
    TextWriter writer;
    const int result = converter.Run(reader, writer);
    CompareLoops(*table, text);

    std::vector<unsigned> characters;
    const bool strict = DecodeStrictUtf8(text, &characters);
    if (strict && !characters.empty() && characters[0] == 0xFEFF)
        characters.erase(characters.begin());
    std::string expectedBack;
    bool allHaveCodes = strict;
    for (unsigned character : characters) {
        const unsigned back = character < Cp932EncodeTable::kCharacters ? ReadBack()[character] : kNoCode;
        if (back == kNoCode)
            allHaveCodes = false;
        else
            AppendUtf8(back, &expectedBack);
    }
    if (result != (allHaveCodes ? UTF8_TO_CP932_OK : UTF8_TO_CP932_NOT_CONVERTIBLE))
        Fail(allHaveCodes ? "refused a text of characters with codes" : "took what it must refuse");
    if (!allHaveCodes)
        return 0;

    std::string plain;
    if (!PlainEncode(*table, characters, &plain) || plain != writer.m_text)
        Fail("other bytes than the plain encoding");

    Cp932ToUtf8 back(*TestCp932Table(), readSize);
    TextReader backReader(writer.m_text);
    TextWriter backWriter;
    if (back.Run(backReader, backWriter) != CP932_TO_UTF8_OK || backWriter.m_text != expectedBack)
        Fail("the output does not read back as the text");
    return 0;
}
