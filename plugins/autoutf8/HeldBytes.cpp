/*
 * Keeps bytes in the memory buffer until it is full and sends the rest to the spill store. Once
 * anything has spilled, later Appends bypass memory, so the bytes stay in order.
 */
#include "HeldBytes.h"

#include <cstring>
#include <new>

// A size of 0 becomes 1, and a failed allocation leaves m_memory null for Ready to report.
HeldBytes::HeldBytes(std::size_t memorySize, SpillStore* spill)
    : m_memory(new (std::nothrow) unsigned char[memorySize < 1 ? 1 : memorySize]),
      m_memorySize(memorySize < 1 ? 1 : memorySize), m_spill(spill) {}

bool HeldBytes::Append(const unsigned char* data, std::size_t size) {
    if (!m_spilled) {
        const std::size_t room = m_memorySize - m_size;
        const std::size_t kept = size < room ? size : room;
        std::memcpy(m_memory.get() + m_size, data, kept);
        m_size += kept;
        data += kept;
        size -= kept;
        if (size == 0)
            return true;
        if (m_spill == nullptr)
            return false;
        m_spilled = true;
    }
    return m_spill->Write(data, size);
}

bool HeldBytes::Clear() {
    m_size = 0;
    if (!m_spilled)
        return true;
    m_spilled = false;
    return m_spill->Clear();
}
