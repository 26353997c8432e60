/*
 * Value-parameterized tests run one converter plug-in DLL, loaded by the fixture, inside a fresh
 * wide-named scratch folder. They cover exact and long names through VarnoConvW, destinations held
 * by another handle, the sharing and closing of both files, and ANSI names outside code page 932.
 * The parameter supplies the sample text and its expected conversion. Two free helpers check a
 * plug-in's export table and what its DllInfo writes, and each test program calls them for its own
 * DLL.
 */
#include "ConverterPluginTest.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Another program's handle on a file, for as long as the object lives.
class OtherOpener {
public:
    // Opens only an existing file with the given access and sharing. A failed open leaves
    // INVALID_HANDLE_VALUE, which IsOpen reports and the destructor skips.
    OtherOpener(const std::wstring& path, DWORD access, DWORD sharing)
        : m_file(CreateFileW(path.c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr)) {}
    ~OtherOpener() {
        if (IsOpen())
            CloseHandle(m_file);
    }
    OtherOpener(const OtherOpener&) = delete;
    OtherOpener& operator=(const OtherOpener&) = delete;
    bool IsOpen() const { return m_file != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_file;
};

const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

TEST_P(ConverterPluginTest, VarnoConvWConvertsEveryFileUnderItsExactName) {
    const ConverterPlugin& p = GetParam();
    // What Conv makes of the text: VarnoConvW must make the same.
    WriteFileBytes(folder.Ansi() / "plain.txt", p.source);
    // Conv's output is first checked against the expected text and then serves as the reference
    // that every wide conversion must match.
    ASSERT_EQ(0, plugin.Convert(folder.Ansi() / "plain.txt", folder.Ansi() / "plain-converted.txt"));
    const std::string byConv = ReadFileBytes(folder.Ansi() / "plain-converted.txt");
    ASSERT_EQ(p.converted, byConv);

    const std::wstring sources = folder / L"sources", destinations = folder / L"destinations";
    ASSERT_TRUE(CreateDirectoryW(sources.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(destinations.c_str(), nullptr));
    // Names that code page 932 cannot hold or would spell as another
    // file, and names that only the "\\?\" form keeps as they are.
    static const struct {
        const char* label;
        const wchar_t* name;
        bool extended; // in the "\\?\" form
    } cases[] = {
        {"yen sign, a backslash in code page 932's best fit", L"..¥x.c", false},
        {"e acute, an e in best fit", L"café.c", false},
        {"Korean", L"한국.c", false},
        {"Chinese", L"中文.c", false},
        {"emoji, a surrogate pair", L"😀.c", false},
        {"second byte 0x5C in code page 932", L"表.c", false},
        {"ends in a dot", L"dot.", true},
        {"ends in a space", L"space ", true},
        {"a device name", L"CON", true},
        {"a device name with an extension", L"aux.c", true},
    };
    std::vector<std::wstring> names;
    for (const auto& c : cases) {
        std::wstring source = sources + L"\\" + c.name, destination = destinations + L"\\" + c.name;
        if (c.extended) {
            source = Extended(source);
            destination = Extended(destination);
        }
        // Each case converts into the same name under destinations and must leave the source's
        // bytes unchanged.
        WriteFileBytes(source, p.source);
        EXPECT_EQ(0, plugin.ConvertW(source, destination)) << c.label;
        EXPECT_EQ(byConv, ReadFileBytes(destination)) << c.label;
        EXPECT_EQ(p.source, ReadFileBytes(source)) << c.label;
        names.push_back(c.name);
    }
    // Nothing went to another spelling: not x.c beside the folders, nor
    // cafe.c beside café.c.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, NamesIn(destinations));
    EXPECT_EQ(names, NamesIn(sources));
    // The scratch folder's top level must hold exactly these four entries, so no conversion wrote
    // outside the two folders.
    EXPECT_EQ((std::vector<std::wstring>{L"destinations", L"plain-converted.txt", L"plain.txt", L"sources"}),
              NamesIn(folder.Path()));
}

TEST_P(ConverterPluginTest, VarnoConvWConvertsPathsLongerThanMaxPath) {
    const ConverterPlugin& p = GetParam();
    const std::wstring part(100, L'x');
    std::wstring source = Extended(folder / L"s"), destination = Extended(folder / L"d");
    for (std::wstring* path : {&source, &destination}) {
        ASSERT_TRUE(CreateDirectoryW(path->c_str(), nullptr));
        for (int depth = 0; depth < 3; ++depth) {
            *path += L"\\" + part;
            ASSERT_TRUE(CreateDirectoryW(path->c_str(), nullptr)) << depth;
        }
    }
    source += L"\\長い.c";
    destination += L"\\長い.c";
    // Three levels of "\\" plus 100 characters add 303 characters to each path. The 4 allows for
    // the four-character "\\?\" prefix when comparing with MAX_PATH.
    ASSERT_GT(destination.size(), static_cast<std::size_t>(MAX_PATH + 4));
    WriteFileBytes(source, p.source);
    // Into a new destination, then over an existing one.
    EXPECT_EQ(0, plugin.ConvertW(source, destination));
    EXPECT_EQ(p.converted, ReadFileBytes(destination));
    // The old text is longer than either converted text, so a destination that was not truncated
    // would keep its tail and fail the comparison.
    WriteFileBytes(destination, "old contents, longer than the converted text of either plug-in\r\n");
    EXPECT_EQ(0, plugin.ConvertW(source, destination));
    EXPECT_EQ(p.converted, ReadFileBytes(destination));
}

TEST_P(ConverterPluginTest, ADestinationThatAnotherProgramMayWriteIsLeftAlone) {
    const ConverterPlugin& p = GetParam();
    const std::string old = "old destination, kept while another program may write it\r\n";
    WriteFileBytes(folder / L"source.txt", p.source);
    static const struct {
        const char* label;
        DWORD access;
        DWORD sharing;
        bool converts;
    } others[] = {
        {"a writer that shares reading and writing", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
         false},
        {"a reader and writer that shares everything", GENERIC_READ | GENERIC_WRITE, kShareAll, false},
        {"a reader that denies writers", GENERIC_READ, FILE_SHARE_READ, false},
        {"a reader that shares everything", GENERIC_READ, kShareAll, true},
        {"a reader that shares reading and writing", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
    };
    // Every holder is tried against both Conv and VarnoConvW, with the destination rewritten and
    // reopened each time. By the table, only a read-only holder that shares writing lets the
    // conversion through. Any writer, or a reader that denies writers, gets -2 and leaves the old
    // bytes in place.
    for (const auto& other : others) {
        for (bool wide : {false, true}) {
            WriteFileBytes(folder / L"destination.txt", old);
            OtherOpener opener(folder / L"destination.txt", other.access, other.sharing);
            ASSERT_TRUE(opener.IsOpen()) << other.label;
            int result =
                wide ? plugin.ConvertW(folder / L"source.txt", folder / L"destination.txt")
                     : plugin.Convert(folder.Ansi() / "source.txt", folder.Ansi() / "destination.txt");
            std::string label = std::string(other.label) + (wide ? ", VarnoConvW" : ", Conv");
            EXPECT_EQ(other.converts ? 0 : -2, result) << label;
            EXPECT_EQ(other.converts ? p.converted : old, ReadFileBytes(folder / L"destination.txt"))
                << label;
        }
    }
}

TEST_P(ConverterPluginTest, TheSourceIsSharedAndNothingStaysOpen) {
    const ConverterPlugin& p = GetParam();
    WriteFileBytes(folder / L"source.txt", p.source);
    {
        // The holder has write access, so the plug-in's own open of the source must share writing
        // for the conversion to return 0.
        OtherOpener writer(folder / L"source.txt", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(writer.IsOpen());
        EXPECT_EQ(0, plugin.ConvertW(folder / L"source.txt", folder / L"destination.txt"));
    }
    EXPECT_EQ(p.converted, ReadFileBytes(folder / L"destination.txt"));
    // An open with no sharing succeeds only when no other handle is open, so this shows the
    // plug-in closed both files.
    for (const wchar_t* name : {L"source.txt", L"destination.txt"}) {
        OtherOpener exclusive(folder / name, GENERIC_READ | GENERIC_WRITE, 0);
        EXPECT_TRUE(exclusive.IsOpen()) << testing::PrintToString(std::wstring(name));
    }
}

TEST_P(ConverterPluginTest, AnsiPathsThatAreNotCodePage932NameNoFile) {
    // Not valid code page 932: an unassigned pair, a lead byte at the end.
    // The destination is refused rather than written under a name the
    // system makes up for the bytes.
    WriteFileBytes(folder.Ansi() / "source.txt", GetParam().source);
    static const struct {
        const char* source;
        const char* destination;
        int expected;
    } cases[] = {
        {"\x85\x40.txt", "destination.txt", -1},
        {"source.txt\x82", "destination.txt", -1},
        {"source.txt", "\x85\x40.txt", -2},
        {"source.txt", "destination\x82", -2},
    };
    // Each case must return its code, -1 for a bad source name and -2 for a bad destination, and
    // leave source.txt as the folder's only file.
    for (const auto& c : cases) {
        std::string label = testing::PrintToString(std::string(c.source)) + " to " +
                            testing::PrintToString(std::string(c.destination));
        EXPECT_EQ(c.expected, plugin.Convert(folder.Ansi() / c.source, folder.Ansi() / c.destination))
            << label;
        EXPECT_EQ(std::vector<std::wstring>{L"source.txt"}, NamesIn(folder.Path())) << label;
    }
}

} // namespace

// Each ordinal must resolve to the same address GetProcAddress finds under the expected name, so
// the name and the ordinal are one export.
void ExpectConverterExports(PluginLibrary& plugin, const char* infoName, const char* convName,
                            const char* directoryName, int step) {
    const struct {
        int ordinal;
        const char* name;
    } exports[] = {{1, infoName}, {2, convName}, {5, "VarnoConvW"}, {6, "VarnoStep"},
                   {7, "VarnoResultText"}};
    for (const auto& e : exports) {
        EXPECT_NE(nullptr, plugin.Ordinal(e.ordinal)) << e.name;
        EXPECT_EQ(plugin.Ordinal(e.ordinal), reinterpret_cast<void*>(GetProcAddress(plugin.Module(), e.name)))
            << e.name;
    }
    // Ordinals 3 and 4 stay empty and nothing sits at 8, just past VarnoResultText.
    EXPECT_EQ(nullptr, plugin.Ordinal(3)) << "no Init";
    EXPECT_EQ(nullptr, plugin.Ordinal(4)) << "no Finalize";
    EXPECT_NE(plugin.Ordinal(2), plugin.Ordinal(5)) << "VarnoConvW is not Conv";
    EXPECT_EQ(nullptr, plugin.Ordinal(8));
    EXPECT_EQ(directoryName, plugin.ExportDirectoryName());
    // The step function must exist before it is called; its return value is compared with the
    // expected rank.
    ASSERT_NE(nullptr, plugin.Step());
    EXPECT_EQ(step, plugin.Step()());
}

// name and description are taken by value because a NUL is appended to each for the comparison.
void ExpectDllInfoTexts(PluginLibrary& plugin, std::string name, std::string description) {
    const char kSentinel = '\xEE'; // in neither text
    std::vector<char> nameBlock(PLUGIN_NAME_SIZE, kSentinel);
    std::vector<char> descriptionBlock(PLUGIN_DESC_SIZE, kSentinel);
    ASSERT_NE(nullptr, plugin.DllInfo());
    EXPECT_EQ(0, plugin.DllInfo()(nameBlock.data(), descriptionBlock.data()));
    // Each text plus its NUL must fit its block, so the comparisons below stay inside the buffers.
    ASSERT_LT(name.size(), nameBlock.size());
    ASSERT_LT(description.size(), descriptionBlock.size());
    name.push_back('\0');
    description.push_back('\0');
    EXPECT_EQ(name, std::string(nameBlock.data(), name.size()));
    EXPECT_EQ(description, std::string(descriptionBlock.data(), description.size()));
    // Every byte after the NUL must still be the sentinel. For a 5-byte name, 6 bytes are compared
    // as text and NUL, and the other PLUGIN_NAME_SIZE − 6 must be unchanged.
    EXPECT_EQ(std::string(nameBlock.size() - name.size(), kSentinel),
              std::string(nameBlock.data() + name.size(), nameBlock.size() - name.size()));
    EXPECT_EQ(std::string(descriptionBlock.size() - description.size(), kSentinel),
              std::string(descriptionBlock.data() + description.size(),
                          descriptionBlock.size() - description.size()));
}
