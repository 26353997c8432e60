// ByteReader and ByteWriter over open Win32 file handles (not owned).
#pragma once

#include "ByteStreams.h"

#include <windows.h>

class FileReader : public ByteReader {
public:
    explicit FileReader(HANDLE file) : m_file(file) {}
    long Read(char* buffer, std::size_t capacity) override;

private:
    HANDLE m_file;
};

// Writes everything it is given, in as many calls as the system needs.
class FileWriter : public ByteWriter {
public:
    explicit FileWriter(HANDLE file) : m_file(file) {}
    bool Write(const char* data, std::size_t size) override;

private:
    HANDLE m_file;
};
