// ByteReader and ByteWriter over strings in memory, for running the
// conversion core without files.
#pragma once

#include "ByteStreams.h"

#include <algorithm>
#include <cstring>
#include <string>

// Hands out the text in reads of at most the size asked for, then fails
// once failAfter bytes are out (never, by default).
class TextReader : public ByteReader {
public:
    explicit TextReader(const std::string& text, std::size_t failAfter = std::string::npos)
        : m_text(text), m_failAfter(failAfter) {}
    long Read(char* buffer, std::size_t capacity) override {
        if (m_at >= m_failAfter)
            return -1;
        std::size_t size = std::min(capacity, m_text.size() - m_at);
        std::memcpy(buffer, m_text.data() + m_at, size);
        m_at += size;
        return static_cast<long>(size);
    }

private:
    const std::string& m_text;
    std::size_t m_failAfter;
    std::size_t m_at = 0;
};

class TextWriter : public ByteWriter {
public:
    explicit TextWriter(bool fails = false) : m_fails(fails) {}
    bool Write(const char* data, std::size_t size) override {
        m_text.append(data, size);
        return !m_fails;
    }
    std::string m_text;

private:
    bool m_fails;
};
