// Where converted text waits until it is known to be whole, before it goes
// into an existing destination: in memory when the text of a small source
// fits a fixed buffer, else in a scratch file that the system deletes when
// it is closed, also when the process ends without closing it. A text
// that outgrows the buffer (a source that grew while it was read) moves on
// into a scratch file. The scratch file lies in the folder for temporary
// files or, where that cannot take it, beside the destination.
//
// The text is then copied into the destination file itself, so that the
// destination keeps what makes it that file: its other names (hard
// links), its attributes, its permissions.
#pragma once

#include "FileHandle.h"
#include "FileStreams.h"

#include <memory>

// A scratch file, opened for reading and writing, that the system deletes
// when it is closed: in the folder for temporary files or, where that
// cannot take it, beside the destination. An invalid handle when neither
// can. Other text converters hold bytes in it too.
HANDLE CreateStagingFile(const wchar_t* destinationPath);

class Staging : public ByteWriter {
public:
    // Texts of up to this many bytes wait in memory.
    static constexpr std::size_t kMemorySize = 1024 * 1024;

    // expectedSize: the most the text can be, as far as known now.
    // destinationPath (UTF-16) stays the caller's, for as long as this
    // object lives.
    Staging(const wchar_t* destinationPath, ULONGLONG expectedSize);

    // False when the text could be kept neither in memory nor in a file.
    bool Write(const char* data, std::size_t size) override;

    // Replaces the contents of the open destination with everything
    // written. Room for the new contents is claimed before the first old
    // byte is overwritten, by writing the part beyond the old end first:
    // where the disk has no room for it, the destination is left as it
    // was. No more is written than the new contents. False when writing
    // failed.
    bool CopyInto(HANDLE destination);

private:
    bool MoveToFile();
    // Writes the text's bytes [from, to) at the destination's position;
    // block: kCopyBlock bytes, for a text in the scratch file.
    bool CopyRange(ULONGLONG from, ULONGLONG to, char* block, HANDLE destination);

    const wchar_t* m_destinationPath;
    std::unique_ptr<char[]> m_memory; // null once (or when) the text is in the file
    std::size_t m_memorySize = 0;
    FileHandle m_file;
    ULONGLONG m_size = 0; // bytes written
};
