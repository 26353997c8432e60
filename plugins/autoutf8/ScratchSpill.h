// The SpillStore of AutoUtf8Dll's held bytes: a scratch file that the
// system deletes when it is closed (Staging.h's CreateStagingFile), made
// on the first byte that does not fit the memory, and read back through a
// buffer of its own.
#pragma once

#include "FileHandle.h"
#include "HeldBytes.h"

#include <memory>

class ScratchSpill : public SpillStore {
public:
    static constexpr std::size_t kReadSize = 64 * 1024;

    // destinationPath (UTF-16) stays the caller's, for as long as this
    // object lives: where the folder for temporary files takes no file,
    // the scratch file lies beside the destination.
    explicit ScratchSpill(const wchar_t* destinationPath) : m_destinationPath(destinationPath) {}

    bool Write(const unsigned char* data, std::size_t size) override;
    bool Rewind() override;
    long Read(const unsigned char** data) override;
    bool Clear() override;

private:
    const wchar_t* m_destinationPath;
    FileHandle m_file;
    std::unique_ptr<unsigned char[]> m_buffer; // for reading back
};
