// The conversion at the heart of QueltDll, free of any platform call: bytes
// of a text file in, its converted bytes out, one buffer at a time.
//
// The source is read as a text stream:
//   - CR immediately followed by LF arrives as one LF, also where the pair
//     straddles two reads; any other CR (also one that ends the file) stays;
//   - the first 0x1A ends the input: neither it nor anything after it counts.
// Every TAB becomes 1 to tabWidth spaces, up to the next multiple of tabWidth
// columns; the column counts bytes since the last LF (a double-byte character
// counts 2, a lone CR counts 1). Every LF is written as CR LF. All other
// bytes, NUL and 0x80..0xFF included, pass unchanged.
//
// The column is taken from output positions: the bytes written since the
// line began. Only its remainder modulo the tab width matters, so whenever
// the output buffer is handed on the count is reduced modulo the tab width:
// tab stops stay exact on a line of any length, and nothing can overflow.
//
// Speed: every special byte is below 0x20, so ordinary bytes are copied
// sixteen at a time with SSE2 (on every x86 processor a supported Windows
// runs on), one load, one compare and one store for sixteen bytes without
// such a byte. A zero byte placed behind each read stops every scan, so the
// loop never counts the bytes left. A run of tabs (indentation, mostly) is
// counted with one compare and written with whole stores of spaces; the
// same look at the bytes finds where the text behind the tabs ends, so a
// line's indentation and its text are written without waiting on each other.
//
// Memory is two buffers fixed at construction (four where two threads take
// the reads in turn), whatever the size of the file or the length of its
// lines.
#pragma once

#include "ByteStreams.h"

#include <cstddef>
#include <memory>

enum ExpandResult {
    EXPAND_OK = 0,
    EXPAND_READ_FAILED = -1,  // the output so far has been written
    EXPAND_WRITE_FAILED = -2, // stopped at the first failed write
    // A fault ended the second thread's share of the work; its exception
    // code is kept for this thread (ThreadFaults.h).
    EXPAND_WORKER_FAULTED = -3,
};

class TabExpander {
public:
    static constexpr std::size_t kDefaultBufferSize = 256 * 1024;

    // A tab width below 1 counts as 1: a tab always yields at least one
    // space. bufferSize is the size of one read (at least 1); the output
    // buffer holds what one read can become, up to 16 times as much for
    // wide tabs.
    // With a buffer of at least shareFrom bytes (0: never), where the
    // machine runs two threads at once and a tab is at most 16 spaces, two
    // threads with buffers of their own take the reads in turn: each reads,
    // converts and writes every other read, in the file's order, while the
    // other converts its own.
    static constexpr std::size_t kDefaultShareFrom = 128 * 1024;

    explicit TabExpander(int tabWidth, std::size_t bufferSize = kDefaultBufferSize,
                         std::size_t shareFrom = kDefaultShareFrom);

    // False when the buffers could not be allocated; Run must not be called.
    bool Ready() const { return m_input != nullptr && m_output != nullptr; }

    // Converts the whole input. May be called again for another stream.
    int Run(ByteReader& reader, ByteWriter& writer);

    // How tabs are expanded: the remainder of a column by a power of two is
    // a mask; a tab wider than 16 may not fit in the room kept for a read.
    enum class TabKind { PowerOfTwo, Short, Wide };

private:
    class Lanes;
    int MaxBytesPerByte() const;
    char* LaneInput(int lane) const;
    char* LaneOutput(int lane) const;
    template <TabKind kind> int Expand(ByteReader& reader, ByteWriter& writer);
    template <TabKind kind> int ExpandInLanes(ByteReader& reader, ByteWriter& writer);

    int m_tabWidth;
    std::size_t m_inputSize;
    std::size_t m_outputSize;
    std::unique_ptr<char[]> m_input;
    std::unique_ptr<char[]> m_output;
    std::unique_ptr<char[]> m_secondInput;
    std::unique_ptr<char[]> m_secondOutput;
};
