// A SpillStore in memory, for running AutoToUtf8 with held bytes beyond
// its memory without files; it hands its bytes back in reads of readSize.
#pragma once

#include "HeldBytes.h"

#include <string>

class MemorySpill : public SpillStore {
public:
    explicit MemorySpill(std::size_t readSize = 5) : m_readSize(readSize) {}

    bool Write(const unsigned char* data, std::size_t size) override {
        m_bytes.append(reinterpret_cast<const char*>(data), size);
        m_most = m_bytes.size() > m_most ? m_bytes.size() : m_most;
        return true;
    }
    bool Rewind() override {
        m_at = 0;
        return true;
    }
    long Read(const unsigned char** data) override {
        const std::size_t count = m_bytes.size() - m_at < m_readSize ? m_bytes.size() - m_at : m_readSize;
        *data = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_at);
        m_at += count;
        return static_cast<long>(count);
    }
    bool Clear() override {
        m_bytes.clear();
        return true;
    }

    // The most bytes it held at once.
    std::size_t Most() const { return m_most; }

private:
    std::size_t m_readSize;
    std::string m_bytes;
    std::size_t m_at = 0;
    std::size_t m_most = 0;
};
