#include "ConvertFile.h"

#include "ConvertTextFile.h"
#include "TabExpander.h"
#include "WidePath.h"

#include <memory>
#include <new>

static_assert(int(CONVERT_SOURCE_NOT_OPENED) == TEXT_FILE_SOURCE_NOT_OPENED &&
                  int(CONVERT_DESTINATION_NOT_OPENED) == TEXT_FILE_DESTINATION_NOT_OPENED &&
                  int(CONVERT_SAME_FILE) == TEXT_FILE_SAME_FILE &&
                  int(CONVERT_READ_FAILED) == TEXT_FILE_READ_FAILED &&
                  int(CONVERT_WRITE_FAILED) == TEXT_FILE_WRITE_FAILED &&
                  int(CONVERT_NO_MEMORY) == TEXT_FILE_NO_MEMORY,
              "the shared file layer reports with the converter's own codes");

namespace {

// TabExpander as the shared file layer runs a conversion, with buffers no
// larger than the file: most files converted are a few KiB, and buffers of
// a few MiB, allocated and freed for each, would cost more than the
// conversion.
class TabConversion : public TextConversion {
public:
    explicit TabConversion(int tabWidth) : m_tabWidth(tabWidth) {}

    bool Prepare(unsigned long long, std::size_t readSize) override {
        m_expander.reset(new (std::nothrow) TabExpander(m_tabWidth, readSize));
        return m_expander != nullptr && m_expander->Ready();
    }

    // A tab becomes at most tabWidth spaces, a line end two bytes.
    unsigned long long MostOutput(unsigned long long sourceSize) const override {
        const unsigned long long perByte = m_tabWidth > 2 ? static_cast<unsigned long long>(m_tabWidth) : 2;
        return perByte * sourceSize;
    }

    int Run(ByteReader& reader, ByteWriter& writer) override {
        switch (m_expander->Run(reader, writer)) {
        case EXPAND_OK:
            return TEXT_RUN_OK;
        case EXPAND_READ_FAILED:
            return TEXT_RUN_READ_FAILED;
        case EXPAND_WORKER_FAULTED:
            return TEXT_RUN_WORKER_FAULTED;
        default:
            return TEXT_RUN_WRITE_FAILED;
        }
    }

private:
    int m_tabWidth;
    std::unique_ptr<TabExpander> m_expander;
};

} // namespace

int ConvertFile(const wchar_t* sourcePath, const wchar_t* destinationPath, int tabWidth,
                FileFactsReader readFacts) {
    TabConversion conversion(tabWidth);
    return ConvertTextFile(sourcePath, destinationPath, conversion, TabExpander::kDefaultBufferSize,
                           readFacts);
}

int ConvertFile(const char* sourcePath, const char* destinationPath, int tabWidth,
                FileFactsReader readFacts) {
    WidePath source(sourcePath), destination(destinationPath);
    return ConvertFile(source.Get(), destination.Get(), tabWidth, readFacts);
}
