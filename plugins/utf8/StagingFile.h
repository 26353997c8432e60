// Where converted text waits until it is known to be whole: a scratch file
// that the system deletes when it is closed, also when the process ends
// without closing it. It lies in the folder for temporary files or, where
// that cannot take it, beside the destination.
//
// Its contents are then copied into the destination file itself, so that
// the destination keeps what makes it that file: its other names (hard
// links), its attributes, its permissions.
#pragma once

#include "FileHandle.h"
#include "FileStreams.h"

class StagingFile {
public:
    // Makes the file; IsOpen tells whether that worked.
    explicit StagingFile(const char* destinationPath);

    bool IsOpen() const { return m_file.IsOpen(); }
    // Counts what it writes.
    ByteWriter& Writer() { return m_writer; }

    // Replaces the contents of the open destination with everything
    // written so far. Room for the new contents is claimed before the
    // first old byte is overwritten: where the disk has none, the
    // destination is left as it was. False when writing failed.
    bool CopyInto(HANDLE destination);

private:
    class CountingWriter : public ByteWriter {
    public:
        explicit CountingWriter(HANDLE file) : m_writer(file) {}
        bool Write(const char* data, std::size_t size) override;
        ULONGLONG Count() const { return m_count; }

    private:
        FileWriter m_writer;
        ULONGLONG m_count = 0;
    };

    FileHandle m_file;
    CountingWriter m_writer;
};
