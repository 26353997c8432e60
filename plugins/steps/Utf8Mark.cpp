/*
 * Puts the UTF-8 byte-order mark before a stream's bytes, then checks and copies the result as
 * strict UTF-8 without NUL. Utf8MarkedReader reads the source's first bytes once, on its first
 * Read, into a head that also holds the mark where one is added; it hands out that head before
 * passing reads straight through. Utf8CheckSpan runs the 64-byte check where allowed, then the
 * character-at-a-time copy over what is left. It tells a NUL from other faults by the byte where
 * the copy stopped.
 */
#include "Utf8Mark.h"

#include "AutoToUtf8.h"
#include "Utf8CheckWide.h"
#include "Utf8Copy.h"

#include <cstring>

bool Utf8MarkedReader::Start() {
    m_started = true;
    unsigned char first[kUtf8MarkSize];
    std::size_t got = 0;
    // A Read may return fewer bytes than asked, so this loops until the mark's size has arrived or
    // the source ends.
    while (got < kUtf8MarkSize) {
        const long read = m_source.Read(reinterpret_cast<char*>(first + got), kUtf8MarkSize - got);
        // A negative count, or more than was asked for, is a failure; Read then returns -1.
        if (read < 0 || static_cast<unsigned long>(read) > kUtf8MarkSize - got)
            return false;
        if (read == 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    // A source shorter than the mark counts as unmarked, so it gets the mark before it.
    const bool marked = got == kUtf8MarkSize && std::memcmp(first, kUtf8Mark, kUtf8MarkSize) == 0;
    // A source that begins with a UTF-16 mark gets no UTF-8 mark: the head holds only its own
    // bytes.
    if (!marked && !StartsWithUtf16Mark(first, got)) {
        std::memcpy(m_head, kUtf8Mark, kUtf8MarkSize);
        m_headSize = kUtf8MarkSize;
    }
    // The head has room for twice the mark's size: the added mark plus at most that many bytes
    // read.
    std::memcpy(m_head + m_headSize, first, got);
    m_headSize += got;
    return true;
}

long Utf8MarkedReader::Read(char* buffer, std::size_t capacity) {
    if (!m_started && !Start())
        return -1;
    // Once the whole head has been handed out, reads go straight to the source.
    if (m_headAt == m_headSize)
        return m_source.Read(buffer, capacity);
    // The rest of the head, and as much of the source after it as fits.
    std::size_t size = m_headSize - m_headAt;
    if (size > capacity)
        size = capacity;
    std::memcpy(buffer, m_head + m_headAt, size);
    m_headAt += size;
    // Only when the head runs out inside the buffer is the rest filled from the source: with
    // capacity 100 and 3 head bytes left, up to 97 more are read.
    if (m_headAt < m_headSize || size == capacity)
        return static_cast<long>(size);
    const long read = m_source.Read(buffer + size, capacity - size);
    if (read < 0 || static_cast<unsigned long>(read) > capacity - size)
        return -1;
    return static_cast<long>(size) + read;
}

int Utf8CheckSpan::ConvertText(const unsigned char* in, std::size_t size, bool final, unsigned char* out,
                               std::size_t* written, std::size_t* consumed) {
    const unsigned char* at = in;
    unsigned char* outAt = out;
    // The wide check moves at and outAt past the blocks it accepted; whatever remains goes to
    // CopyUtf8.
    if (m_wide)
        CheckUtf8Wide(at, in + size, outAt);
    std::size_t restWritten = 0, restConsumed = 0;
    const std::size_t rest = static_cast<std::size_t>(in + size - at);
    const int copied = CopyUtf8(at, rest, final, outAt, &restWritten, &restConsumed, m_wide);
    *written = static_cast<std::size_t>(outAt - out) + restWritten;
    *consumed = static_cast<std::size_t>(at - in) + restConsumed;
    // written and consumed add what each of the two stages covered.
    if (copied == AUTO_TO_UTF8_OK)
        return STEP_CONVERTED;
    // The copy stops at the first byte that is no text: a NUL, or one that
    // is not UTF-8.
    return restConsumed < rest && at[restConsumed] == 0 ? STEP_NOT_TEXT : STEP_NOT_UTF8;
}
