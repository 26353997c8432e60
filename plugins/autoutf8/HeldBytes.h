// The bytes of a source that wait while its encoding is not yet known: the
// first ones in a buffer of fixed size, the rest in a SpillStore (a
// scratch file), so that memory does not grow with the source. They are
// read back once, in order, when the encoding is known.
#pragma once

#include <cstddef>
#include <memory>

// Where held bytes go beyond the memory: written to the end, read back
// from the start, emptied for the next use.
class SpillStore {
public:
    virtual ~SpillStore() = default;
    // False when not all of them could be stored.
    virtual bool Write(const unsigned char* data, std::size_t size) = 0;
    // Makes the next Read start at the first byte; false on failure.
    virtual bool Rewind() = 0;
    // Points *data at the next bytes (the store's own, valid until the next
    // call) and returns their count: 0 at the end, negative on failure.
    virtual long Read(const unsigned char** data) = 0;
    // Forgets everything written; false on failure.
    virtual bool Clear() = 0;
};

enum HeldBytesResult {
    HELD_OK = 0,
    HELD_STORE_FAILED = 1, // the spill store failed, or there was none
};

class HeldBytes {
public:
    // memorySize: the bytes kept in memory (at least 1). spill may be null:
    // then no more than those can be held.
    HeldBytes(std::size_t memorySize, SpillStore* spill);
    bool Ready() const { return m_memory != nullptr; }

    // False when the bytes beyond the memory could not be stored.
    bool Append(const unsigned char* data, std::size_t size);

    // Hands all the bytes held, in order, to take(data, count) in pieces
    // of at most pieceSize bytes. Returns HELD_OK, HELD_STORE_FAILED, or the
    // first nonzero result of take (which must not be HELD_STORE_FAILED).
    template <class Take> int ForEachPiece(std::size_t pieceSize, Take take);

    // Holds nothing again; false when the spill store could not be emptied.
    bool Clear();

private:
    template <class Take>
    static int InPieces(const unsigned char* data, std::size_t size, std::size_t pieceSize, Take& take);

    std::unique_ptr<unsigned char[]> m_memory;
    const std::size_t m_memorySize;
    SpillStore* m_spill;
    std::size_t m_size = 0; // held in memory
    bool m_spilled = false;
};

template <class Take>
int HeldBytes::InPieces(const unsigned char* data, std::size_t size, std::size_t pieceSize, Take& take) {
    for (std::size_t at = 0; at < size; at += pieceSize) {
        const std::size_t count = size - at < pieceSize ? size - at : pieceSize;
        const int result = take(data + at, count);
        if (result != 0)
            return result;
    }
    return HELD_OK;
}

template <class Take> int HeldBytes::ForEachPiece(std::size_t pieceSize, Take take) {
    int result = InPieces(m_memory.get(), m_size, pieceSize, take);
    if (result != HELD_OK || !m_spilled)
        return result;
    if (!m_spill->Rewind())
        return HELD_STORE_FAILED;
    for (;;) {
        const unsigned char* data = nullptr;
        const long got = m_spill->Read(&data);
        if (got < 0)
            return HELD_STORE_FAILED;
        if (got == 0)
            return HELD_OK;
        result = InPieces(data, static_cast<std::size_t>(got), pieceSize, take);
        if (result != HELD_OK)
            return result;
    }
}
