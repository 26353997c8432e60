#include "ConvertTextFile.h"

#include "FileStreams.h"
#include "Staging.h"
#include "ThreadFaults.h"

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

// Converts straight into a destination this call created, which is removed
// again when the conversion fails.
int ConvertInto(TextConversion& conversion, SourceFile& source, DestinationFile& destination) {
    FileReader reader(source.file.Get());
    FileWriter writer(destination.file.Get());
    int result = conversion.Run(reader, writer);
    source.file.Close();
    if (result != TEXT_FILE_CONVERTED) {
        DiscardDestination(&destination);
        return result;
    }
    // Closing writes out what the system still holds. Where that fails,
    // the file may be incomplete and is reported so; it is not removed by
    // its name, which by then may be another file's.
    return destination.file.Close() ? TEXT_FILE_CONVERTED : TEXT_FILE_WRITE_FAILED;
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

int ConvertFiles(const wchar_t* sourcePath, const wchar_t* destinationPath, TextConversion& conversion,
                 std::size_t readSize, FileFactsReader readFacts) {
    SourceFile source;
    int opened = OpenSourceFile(sourcePath, readFacts, &source);
    if (opened != OPEN_OK)
        return opened;

    if (!conversion.Prepare(source.facts.size, ReadSizeFor(source.facts.size, readSize)))
        return TEXT_FILE_NO_MEMORY;

    DestinationFile destination;
    opened = OpenDestinationFile(destinationPath, source, readFacts, &destination);
    if (opened != OPEN_OK)
        return opened;
    if (destination.createdHere)
        return ConvertInto(conversion, source, destination);
    return ConvertOver(conversion, source, destination, destinationPath);
}

} // namespace

int ConvertTextFile(const wchar_t* sourcePath, const wchar_t* destinationPath, TextConversion& conversion,
                    std::size_t readSize, FileFactsReader readFacts) {
    int result = ConvertFiles(sourcePath, destinationPath, conversion, readSize, readFacts);
    // The files are closed, and a destination made for the conversion is
    // gone: the fault that ended the second thread now ends the call.
    if (result == TEXT_RUN_WORKER_FAULTED)
        RaiseKeptFault();
    return result;
}
