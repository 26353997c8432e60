/*
 * Exercises the QueltDll.dll tab-to-space converter plug-in through the fixture's QueltLibrary,
 * covering its export table, its name and description blocks, its version resource and its
 * conversion entry point, run on real files in a per-test scratch folder. Most tests reach the
 * conversion through quelt.Convert or the raw Conv pointer. One test calls ConvertFile directly
 * with its own facts query. The read-error test skips unless the platform can produce a failing
 * read. The shared kConversionCases and the ConverterPluginTest suite fix the expected bytes: tabs
 * to stops four columns apart, LF to CR LF, and output ending at 0x1A.
 */
#include "ConversionCases.h"
#include "ConverterPluginTest.h"
#include "ConvertFile.h"
#include "Cp932Text.h"
#include "QueltLibrary.h"
#include "TabExpander.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// Each test gets a freshly loaded library and an empty scratch folder. SetUp ends the test with a
// fatal failure when the module did not load, so no check calls through a missing library.
class QueltDllTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(nullptr, quelt.Module()); }
    QueltLibrary quelt;
    // Joined with operator/, it gives path strings in the code page that the narrow entry points
    // take.
    ScratchFolder folder;
};

// Ordinals 1 to 7 must each resolve to the same address as the export of that name, and nothing
// may answer at ordinal 8.
TEST_F(QueltDllTest, ExportsItsEntryPointsByOrdinalAndName) {
    static const struct {
        int ordinal;
        const char* name;
    } exports[] = {{1, "QueltDllInfo"},  {2, "QueltConv"},  {3, "QueltInit"},
                   {4, "QueltFinalize"}, {5, "VarnoConvW"}, {6, "VarnoStep"},
                   {7, "VarnoResultText"}};
    for (const auto& e : exports) {
        EXPECT_NE(nullptr, quelt.Ordinal(e.ordinal)) << e.name;
        EXPECT_EQ(quelt.Ordinal(e.ordinal), reinterpret_cast<void*>(GetProcAddress(quelt.Module(), e.name)))
            << e.name;
    }
    EXPECT_EQ(nullptr, quelt.Ordinal(8));
    // Init and Finalize share one address, which fits the later test where both give 0 for any
    // arguments.
    EXPECT_EQ(quelt.Ordinal(3), quelt.Ordinal(4)) << "Init and Finalize are one function";
    EXPECT_NE(quelt.Ordinal(2), quelt.Ordinal(5)) << "VarnoConvW is not Conv";
    // The name in the export directory differs in case from the loaded file name, and the
    // comparison is exact.
    EXPECT_EQ("QUELTDLL.dll", quelt.ExportDirectoryName());
    // It counts columns in the text's own encoding, where a plug-in
    // without VarnoStep stands.
    ASSERT_NE(nullptr, quelt.Step());
    // VarnoStep takes no arguments and must answer with PLUGIN_STEP_DEFAULT.
    EXPECT_EQ(PLUGIN_STEP_DEFAULT, quelt.Step()());
}

// The sentinel fill exposes any byte written past a terminator. The first 25 name bytes and 126
// description bytes must be the text plus NUL, and every byte after them must still hold the
// sentinel.
TEST_F(QueltDllTest, DllInfoWritesExactlyTheNameAndDescriptionBlocks) {
    const char kSentinel = '\xEE'; // in neither text
    std::vector<char> name(PLUGIN_NAME_SIZE, kSentinel);
    std::vector<char> description(PLUGIN_DESC_SIZE, kSentinel);
    EXPECT_EQ(0, quelt.DllInfo()(name.data(), description.data()));

    std::string expectedName = Cp932("タブをスペースに変換する");
    std::string expectedDescription =
        Cp932("このＤＬＬではタブをスペースに変換します。（タブ幅４固定）\r\n"
              "Varno用のサンプルＤＬＬです。大して役に立つもんじゃぁありません。");
    // Sizes count code page 932 bytes, not characters. The name's 12 double-byte characters make
    // 24 bytes, and the NUL pushed below makes the 25 compared.
    ASSERT_EQ(24u, expectedName.size());
    ASSERT_EQ(125u, expectedDescription.size());
    expectedName.push_back('\0');
    expectedDescription.push_back('\0');

    EXPECT_EQ(expectedName, std::string(name.data(), 25));
    EXPECT_EQ(expectedDescription, std::string(description.data(), 126));
    EXPECT_EQ(std::string(PLUGIN_NAME_SIZE - 25, kSentinel), std::string(name.data() + 25, name.size() - 25));
    EXPECT_EQ(std::string(PLUGIN_DESC_SIZE - 126, kSentinel),
              std::string(description.data() + 126, description.size() - 126));
}

