#include "Cp932ToUtf8.h"

#include "AsciiRun.h"

#include <cstdint>
#include <cstring>
#include <new>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "an entry's bytes are stored lowest first");

namespace {

const std::size_t kMaxReadSize = 64 * 1024 * 1024;

// Each input byte becomes at most three output bytes (a half-width katakana
// byte), and the last character stored writes one byte beyond its own.
const std::size_t kBytesPerByte = 3;
const std::size_t kStoreSlack = 4;

unsigned char* Allocate(std::size_t size) {
    return new (std::nothrow) unsigned char[size];
}

} // namespace

Cp932ToUtf8::Cp932ToUtf8(const Cp932Table& table, std::size_t readSize)
    : m_table(table), m_asciiIsItself(table.AsciiIsItself()),
      m_readSize(readSize < 1              ? 1
                 : readSize > kMaxReadSize ? kMaxReadSize
                                           : readSize),
      m_input(Allocate(1 + m_readSize)), m_output(Allocate(kBytesPerByte * (1 + m_readSize) + kStoreSlack)) {}

int Cp932ToUtf8::Run(ByteReader& reader, ByteWriter& writer) {
    unsigned char* const inputBegin = m_input.get();
    unsigned char* const outputBegin = m_output.get();
    // The last byte read began a pair whose second byte is still to come:
    // it waits at the start of the input buffer.
    bool carried = false;
    for (;;) {
        long got = reader.Read(reinterpret_cast<char*>(inputBegin + carried), m_readSize);
        if (got < 0 || static_cast<unsigned long>(got) > m_readSize)
            return CP932_TO_UTF8_READ_FAILED;
        if (got == 0)
            return carried ? CP932_TO_UTF8_NOT_CP932 : CP932_TO_UTF8_OK;
        const unsigned char* in = inputBegin;
        const unsigned char* const end = inputBegin + carried + got;
        unsigned char* out = outputBegin;
        carried = false;
        while (in < end) {
            // Runs of bytes below 0x80.
            if (m_asciiIsItself) {
                const std::size_t run = CopyAsciiRun(in, end, out);
                in += run;
                out += run;
                if (in == end)
                    break;
            }
            Cp932Table::Entry entry = m_table.Single(*in);
            if (entry == Cp932Table::kLeadByte) {
                if (in + 1 == end) {
                    inputBegin[0] = *in;
                    carried = true;
                    break;
                }
                entry = m_table.Pair(in[0], in[1]);
                in += 2;
            } else {
                in += 1;
            }
            if (entry == 0)
                return CP932_TO_UTF8_NOT_CP932;
            std::memcpy(out, &entry, 4);
            out += Cp932Table::Length(entry);
        }
        if (!writer.Write(reinterpret_cast<const char*>(outputBegin),
                          static_cast<std::size_t>(out - outputBegin)))
            return CP932_TO_UTF8_WRITE_FAILED;
    }
}
