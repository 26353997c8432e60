// The two ends of a conversion: where its bytes come from and where the
// converted bytes go. Files, memory in tests, or anything else.
#pragma once

#include <cstddef>

// Where the source bytes come from. Read returns the number of bytes put
// into the buffer (at most capacity), 0 at the end of the input, or a
// negative number when reading failed.
class ByteReader {
public:
    virtual ~ByteReader() = default;
    virtual long Read(char* buffer, std::size_t capacity) = 0;
};

// Where the converted bytes go. Write returns false when not all of them
// could be stored.
class ByteWriter {
public:
    virtual ~ByteWriter() = default;
    virtual bool Write(const char* data, std::size_t size) = 0;
};
