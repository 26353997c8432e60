// Fuzz target for Utf8Dll's conversion core: arbitrary bytes go through
// Cp932ToUtf8 with a read size and a pattern of short reads taken from the
// input, and the result must be what a plain one-character-at-a-time
// decoding with the same table makes of the same text: the same output for
// valid text; for text that is not code page 932 the same verdict, with
// only a part of the plain output written. Where the processor has the
// wide decoding loop, the whole text also goes through it and through the
// loop of a character at a time, which must agree byte for byte and stop
// at the same place, with NUL a character and with NUL no text.
//
// Input: two header bytes, then the text.
//   0  read size 1..64 (low six bits + 1)
//   1  0: every read fills the buffer; otherwise reads are cut short, to
//      sizes that step through the buffer by this amount
#include "Cp932Decoding.h"
#include "Cp932ToUtf8.h"
#include "Cp932WideDecoding.h"
#include "FuzzReader.h"
#include "TestCp932Table.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kHeaderSize = 2;
class StringWriter : public ByteWriter {
public:
    bool Write(const char* data, std::size_t size) override {
        m_text.append(data, size);
        return true;
    }
    std::string m_text;
};

// One character at a time, straight from the table.
int PlainConvert(const Cp932Table& table, const std::string& text, std::string* out) {
    for (std::size_t i = 0; i < text.size();) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        Cp932Table::Entry entry = table.Single(byte);
        if (entry == Cp932Table::kLeadByte) {
            if (i + 1 == text.size())
                return CP932_TO_UTF8_NOT_CP932;
            entry = table.Pair(byte, static_cast<unsigned char>(text[i + 1]));
            i += 2;
        } else {
            i += 1;
        }
        if (entry == 0)
            return CP932_TO_UTF8_NOT_CP932;
        for (std::size_t k = 0; k < Cp932Table::Length(entry); ++k)
            *out += static_cast<char>(entry >> (8 * k));
    }
    return CP932_TO_UTF8_OK;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "Cp932ToUtf8: %s\n", what);
    std::abort();
}

// The text through one of the two loops: the output, the place where the
// loop stopped, and why.
template <bool kNulIsNoText>
std::string DecodeWhole(const Cp932Table& table, bool wide, const std::string& text, Cp932DecodeEnd* how,
                        std::size_t* consumed) {
    std::string out(3 * text.size() + 4, '\0');
    const unsigned char* const begin = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* in = begin;
    unsigned char* const outBegin = reinterpret_cast<unsigned char*>(&out[0]);
    unsigned char* outAt = outBegin;
    *how = wide ? DecodeCp932Wide<kNulIsNoText>(table, in, begin + text.size(), outAt)
                : DecodeCp932<kNulIsNoText>(table, true, in, begin + text.size(), outAt);
    *consumed = static_cast<std::size_t>(in - begin);
    out.resize(static_cast<std::size_t>(outAt - outBegin));
    return out;
}

template <bool kNulIsNoText> void CompareLoops(const Cp932Table& table, const std::string& text) {
    Cp932DecodeEnd plainHow, wideHow;
    std::size_t plainConsumed, wideConsumed;
    const std::string plain = DecodeWhole<kNulIsNoText>(table, false, text, &plainHow, &plainConsumed);
    const std::string wide = DecodeWhole<kNulIsNoText>(table, true, text, &wideHow, &wideConsumed);
    if (plainHow != wideHow || plainConsumed != wideConsumed)
        Fail("the wide loop stops elsewhere than the plain one");
    if (plain != wide)
        Fail("the wide loop writes other bytes than the plain one");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize)
        return 0;
    const Cp932Table* table = TestCp932Table();
    if (table == nullptr)
        Fail("no table");
    const std::size_t readSize = (data[0] & 63u) + 1;
    const std::string text(reinterpret_cast<const char*>(data + kHeaderSize), size - kHeaderSize);

    std::string expected;
    int plain = PlainConvert(*table, text, &expected);

    Cp932ToUtf8 converter(*table, readSize);
    // Lead bytes behind each read: a core that reads stale bytes there
    // makes pairs of them.
    FuzzReader reader(text, std::string::npos, data[1], '\x81');
    StringWriter writer;
    int result = converter.Run(reader, writer);
    if (result != plain)
        Fail("another verdict than the plain decoding");
    if (plain == CP932_TO_UTF8_OK ? writer.m_text != expected
                                  : expected.compare(0, writer.m_text.size(), writer.m_text) != 0)
        Fail("other bytes than the plain decoding");

    if (Cp932WideDecodingSuits(*table)) {
        CompareLoops<false>(*table, text);
        CompareLoops<true>(*table, text);
    }
    return 0;
}
