#include "ConvertStepFile.h"

#include "Utf8Mark.h"

namespace {

// A step's conversion costs little beside reading and writing the file, so
// it runs on the calling thread whatever the file's size: a second thread
// (SpanRun.h) would hand the turn to read and to write over for every read,
// and on a busy machine wait for a processor, for more than it saves.
// SpanRun decides on a second thread by the source's size alone; the
// conversion is told of none.
class OneThread : public TextConversion {
public:
    explicit OneThread(TextConversion& conversion) : m_conversion(conversion) {}

    bool Prepare(unsigned long long /*sourceSize*/, std::size_t readSize) override {
        return m_conversion.Prepare(0, readSize);
    }
    unsigned long long MostOutput(unsigned long long sourceSize) const override {
        return m_conversion.MostOutput(sourceSize);
    }
    int Run(ByteReader& reader, ByteWriter& writer) override { return m_conversion.Run(reader, writer); }

private:
    TextConversion& m_conversion;
};

} // namespace

int ConvertLineEndsFile(const wchar_t* sourcePath, const wchar_t* destinationPath, LineEnd lineEnd,
                        std::size_t readSize) {
    LineEndSpan span(lineEnd);
    SpanRun run(span);
    OneThread oneThread(run);
    return ConvertTextFile(sourcePath, destinationPath, oneThread, readSize);
}

int AddUtf8MarkFile(const wchar_t* sourcePath, const wchar_t* destinationPath, std::size_t readSize) {
    Utf8MarkConversion conversion;
    OneThread oneThread(conversion);
    return ConvertTextFile(sourcePath, destinationPath, oneThread, readSize);
}
