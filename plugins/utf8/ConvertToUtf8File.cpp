#include "ConvertToUtf8File.h"

#include "ConvertTextFile.h"
#include "PlatformCp932Table.h"

#include <memory>
#include <new>

namespace {

// Utf8Dll's conversion for ConvertTextFile: Cp932ToUtf8 with its buffers
// sized for the file.
class Utf8Conversion : public TextConversion {
public:
    explicit Utf8Conversion(const Cp932Table& table) : m_table(table) {}

    bool Prepare(ULONGLONG /*sourceSize*/, std::size_t readSize) override {
        m_converter.reset(new (std::nothrow) Cp932ToUtf8(m_table, readSize));
        return m_converter != nullptr && m_converter->Ready();
    }

    // Three bytes of UTF-8 at most for each byte of the source.
    ULONGLONG MostOutput(ULONGLONG sourceSize) const override { return 3 * sourceSize; }

    int Run(ByteReader& reader, ByteWriter& writer) override {
        switch (m_converter->Run(reader, writer)) {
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

private:
    const Cp932Table& m_table;
    std::unique_ptr<Cp932ToUtf8> m_converter;
};

} // namespace

int ConvertToUtf8File(const wchar_t* sourcePath, const wchar_t* destinationPath, std::size_t readSize) {
    PlatformTable state;
    const Cp932Table* table = PlatformCp932Table(&state);
    if (table == nullptr)
        return state == PlatformTable::NoMemory ? UTF8_NO_MEMORY : UTF8_NO_CODE_PAGE;
    Utf8Conversion conversion(*table);
    return ConvertTextFile(sourcePath, destinationPath, conversion, readSize);
}
