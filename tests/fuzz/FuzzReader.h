// The fuzz targets' source: the text in reads of the size asked for or cut
// short, a failed read where asked, and poison bytes behind every read.
#pragma once

#include "ByteStreams.h"

#include <cstring>
#include <string>

class FuzzReader : public ByteReader {
public:
    // failAfter: reading fails once so many bytes are out (std::string::npos:
    // never). shortReadStep: 0, every read fills the buffer; otherwise
    // reads are cut short, to sizes that step through the buffer by this
    // amount. poison: the byte put behind each read.
    FuzzReader(const std::string& text, std::size_t failAfter, unsigned shortReadStep, char poison)
        : m_text(text), m_failAfter(failAfter), m_step(shortReadStep), m_poison(poison) {}

    long Read(char* buffer, std::size_t capacity) override {
        std::size_t limit = m_failAfter < m_text.size() ? m_failAfter : m_text.size();
        if (m_position == limit)
            return m_position == m_text.size() ? 0 : -1;
        std::size_t count = limit - m_position;
        if (count > capacity)
            count = capacity;
        if (m_step != 0) {
            std::size_t cut = 1 + (m_step * ++m_reads) % capacity;
            count = count < cut ? count : cut;
        }
        std::memcpy(buffer, m_text.data() + m_position, count);
        // Poison right behind what is handed out: a core that reads stale
        // bytes there makes different output.
        std::size_t poison = capacity - count < kPoison ? capacity - count : kPoison;
        std::memset(buffer + count, m_poison, poison);
        m_position += count;
        return static_cast<long>(count);
    }

private:
    static constexpr std::size_t kPoison = 64;

    const std::string& m_text;
    std::size_t m_failAfter;
    std::size_t m_step;
    char m_poison;
    std::size_t m_position = 0;
    std::size_t m_reads = 0;
};
