#include "ConvertToUtf8File.h"

#include "FileOpening.h"
#include "FileStreams.h"
#include "PlatformCp932Table.h"
#include "Staging.h"

#include <windows.h>

namespace {

// Reads of a small file need buffers no larger than the file: most files
// converted are a few KiB.
std::size_t ReadSizeFor(ULONGLONG fileSize, std::size_t readSize) {
    if (fileSize == 0)
        return 1;
    return fileSize < readSize ? static_cast<std::size_t>(fileSize) : readSize;
}

int ResultOf(int converted) {
    switch (converted) {
    case CP932_TO_UTF8_OK:
        return UTF8_CONVERTED;
    case CP932_TO_UTF8_READ_FAILED:
        return UTF8_READ_FAILED;
    case CP932_TO_UTF8_WRITE_FAILED:
        return UTF8_WRITE_FAILED;
    default:
        return UTF8_NOT_CP932;
    }
}

// Converts straight into a destination this call created (removed again
// when the conversion fails), or into a device.
int ConvertInto(Cp932ToUtf8& converter, SourceFile& source, DestinationFile& destination,
                const wchar_t* destinationPath) {
    FileReader reader(source.file.Get());
    FileWriter writer(destination.file.Get());
    int result = ResultOf(converter.Run(reader, writer));
    source.file.Close();
    // Emptied first: should another program keep it from being removed,
    // no part of a conversion stays in it.
    if (result != UTF8_CONVERTED && !destination.isDevice) {
        LARGE_INTEGER start = {};
        SetFilePointerEx(destination.file.Get(), start, nullptr, FILE_BEGIN);
        SetEndOfFile(destination.file.Get());
    }
    if (!destination.file.Close() && result == UTF8_CONVERTED)
        result = UTF8_WRITE_FAILED;
    if (result != UTF8_CONVERTED && !destination.isDevice)
        DeleteFileW(destinationPath);
    return result;
}

// Converts into a staging area, and only when all of it has been converted
// into the existing destination.
int ConvertOver(Cp932ToUtf8& converter, SourceFile& source, DestinationFile& destination,
                const wchar_t* destinationPath) {
    // Three bytes of UTF-8 at most for each byte of the source.
    Staging staging(destinationPath, 3 * source.facts.size);
    FileReader reader(source.file.Get());
    int result = ResultOf(converter.Run(reader, staging));
    source.file.Close();
    if (result != UTF8_CONVERTED)
        return result;
    bool copied = staging.CopyInto(destination.file.Get());
    return destination.file.Close() && copied ? UTF8_CONVERTED : UTF8_WRITE_FAILED;
}

} // namespace

int ConvertToUtf8File(const wchar_t* sourcePath, const wchar_t* destinationPath, std::size_t readSize) {
    PlatformTable state;
    const Cp932Table* table = PlatformCp932Table(&state);
    if (table == nullptr)
        return state == PlatformTable::NoMemory ? UTF8_NO_MEMORY : UTF8_NO_CODE_PAGE;

    SourceFile source;
    int opened = OpenSourceFile(sourcePath, ReadFileFacts, &source);
    if (opened != OPEN_OK)
        return opened;

    Cp932ToUtf8 converter(*table, ReadSizeFor(source.facts.size, readSize));
    if (!converter.Ready())
        return UTF8_NO_MEMORY;

    DestinationFile destination;
    opened = OpenDestinationFile(destinationPath, source, ReadFileFacts, &destination);
    if (opened != OPEN_OK)
        return opened;
    if (destination.createdHere || destination.isDevice)
        return ConvertInto(converter, source, destination, destinationPath);
    return ConvertOver(converter, source, destination, destinationPath);
}
