// Fuzz target for QueltDll's conversion core: arbitrary bytes go through
// TabExpander with a tab width, a read size, a pattern of short reads, reads
// taken in turn by two threads or not, and an optional read or write failure
// all taken from the input, and the
// output must be, byte for byte, what the plain one-byte-at-a-time
// reference makes of the same text.
//
// Input: six header bytes, then the text.
//   0     tab width 1..32 (low five bits + 1): up to 16 the fast paths,
//         above it the tabs that may not fit in the room kept for a read
//   1, 2  read size 1..16384 (little-endian, low 14 bits + 1)
//   3     0: every read fills the buffer; otherwise reads are cut short,
//         to sizes that step through the buffer by this amount
//   4, 5  failure: (4 & 3) % 3 == 1 fails the read after byte 5 / 255 of
//         the text; (4 & 3) % 3 == 2 fails write number 5 % 8; otherwise
//         none. Bits 6 and 7 of 4 both set let two threads take the reads
//         in turn where the read size is 2 or more (a quarter of the
//         inputs: a thread for each input is slow to make).
#include "FuzzReader.h"
#include "PlainTabExpansion.h"
#include "TabExpander.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kHeaderSize = 6;
class FuzzWriter : public ByteWriter {
public:
    explicit FuzzWriter(int failingWrite) : m_failingWrite(failingWrite) {}
    bool Write(const char* data, std::size_t size) override {
        if (size == 0)
            Fail("an empty write", "", "");
        if (m_writes++ == m_failingWrite)
            return false;
        m_bytes.append(data, size);
        return true;
    }
    const std::string& Bytes() const { return m_bytes; }

    [[noreturn]] static void Fail(const char* what, const std::string& expected, const std::string& got) {
        std::size_t at = 0;
        while (at < expected.size() && at < got.size() && expected[at] == got[at])
            ++at;
        std::fprintf(stderr, "TabExpander: %s (expected %zu bytes, got %zu, first difference at %zu)\n", what,
                     expected.size(), got.size(), at);
        std::abort();
    }

private:
    int m_failingWrite;
    int m_writes = 0;
    std::string m_bytes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize)
        return 0;
    const int tabWidth = 1 + (data[0] & 31);
    const std::size_t readSize = 1 + ((data[1] | data[2] << 8) & 0x3FFF);
    const unsigned shortReadStep = data[3];
    const int failure = (data[4] & 3) % 3;
    const std::size_t shareFrom = (data[4] & 0xC0) == 0xC0 ? 2 : 0;
    const std::string text(reinterpret_cast<const char*>(data) + kHeaderSize, size - kHeaderSize);

    std::size_t failAfter = failure == 1 ? text.size() * data[5] / 255 : std::string::npos;
    int failingWrite = failure == 2 ? data[5] % 8 : -1;

    TabExpander expander(tabWidth, readSize, shareFrom);
    if (!expander.Ready())
        FuzzWriter::Fail("no buffers", "", "");
    FuzzReader reader(text, failAfter, shortReadStep, '\t');
    FuzzWriter writer(failingWrite);
    int result = expander.Run(reader, writer);

    const std::string expected = PlainTabExpansion(text, tabWidth);
    if (failAfter < text.size()) {
        // What was read before the failure is converted and written; a
        // 0x1A among it ends the text before the failure is seen.
        std::string read = text.substr(0, failAfter);
        bool endedByText = read.find('\x1A') != std::string::npos;
        if (result != (endedByText ? EXPAND_OK : EXPAND_READ_FAILED))
            FuzzWriter::Fail("wrong result after a failed read", "", "");
        if (writer.Bytes() != PlainTabExpansion(read, tabWidth))
            FuzzWriter::Fail("output before a failed read differs", PlainTabExpansion(read, tabWidth),
                             writer.Bytes());
    } else if (failingWrite >= 0 && result == EXPAND_WRITE_FAILED) {
        if (expected.compare(0, writer.Bytes().size(), writer.Bytes()) != 0)
            FuzzWriter::Fail("output before a failed write differs", expected, writer.Bytes());
    } else {
        if (result != EXPAND_OK)
            FuzzWriter::Fail("a run without failures did not succeed", "", "");
        if (writer.Bytes() != expected)
            FuzzWriter::Fail("output differs from the reference", expected, writer.Bytes());
    }
    return 0;
}
