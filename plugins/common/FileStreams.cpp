/*
 * Reads and writes open Win32 handles: Read returns the bytes got (0 at the end) or -1, and Write
 * calls WriteFile until every byte is taken.
 */
#include "FileStreams.h"

long FileReader::Read(char* buffer, std::size_t capacity) {
    DWORD got = 0;
    if (!ReadFile(m_file, buffer, static_cast<DWORD>(capacity), &got, nullptr))
        return -1;
    return static_cast<long>(got);
}

bool FileWriter::Write(const char* data, std::size_t size) {
    while (size > 0) {
        DWORD written = 0;
        // A write that takes no bytes would otherwise loop forever, so it counts as a failure.
        if (!WriteFile(m_file, data, static_cast<DWORD>(size), &written, nullptr) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}
