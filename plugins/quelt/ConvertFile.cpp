#include "ConvertFile.h"

#include "FileOpening.h"
#include "FileStreams.h"
#include "TabExpander.h"
#include "WidePath.h"

#include <windows.h>

static_assert(int(CONVERT_SOURCE_NOT_OPENED) == OPEN_SOURCE_FAILED &&
                  int(CONVERT_DESTINATION_NOT_OPENED) == OPEN_DESTINATION_FAILED &&
                  int(CONVERT_SAME_FILE) == OPEN_SAME_FILE,
              "the checks before converting report with the converter's own codes");

namespace {

// Reads of a small file need buffers no larger than the file: most files
// converted are a few KiB, and buffers of a few MiB, allocated and freed for
// each, would cost more than the conversion.
std::size_t ReadSizeFor(ULONGLONG fileSize) {
    if (fileSize == 0)
        return 1;
    return fileSize < TabExpander::kDefaultBufferSize ? static_cast<std::size_t>(fileSize)
                                                      : TabExpander::kDefaultBufferSize;
}

} // namespace

int ConvertFile(const wchar_t* sourcePath, const wchar_t* destinationPath, int tabWidth,
                FileFactsReader readFacts) {
    SourceFile source;
    int opened = OpenSourceFile(sourcePath, readFacts, &source);
    if (opened != OPEN_OK)
        return opened;

    TabExpander expander(tabWidth, ReadSizeFor(source.facts.size));
    if (!expander.Ready())
        return CONVERT_NO_MEMORY;

    DestinationFile destination;
    opened = OpenDestinationFile(destinationPath, source, readFacts, &destination);
    if (opened != OPEN_OK)
        return opened;
    // Its old contents go before the new ones are written.
    if (!destination.isDevice && destination.facts.size != 0 && !SetEndOfFile(destination.file.Get()))
        return CONVERT_DESTINATION_NOT_OPENED;

    FileReader reader(source.file.Get());
    FileWriter writer(destination.file.Get());
    int expanded = expander.Run(reader, writer);
    source.file.Close();
    bool closed = destination.file.Close();
    if (expanded == EXPAND_WRITE_FAILED || !closed)
        return CONVERT_WRITE_FAILED;
    if (expanded == EXPAND_READ_FAILED)
        return CONVERT_READ_FAILED;
    return CONVERT_OK;
}

int ConvertFile(const char* sourcePath, const char* destinationPath, int tabWidth,
                FileFactsReader readFacts) {
    WidePath source(sourcePath), destination(destinationPath);
    return ConvertFile(source.Get(), destination.Get(), tabWidth, readFacts);
}
