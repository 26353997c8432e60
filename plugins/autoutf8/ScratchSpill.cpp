/*
 * Keeps held bytes in a scratch file that the first Write creates, then reads them back in
 * kReadSize pieces through a buffer that Rewind allocates. Rewind comes before Read: it makes the
 * buffer and moves the file position to the start. Clear empties the file but keeps it open for
 * reuse.
 */
#include "ScratchSpill.h"

#include "FileStreams.h"
#include "Staging.h"

#include <new>

namespace {

bool SetPosition(HANDLE file, ULONGLONG offset) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) != FALSE;
}

} // namespace

bool ScratchSpill::Write(const unsigned char* data, std::size_t size) {
    if (!m_file.IsOpen()) {
        // Made only once; later writes go on from the file's current position.
        m_file = FileHandle(CreateStagingFile(m_destinationPath));
        if (!m_file.IsOpen())
            return false;
    }
    return FileWriter(m_file.Get()).Write(reinterpret_cast<const char*>(data), size);
}

bool ScratchSpill::Rewind() {
    if (m_buffer == nullptr)
        m_buffer.reset(new (std::nothrow) unsigned char[kReadSize]);
    return m_buffer != nullptr && m_file.IsOpen() && SetPosition(m_file.Get(), 0);
}

long ScratchSpill::Read(const unsigned char** data) {
    *data = m_buffer.get();
    // Returns FileReader's count; the bytes lie in the buffer given through *data.
    return FileReader(m_file.Get()).Read(reinterpret_cast<char*>(m_buffer.get()), kReadSize);
}

bool ScratchSpill::Clear() {
    // With no file yet there is nothing to drop, so this succeeds.
    return !m_file.IsOpen() || (SetPosition(m_file.Get(), 0) && SetEndOfFile(m_file.Get()));
}
