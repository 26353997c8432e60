/*
 * Holds converted bytes until CopyInto puts them into the destination. They stay in a memory block
 * sized to the expected size when that is at most kMemorySize. Otherwise they go to a scratch file
 * deleted on close, made in the temporary folder or, failing that, in the destination's folder.
 * Write fills the block while the bytes fit and moves them to the file the first time they do not.
 * m_size counts every byte written, wherever it went.
 */
#include "Staging.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

const DWORD kCopyBlock = 256 * 1024;

// Room for a folder path and a scratch file's name in it.
const std::size_t kPathRoom = MAX_PATH + 1;

// Copies the folder part of a path, final separator included, into folder
// (kPathRoom bytes), going by whole characters of the ANSI code page: a
// second byte may be 0x5C. False when the path has none.
bool FolderOf(const char* path, char* folder) {
    const char* afterSeparator = path;
    for (const char* at = path; *at != '\0'; at = CharNextA(at)) {
        // A drive colon ends the folder too: "C:\dir\out.txt" gives "C:\dir\" and "C:out.txt"
        // gives "C:". A bare name gives length zero and false.
        if (*at == '\\' || *at == '/' || *at == ':')
            afterSeparator = at + 1;
    }
    std::size_t length = static_cast<std::size_t>(afterSeparator - path);
    if (length == 0 || length >= kPathRoom)
        return false;
    std::memcpy(folder, path, length);
    folder[length] = '\0';
    return true;
}

bool TemporaryFolder(char* folder) {
    // GetTempPathA returns the length without the NUL when the path fits, the room it needs when
    // it does not, and zero on failure, so only 1 to MAX_PATH is a usable folder.
    DWORD length = GetTempPathA(kPathRoom, folder);
    return length > 0 && length < kPathRoom;
}

// A new file of a name no other has, in the folder; an invalid handle when
// none can be made there.
HANDLE CreateScratchFile(const char* folder) {
    // Shared by every call, so later scratch files of this process get new names even after
    // earlier ones were deleted.
    static unsigned s_counter = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char path[kPathRoom];
        int length = std::snprintf(path, sizeof path, "%s~utf8dll-%lx-%x.tmp", folder,
                                   static_cast<unsigned long>(GetCurrentProcessId()), s_counter++);
        if (length < 0 || static_cast<std::size_t>(length) >= sizeof path)
            return INVALID_HANDLE_VALUE;
        HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_SEQUENTIAL_SCAN,
                                  nullptr);
        // Only a name already taken leads to another try. Any other failure returns at once, so
        // that CreateStagingFile can try the destination's folder.
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

HANDLE CreateStagingFile(const char* destinationPath) {
    char folder[kPathRoom];
    HANDLE file = INVALID_HANDLE_VALUE;
    if (TemporaryFolder(folder))
        file = CreateScratchFile(folder);
    if (file == INVALID_HANDLE_VALUE && FolderOf(destinationPath, folder))
        file = CreateScratchFile(folder);
    return file;
}

// Grows or truncates the file and leaves its pointer at the new end, so callers rewind before
// writing.
bool SetSize(HANDLE file, ULONGLONG size) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(size);
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

bool Rewind(HANDLE file) {
    LARGE_INTEGER start = {};
    return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) != FALSE;
}

} // namespace

Staging::Staging(const char* destinationPath, ULONGLONG expectedSize) : m_destinationPath(destinationPath) {
    if (expectedSize <= kMemorySize) {
        // An expected size of zero still gets a one-byte block.
        m_memorySize = expectedSize > 0 ? static_cast<std::size_t>(expectedSize) : 1;
        m_memory.reset(new (std::nothrow) char[m_memorySize]);
    }
}

bool Staging::MoveToFile() {
    m_file = FileHandle(CreateStagingFile(m_destinationPath));
    if (!m_file.IsOpen())
        return false;
    bool moved = m_memory == nullptr ||
                 FileWriter(m_file.Get()).Write(m_memory.get(), static_cast<std::size_t>(m_size));
    m_memory.reset();
    return moved;
}

bool Staging::Write(const char* data, std::size_t size) {
    // Example: a 10-byte block holding 8 bytes takes a 2-byte write in memory. A 3-byte write
    // instead moves the 8 bytes to the file and appends the 3 there.
    if (m_memory != nullptr && m_size + size <= m_memorySize) {
        std::memcpy(m_memory.get() + m_size, data, size);
        m_size += size;
        return true;
    }
    if (!m_file.IsOpen() && !MoveToFile())
        return false;
    m_size += size;
    return FileWriter(m_file.Get()).Write(data, size);
}

bool Staging::CopyInto(HANDLE destination) {
    // Nothing written, and no memory for it: an empty file stands in.
    if (m_memory == nullptr && !m_file.IsOpen() && !MoveToFile())
        return false;
    LARGE_INTEGER oldSize;
    std::unique_ptr<char[]> block;
    // After writing, the scratch file's pointer is at its end, so it is rewound before the copy;
    // the copy block is needed only on this path.
    if (m_memory == nullptr) {
        block.reset(new (std::nothrow) char[kCopyBlock]);
        if (block == nullptr || !Rewind(m_file.Get()))
            return false;
    }
    if (!GetFileSizeEx(destination, &oldSize))
        return false;
    // Claims the disk room before any old byte is overwritten; where that fails, the old size is
    // put back.
    if (m_size > static_cast<ULONGLONG>(oldSize.QuadPart) && !SetSize(destination, m_size)) {
        SetSize(destination, static_cast<ULONGLONG>(oldSize.QuadPart));
        return false;
    }
    if (!Rewind(destination))
        return false;
    FileWriter writer(destination);
    if (m_memory != nullptr) {
        if (!writer.Write(m_memory.get(), static_cast<std::size_t>(m_size)))
            return false;
    } else {
        FileReader reader(m_file.Get());
        for (ULONGLONG copied = 0; copied < m_size;) {
            long got = reader.Read(block.get(), kCopyBlock);
            if (got <= 0 || !writer.Write(block.get(), static_cast<std::size_t>(got)))
                return false;
            copied += static_cast<ULONGLONG>(got);
        }
    }
    // Cuts off what is left of longer old contents: 100 old bytes and 40 new leave 40.
    return SetSize(destination, m_size);
}
