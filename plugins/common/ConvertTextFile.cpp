#include "ConvertTextFile.h"

#include "FileStreams.h"
#include "Staging.h"

namespace {

// Reads of a small file need buffers no larger than the file: most files
// converted are a few KiB.
std::size_t ReadSizeFor(ULONGLONG fileSize, std::size_t readSize) {
    if (readSize < 1)
        readSize = 1;
    if (fileSize == 0)
        return 1;
    return fileSize < readSize ? static_cast<std::size_t>(fileSize) : readSize;
}

// Converts straight into a destination this call created (removed again
// when the conversion fails), or into a device.
int ConvertInto(TextConversion& conversion, SourceFile& source, DestinationFile& destination,
                const wchar_t* destinationPath) {
    FileReader reader(source.file.Get());
    FileWriter writer(destination.file.Get());
    int result = conversion.Run(reader, writer);
    source.file.Close();
    // Emptied first: should another program keep it from being removed,
    // no part of a conversion stays in it.
    if (result != TEXT_FILE_CONVERTED && !destination.isDevice) {
        LARGE_INTEGER start = {};
        SetFilePointerEx(destination.file.Get(), start, nullptr, FILE_BEGIN);
        SetEndOfFile(destination.file.Get());
    }
    if (!destination.file.Close() && result == TEXT_FILE_CONVERTED)
        result = TEXT_FILE_WRITE_FAILED;
    if (result != TEXT_FILE_CONVERTED && !destination.isDevice)
        DeleteFileW(destinationPath);
    return result;
}

// Converts into a staging area, and only when all of it has been converted
// into the existing destination.
int ConvertOver(TextConversion& conversion, SourceFile& source, DestinationFile& destination,
                const wchar_t* destinationPath) {
    Staging staging(destinationPath, conversion.MostOutput(source.facts.size));
    FileReader reader(source.file.Get());
    int result = conversion.Run(reader, staging);
    source.file.Close();
    if (result != TEXT_FILE_CONVERTED)
        return result;
    bool copied = staging.CopyInto(destination.file.Get());
    return destination.file.Close() && copied ? TEXT_FILE_CONVERTED : TEXT_FILE_WRITE_FAILED;
}

} // namespace

int ConvertTextFile(const wchar_t* sourcePath, const wchar_t* destinationPath, TextConversion& conversion,
                    std::size_t readSize) {
    SourceFile source;
    int opened = OpenSourceFile(sourcePath, ReadFileFacts, &source);
    if (opened != OPEN_OK)
        return opened;

    if (!conversion.Prepare(source.facts.size, ReadSizeFor(source.facts.size, readSize)))
        return TEXT_FILE_NO_MEMORY;

    DestinationFile destination;
    opened = OpenDestinationFile(destinationPath, source, ReadFileFacts, &destination);
    if (opened != OPEN_OK)
        return opened;
    if (destination.createdHere || destination.isDevice)
        return ConvertInto(conversion, source, destination, destinationPath);
    return ConvertOver(conversion, source, destination, destinationPath);
}