// 0x1234 is only a value that names no real window. Each call must give 0 whatever the handle or
// the integer passed to Finalize.
TEST_F(QueltDllTest, InitAndFinalizeReturnZeroWhateverTheyAreGiven) {
    HWND anyWindow = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
    EXPECT_EQ(0, quelt.Init()(nullptr));
    EXPECT_EQ(0, quelt.Init()(anyWindow));
    EXPECT_EQ(0, quelt.Finalize()(anyWindow, 7));
    EXPECT_EQ(0, quelt.Finalize()(nullptr, -1));
}

// Reads the version resource with the ANSI version API: first its size, then the whole block, then
// the fixed part at the root key.
TEST_F(QueltDllTest, VersionResource) {
    std::string path = QueltLibrary::Path();
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    ASSERT_NE(0u, size);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(0x00010000u, fixed->dwFileVersionMS);
    EXPECT_EQ(0x00000001u, fixed->dwFileVersionLS);
    EXPECT_EQ(0x00010000u, fixed->dwProductVersionMS);
    EXPECT_EQ(0x00000001u, fixed->dwProductVersionLS);
    EXPECT_EQ(0x3Fu, fixed->dwFileFlagsMask);
    EXPECT_EQ(0x8u, fixed->dwFileFlags);
    EXPECT_EQ(0x40004u, fixed->dwFileOS);
    EXPECT_EQ(2u, fixed->dwFileType);
    EXPECT_EQ(0u, fixed->dwFileSubtype);

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    // A single translation entry is two WORDs, 4 bytes. Language 0x0411 and code page 1200
    // (0x04B0) form the 041104b0 key used for every string query.
    ASSERT_EQ(4u, length);
    EXPECT_EQ(0x0411, translation[0]);
    EXPECT_EQ(1200, translation[1]);

    // The block is Unicode; VerQueryValueA hands out its texts in code page 932.
    const struct {
        const char* key;
        std::string value;
    } strings[] = {
        {"Comments", Cp932("Varno用サンプルDLLファイル")},
        {"FileDescription", "QueltDll"},
        {"FileVersion", "1, 0, 0, 1"},
        {"InternalName", "QueltDll"},
        {"OriginalFilename", "QueltDll.dll"},
        {"PrivateBuild", "02010601"},
        {"ProductName", "QueltDll DLL sample for Varno"},
        {"ProductVersion", "1.0"},
        {"SpecialBuild", ""},
    };
    // Every key must be present in that one string table, SpecialBuild included, and its value is
    // compared as a NUL-terminated string.
    for (const auto& s : strings) {
        std::string query = std::string("\\StringFileInfo\\041104b0\\") + s.key;
        char* value = nullptr;
        ASSERT_TRUE(VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
            << s.key;
        EXPECT_EQ(s.value, std::string(value)) << s.key;
    }
}

// Japanese and a tab: four spaces after the four bytes of 日本.
INSTANTIATE_TEST_SUITE_P(QueltDll, ConverterPluginTest,
                         testing::Values(ConverterPlugin{"QueltDll.dll", "\x93\xFA\x96\x7B\tx\n",
                                                         "\x93\xFA\x96\x7B    x\r\n"}));

// Before each case the destination is refilled with text longer than any result, so old bytes left
// past the new end would show. The source must also come through unchanged.
TEST_F(QueltDllTest, ConvertsEveryCaseReplacingTheOldDestination) {
    for (const ConversionCase& c : kConversionCases) {
        WriteFileBytes(folder / "source.txt", c.source);
        WriteFileBytes(folder / "destination.txt", "old contents, longer than any converted case\r\n");
        EXPECT_EQ(0, quelt.Convert(folder / "source.txt", folder / "destination.txt")) << c.name;
        EXPECT_EQ(c.expected, ReadFileBytes(folder / "destination.txt")) << c.name;
        EXPECT_EQ(c.source, ReadFileBytes(folder / "source.txt")) << c.name;
    }
}

// The lead fills the first read except its last byte. Each tail therefore starts on the last byte
// of that read and continues into the next one.
TEST_F(QueltDllTest, SeesCrLfAndTabsWholeAcrossItsReadBuffer) {
    // The file's bytes up to just before the boundary of the first read.
    const std::string lead(TabExpander::kDefaultBufferSize - 1, 'x');
    // Plain letters convert to themselves, so the lead is also the expected start of the output.
    const std::string convertedLead = lead;
    static const struct {
        const char* name;
        std::string tail; // starts at the last byte of the first read
        std::string expected;
    } cases[] = {
        {"CR LF straddles", "\r\n\tz", "\r\n    z"},
        {"CR then 0x1A",
         "\r\x1A"
         "abc",
         "\r"},
        {"CR then tab", "\r\tz", "\r    z"}, // after the CR: column 2^18, a tab stop
        {"CR ends the file", "\r", "\r"},
        {"LF ends the first read", "\n\n", "\r\n\r\n"},
        {"tab ends the first read", "\t", " "}, // at column 2^18 - 1
    };
    for (const auto& c : cases) {
        WriteFileBytes(folder / "source.txt", lead + c.tail);
        EXPECT_EQ(0, quelt.Convert(folder / "source.txt", folder / "destination.txt")) << c.name;
        std::string converted = ReadFileBytes(folder / "destination.txt");
        // Checking the size first stops a short output here, before substr could be asked for a
        // position past its end.
        ASSERT_EQ(convertedLead.size() + c.expected.size(), converted.size()) << c.name;
        EXPECT_TRUE(converted.compare(0, convertedLead.size(), convertedLead) == 0) << c.name;
        EXPECT_EQ(c.expected, converted.substr(convertedLead.size())) << c.name;
    }
}

// Both names are code page 932 text handed to the narrow path. The two source bytes before the tab
// count as two columns, so the tab gives two spaces to reach column 4.
TEST_F(QueltDllTest, JapaneseFileNames) {
    std::string source = folder / Cp932("タブ入り.txt");
    std::string destination = folder / Cp932("変換済み.txt");
    WriteFileBytes(source, "\x83\x5E\tx\n");
    ASSERT_TRUE(FileExists(source));
    EXPECT_EQ(0, quelt.Convert(source, destination));
    EXPECT_EQ("\x83\x5E  x\r\n", ReadFileBytes(destination));
}

// Both buffers are padded with NULs far past MAX_PATH. Any write the DLL makes into them, even
// past the terminator, then shows in the comparison with the saved copies.
TEST_F(QueltDllTest, LeavesThePathBuffersAlone) {
    WriteFileBytes(folder / "a.txt", "\t");
    std::string source = folder / "a.txt";
    std::string destination = folder / "b.txt";
    std::vector<char> sourceBuffer(source.begin(), source.end());
    std::vector<char> destinationBuffer(destination.begin(), destination.end());
    sourceBuffer.resize(MAX_PATH + 1 + source.size(), '\0');
    destinationBuffer.resize(MAX_PATH + 1 + destination.size(), '\0');
    std::vector<char> sourceBefore = sourceBuffer, destinationBefore = destinationBuffer;
    // Conv is called directly, with a null window and 0 as its last argument.
    EXPECT_EQ(0, quelt.Conv()(nullptr, sourceBuffer.data(), destinationBuffer.data(), 0));
    EXPECT_EQ(sourceBefore, sourceBuffer);
    EXPECT_EQ(destinationBefore, destinationBuffer);
}

// Known bytes for an old destination and for a source holding a tab. Later checks compare files
// against these to show which side was left untouched.
const char kOldDestination[] = "old destination\r\n";
const char kSource[] = "source\twith tab\n";

// Each refusal has its own code. -1 is for a source that cannot be opened as a file, -2 for a
// destination that cannot be written, and -3 when both paths reach one file, by equal text, by
// another spelling or through a hard link.
TEST_F(QueltDllTest, RefusalsLeaveAnExistingDestinationAsItWas) {
    CreateDirectoryA((folder / "sub").c_str(), nullptr);
    CreateDirectoryA((folder / "folder.txt").c_str(), nullptr);
    WriteFileBytes(folder / "source.txt", kSource);
    WriteFileBytes(folder / "readonly.txt", kOldDestination);
    SetFileAttributesA((folder / "readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    WriteFileBytes(folder / "hidden.txt", kOldDestination);
    SetFileAttributesA((folder / "hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    WriteFileBytes(folder / "system.txt", kOldDestination);
    SetFileAttributesA((folder / "system.txt").c_str(), FILE_ATTRIBUTE_SYSTEM);
    ASSERT_TRUE(CreateHardLinkA((folder / "link.txt").c_str(), (folder / "source.txt").c_str(), nullptr));

    static const struct {
        const char* name;
        const char* source;
        const char* destination;
        int expected;
        const char* keptFile; // a file that must keep its bytes, or null
        const char* keptBytes;
    } cases[] = {
        {"missing source", "missing.txt", "existing.txt", -1, "existing.txt", kOldDestination},
        {"source is a folder", "sub", "existing.txt", -1, "existing.txt", kOldDestination},
        {"empty source path", "", "existing.txt", -1, "existing.txt", kOldDestination},
        {"destination is read-only", "source.txt", "readonly.txt", -2, "readonly.txt", kOldDestination},
        {"destination is hidden", "source.txt", "hidden.txt", -2, "hidden.txt", kOldDestination},
        {"destination is a system file", "source.txt", "system.txt", -2, "system.txt", kOldDestination},
        {"destination is a folder", "source.txt", "folder.txt", -2, nullptr, nullptr},
        {"destination folder is missing", "source.txt", "nowhere\\x.txt", -2, nullptr, nullptr},
        {"same path", "source.txt", "source.txt", -3, "source.txt", kSource},
        {"same file spelt otherwise", "source.txt", "sub\\..\\.\\SOURCE.TXT", -3, "source.txt", kSource},
        {"hard link to the source", "source.txt", "link.txt", -3, "link.txt", kSource},
    };
    for (const auto& c : cases) {
        // existing.txt is rewritten on every pass, so each case starts from the old bytes.
        WriteFileBytes(folder / "existing.txt", kOldDestination);
        // An empty source text stays empty instead of becoming the scratch folder's own path.
        std::string source = *c.source ? folder / c.source : std::string();
        EXPECT_EQ(c.expected, quelt.Convert(source, folder / c.destination)) << c.name;
        // A destination that is a folder, or one under a missing folder, has no file to keep, so
        // only the source check applies.
        if (c.keptFile) {
            EXPECT_EQ(c.keptBytes, ReadFileBytes(folder / c.keptFile)) << c.name;
        }
        EXPECT_EQ(kSource, ReadFileBytes(folder / "source.txt")) << c.name;
    }
    // The refused destination under nowhere must not have made that folder.
    EXPECT_FALSE(FolderExists(folder / "nowhere"));
}

// The platform gives every disk file an identity here; a stand-in for the
// query reads the source's facts and then fails, as it would for a
// destination on a file system that gives none.
int g_factsQueries = 0;
// Gives the real facts only on the first call, counted in g_factsQueries by the post-increment.
// Every later call returns false, so the source's query succeeds and the destination's fails.
bool SourceFactsOnly(HANDLE file, FileFacts* facts) { return g_factsQueries++ == 0 && ReadFileFacts(file, facts); }

TEST_F(QueltDllTest, DiskDestinationWithoutIdentityIsRefusedUntouched) {
    WriteFileBytes(folder / "source.txt", kSource);
    std::string longer = std::string(kOldDestination) + "a longer old destination than the new text\r\n";
    WriteFileBytes(folder / "existing.txt", longer);

    // The counter is reset before each call, because the query succeeds only on call zero.
    g_factsQueries = 0;
    // -2 with the longer old text intact shows that the destination was neither truncated nor
    // written before the refusal.
    EXPECT_EQ(-2, ConvertFile((folder / "source.txt").c_str(), (folder / "existing.txt").c_str(), 4, SourceFactsOnly));
    EXPECT_EQ(longer, ReadFileBytes(folder / "existing.txt"));

    g_factsQueries = 0;
    EXPECT_EQ(-2, ConvertFile((folder / "source.txt").c_str(), (folder / "new.txt").c_str(), 4, SourceFactsOnly));
    EXPECT_FALSE(FileExists(folder / "new.txt")) << "the empty file it made is gone";
}

// The -1 refusal must come before any destination file is made.
TEST_F(QueltDllTest, MissingSourceCreatesNoDestination) {
    EXPECT_EQ(-1, quelt.Convert(folder / "missing.txt", folder / "destination.txt"));
    EXPECT_FALSE(FileExists(folder / "destination.txt"));
}

// A null source gives -1 and a null destination -2, the same codes as an unusable path, and
// neither call creates the destination.
TEST_F(QueltDllTest, NullPathsAreRefused) {
    WriteFileBytes(folder / "source.txt", kSource);
    std::string destination = folder / "destination.txt";
    std::vector<char> destinationBuffer(destination.begin(), destination.end());
    destinationBuffer.push_back('\0');
    std::string source = folder / "source.txt";
    std::vector<char> sourceBuffer(source.begin(), source.end());
    sourceBuffer.push_back('\0');
    EXPECT_EQ(-1, quelt.Conv()(nullptr, nullptr, destinationBuffer.data(), 0));
    EXPECT_EQ(-2, quelt.Conv()(nullptr, sourceBuffer.data(), nullptr, 0));
    EXPECT_FALSE(FileExists(destination));
}

// A failure of reading midway comes from the platform. Under Wine, Z:\ is
// the Linux root: reading /proc/self/mem at offset 0 fails. (Writing fails
// on a full disk: tests/utf8/full-disk.sh.)
bool UnderWineOnLinux() {
    return GetFileAttributesA("Z:\\proc\\self\\mem") != INVALID_FILE_ATTRIBUTES;
}

// -4 is the result for a failing read after the source opened. An existing destination keeps its
// bytes, and a new one does not remain.
TEST_F(QueltDllTest, ReadErrorKeepsAnExistingDestinationAndLeavesNoNewOne) {
    const char* unreadable = "Z:\\proc\\self\\mem";
    if (!UnderWineOnLinux())
        GTEST_SKIP() << "needs Wine on Linux";
    WriteFileBytes(folder / "destination.txt", kOldDestination);
    EXPECT_EQ(-4, quelt.Convert(unreadable, folder / "destination.txt"));
    EXPECT_EQ(kOldDestination, ReadFileBytes(folder / "destination.txt"));
    EXPECT_EQ(-4, quelt.Convert(unreadable, folder / "new.txt"));
    EXPECT_FALSE(FileExists(folder / "new.txt"));
}

} // namespace
