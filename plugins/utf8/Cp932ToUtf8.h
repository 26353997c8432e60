// The conversion at the heart of Utf8Dll, free of any platform call: the
// bytes of a code page 932 text in, its UTF-8 bytes out, one read at a
// time, through a Cp932Table.
//
// Every character is written as the table says, and nothing else changes:
// line ends, NUL, 0x1A and every byte below 0x80 pass as they are (where
// the table keeps them so). A pair of bytes split between two reads is put
// together again. A byte or pair that is no character, and a lead byte at
// the end of the input, stop the conversion: what was converted before it
// has been written, and the caller throws it away.
//
// Memory is two buffers fixed at construction: one read, and what one read
// can become (three bytes at most for each byte).
#pragma once

#include "ByteStreams.h"
#include "Cp932Table.h"

#include <cstddef>
#include <memory>

enum Cp932ToUtf8Result {
    CP932_TO_UTF8_OK = 0,
    CP932_TO_UTF8_READ_FAILED = -1,
    CP932_TO_UTF8_WRITE_FAILED = -2,
    CP932_TO_UTF8_NOT_CP932 = -3, // the input is not code page 932 text
};

class Cp932ToUtf8 {
public:
    static constexpr std::size_t kDefaultReadSize = 256 * 1024;

    // readSize is the size of one read (at least 1). The table must outlive
    // the converter.
    explicit Cp932ToUtf8(const Cp932Table& table, std::size_t readSize = kDefaultReadSize);

    // False when the buffers could not be allocated; Run must not be called.
    bool Ready() const { return m_input != nullptr && m_output != nullptr; }

    // Converts the whole input. May be called again for another stream.
    int Run(ByteReader& reader, ByteWriter& writer);

private:
    const Cp932Table& m_table;
    const bool m_asciiIsItself;
    const std::size_t m_readSize;
    std::unique_ptr<unsigned char[]> m_input;  // a carried lead byte, then one read
    std::unique_ptr<unsigned char[]> m_output; // what one read becomes
};
