// The built Utf8Dll.dll on real files: its exports and texts, every byte
// case through Conv, and what becomes of the destination when Conv fails.
#include "ConverterPluginTest.h"
#include "ConvertToUtf8File.h"
#include "Cp932Cases.h"
#include "Cp932Text.h"
#include "PluginLibrary.h"
#include "Staging.h"
#include "TestFiles.h"
#include "VersionInfo.h"
#include "WideText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kOldDestination[] = "old destination, longer than most converted cases\r\n";
const char kSource[] = "\x93\xFA\x96\x7B\x8C\xEA\r\n"; // 日本語
const char kConverted[] = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n";
const char kInvalid[] = "\x93\xFA\x85\x40"; // 日, then an unassigned code

std::string Copies(const char* text, std::size_t count) {
    std::string copies;
    for (std::size_t i = 0; i < count; ++i)
        copies += text;
    return copies;
}

// So many copies of kSource wait for an existing destination in a scratch
// file, not in memory: they may become more than Staging::kMemorySize bytes.
const std::size_t kLargeCopies = Staging::kMemorySize / (3 * (sizeof kSource - 1)) + 1;

class Utf8DllTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(nullptr, utf8.Module()); }
    PluginLibrary utf8{"Utf8Dll.dll"};
    ScratchFolder folder;
};

// The scratch files Utf8Dll leaves in a folder (there should be none): those
// of this process, whose id their names carry. Other test programs share the
// folder for temporary files and may be converting meanwhile.
std::vector<std::string> ScratchFilesIn(const std::string& folder) {
    char own[32];
    std::snprintf(own, sizeof own, "~varno-%lx-*", static_cast<unsigned long>(GetCurrentProcessId()));
    return FindNames(folder + own);
}

std::string TemporaryFolder() {
    char path[MAX_PATH + 1];
    DWORD length = GetTempPathA(sizeof path, path);
    return std::string(path, length);
}

TEST_F(Utf8DllTest, ExportsDllInfoConvAndVarnoConvWByOrdinalAndName) {
    ExpectConverterExports(utf8, "Utf8DllInfo", "Utf8Conv", "UTF8DLL.dll", PLUGIN_STEP_OUT_OF_LEGACY);
}

// Japanese and a tab: the tab stays.
INSTANTIATE_TEST_SUITE_P(Utf8Dll, ConverterPluginTest,
                         testing::Values(ConverterPlugin{"Utf8Dll.dll", "\x93\xFA\x96\x7B\tx\n",
                                                         "\xE6\x97\xA5\xE6\x9C\xAC\tx\n"}));

TEST_F(Utf8DllTest, DllInfoWritesItsJapaneseTextsAndNothingBeyond) {
    ExpectDllInfoTexts(utf8, Cp932("Shift_JISをUTF-8に変換する"),
                       Cp932("Shift_JIS（コードページ932）のテキストを\r\n"
                             "UTF-8（BOMなし）に変換します。改行などはそのままです。\r\n"
                             "Shift_JISとして正しくないバイト（２バイト目のない\r\n"
                             "先行バイト、割り当てのない文字コード）があるファイルは\r\n"
                             "変換せず、結果コード-7を返します。変換先は元のまま残し、\r\n"
                             "この変換で作ったファイルは削除します。\r\n"
                             "すでにUTF-8のファイルも、日本語を含むものはたいてい\r\n"
                             "こうなります。ASCIIだけのファイルは同じ内容になります。"));
}

TEST_F(Utf8DllTest, VersionResourceInJapanese) {
    VersionInfo info(PluginLibrary::PathOf("Utf8Dll.dll"));
    ASSERT_TRUE(info.Read());
    const VS_FIXEDFILEINFO* fixed = info.Fixed();
    ASSERT_NE(nullptr, fixed);
    EXPECT_EQ(0x00010000u, fixed->dwFileVersionMS);
    EXPECT_EQ(0x40004u, fixed->dwFileOS);
    EXPECT_EQ(2u, fixed->dwFileType);
    EXPECT_EQ(Cp932("Varno用Shift_JIS→UTF-8変換DLLファイル"), info.Text("Comments"));
    EXPECT_EQ("Utf8Dll", info.Text("FileDescription"));
    EXPECT_EQ("Utf8Dll.dll", info.Text("OriginalFilename"));
    EXPECT_EQ("1, 0, 0, 0", info.Text("FileVersion"));
}

TEST_F(Utf8DllTest, ConvertsEveryCaseIntoANewAndOverAnExistingDestination) {
    for (const Cp932Case& c : kValidCases) {
        WriteFileBytes(folder / "source.txt", c.source);
        DeleteFileA((folder / "new.txt").c_str());
        EXPECT_EQ(0, utf8.Convert(folder / "source.txt", folder / "new.txt")) << c.name;
        EXPECT_EQ(c.expected, ReadFileBytes(folder / "new.txt")) << c.name;

        WriteFileBytes(folder / "existing.txt", kOldDestination);
        EXPECT_EQ(0, utf8.Convert(folder / "source.txt", folder / "existing.txt")) << c.name;
        EXPECT_EQ(c.expected, ReadFileBytes(folder / "existing.txt")) << c.name;
        EXPECT_EQ(c.source, ReadFileBytes(folder / "source.txt")) << c.name;
    }
}

TEST_F(Utf8DllTest, InvalidTextRemovesANewDestinationAndLeavesAnExistingOne) {
    for (const Cp932Case& c : kInvalidCases) {
        WriteFileBytes(folder / "source.txt", c.source);
        EXPECT_EQ(-7, utf8.Convert(folder / "source.txt", folder / "new.txt")) << c.name;
        EXPECT_FALSE(FileExists(folder / "new.txt")) << c.name;

        WriteFileBytes(folder / "existing.txt", kOldDestination);
        EXPECT_EQ(-7, utf8.Convert(folder / "source.txt", folder / "existing.txt")) << c.name;
        EXPECT_EQ(kOldDestination, ReadFileBytes(folder / "existing.txt")) << c.name;
        EXPECT_EQ(c.source, ReadFileBytes(folder / "source.txt")) << c.name;
    }
    EXPECT_TRUE(ScratchFilesIn(TemporaryFolder()).empty());
}

TEST_F(Utf8DllTest, InvalidTextFoundOnlyAfterManyReadsStillLeavesTheDestination) {
    // Far more converted text than one read before the fault: a destination
    // written as it went would hold much of it.
    WriteFileBytes(folder / "source.txt", Copies(kSource, kLargeCopies) + kInvalid);
    WriteFileBytes(folder / "existing.txt", kOldDestination);
    EXPECT_EQ(-7, utf8.Convert(folder / "source.txt", folder / "existing.txt"));
    EXPECT_EQ(kOldDestination, ReadFileBytes(folder / "existing.txt"));
    EXPECT_EQ(-7, utf8.Convert(folder / "source.txt", folder / "new.txt"));
    EXPECT_FALSE(FileExists(folder / "new.txt"));
    EXPECT_TRUE(ScratchFilesIn(TemporaryFolder()).empty());
}

// Which file a path names now: its index on its volume.
ULONGLONG FileIndex(const std::string& path) {
    FileHandle file(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr));
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!file.IsOpen() || !GetFileInformationByHandle(file.Get(), &info))
        return 0;
    return (static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

TEST_F(Utf8DllTest, AnExistingDestinationStaysTheSameFile) {
    // Written in place, not replaced by another file: the name keeps
    // naming the same file, which holds the converted text, or the old one
    // when the source is refused. The text waits in memory, or in a
    // scratch file when large.
    WriteFileBytes(folder / "destination.txt", kOldDestination);
    const ULONGLONG index = FileIndex(folder / "destination.txt");
    ASSERT_NE(0u, index);
    for (std::size_t copies : {std::size_t(1), kLargeCopies}) {
        WriteFileBytes(folder / "source.txt", Copies(kSource, copies) + kInvalid);
        EXPECT_EQ(-7, utf8.Convert(folder / "source.txt", folder / "destination.txt")) << copies;
        EXPECT_EQ(kOldDestination, ReadFileBytes(folder / "destination.txt")) << copies;

        WriteFileBytes(folder / "source.txt", Copies(kSource, copies));
        EXPECT_EQ(0, utf8.Convert(folder / "source.txt", folder / "destination.txt")) << copies;
        EXPECT_TRUE(ReadFileBytes(folder / "destination.txt") == Copies(kConverted, copies)) << copies;
        EXPECT_EQ(index, FileIndex(folder / "destination.txt")) << copies;
        WriteFileBytes(folder / "destination.txt", kOldDestination);
    }
    EXPECT_TRUE(ScratchFilesIn(TemporaryFolder()).empty());
}

TEST_F(Utf8DllTest, StagedTextThatOutgrowsItsMemoryMovesToAScratchFile) {
    // As when a source grows while it is read: more text than its size
    // promised.
    WriteFileBytes(folder / "destination.txt", kOldDestination);
    FileHandle destination(CreateFileA((folder / "destination.txt").c_str(),
                                       GENERIC_WRITE | FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0,
                                       nullptr));
    ASSERT_TRUE(destination.IsOpen());
    // Promised 1000 bytes: the first 600 wait in memory, the rest do not fit.
    const std::wstring destinationPath = WideFromCodePage((folder / "destination.txt").c_str());
    Staging staging(destinationPath.c_str(), 1000);
    const std::string text = Copies(kConverted, 3 * Staging::kMemorySize / (sizeof kConverted - 1));
    for (std::size_t at = 0; at < text.size(); at += 600)
        ASSERT_TRUE(staging.Write(text.data() + at, std::min<std::size_t>(600, text.size() - at)));
    EXPECT_FALSE(ScratchFilesIn(TemporaryFolder()).empty());
    EXPECT_TRUE(staging.CopyInto(destination.Get()));
    destination.Close();
    EXPECT_TRUE(ReadFileBytes(folder / "destination.txt") == text);
}

TEST_F(Utf8DllTest, StagedTextReplacesOldContentsOfEveryLength) {
    // The part beyond the old end is written first, then the old part from
    // the start: each must land at its own offsets, from memory and from a
    // scratch file (a text promised larger than the memory goes there).
    const std::wstring destinationPath = WideFromCodePage((folder / "destination.txt").c_str());
    std::string text;
    for (int i = 0; text.size() < 3000; ++i)
        text += std::to_string(i) + kConverted;
    for (ULONGLONG promised : {ULONGLONG(text.size()), ULONGLONG(Staging::kMemorySize) + 1}) {
        for (std::size_t oldSize : {std::size_t(0), std::size_t(1), text.size() - 1, text.size(),
                                    text.size() + 1, 2 * text.size()}) {
            std::string label = std::to_string(promised) + " promised, " + std::to_string(oldSize) + " old";
            WriteFileBytes(folder / "destination.txt", std::string(oldSize, '#'));
            FileHandle destination(CreateFileW(destinationPath.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                                               0, nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(destination.IsOpen()) << label;
            Staging staging(destinationPath.c_str(), promised);
            ASSERT_TRUE(staging.Write(text.data(), text.size())) << label;
            EXPECT_TRUE(staging.CopyInto(destination.Get())) << label;
            destination.Close();
            EXPECT_TRUE(ReadFileBytes(folder / "destination.txt") == text) << label;
        }
    }
}

TEST_F(Utf8DllTest, PairAcrossTheReadBoundaryOfALargeFile) {
    const std::string lead(Cp932ToUtf8::kDefaultReadSize - 1, 'x');
    WriteFileBytes(folder / "source.txt", lead + "\x88\x9F" + "\xB1");
    EXPECT_EQ(0, utf8.Convert(folder / "source.txt", folder / "destination.txt"));
    EXPECT_TRUE(ReadFileBytes(folder / "destination.txt") == lead + "\xE4\xBA\x9C\xEF\xBD\xB1");

    WriteFileBytes(folder / "source.txt", lead + "\x88");
    EXPECT_EQ(-7, utf8.Convert(folder / "source.txt", folder / "destination.txt"));
}

TEST_F(Utf8DllTest, StagesBesideTheDestinationWhenTheTemporaryFolderIsMissing) {
    // The destination's folder is named with second bytes 0x5C (ソ表): the
    // folder part of its path is found by whole characters.
    std::string previousTmp = TemporaryFolder();
    std::string missing = folder / "missing\\";
    ASSERT_TRUE(SetEnvironmentVariableA("TMP", missing.c_str()));
    ASSERT_TRUE(SetEnvironmentVariableA("TEMP", missing.c_str()));
    ASSERT_EQ(missing, TemporaryFolder());

    std::string destinationFolder = folder / Cp932("ソ表") + "\\";
    CreateDirectoryA(destinationFolder.c_str(), nullptr);
    WriteFileBytes(folder / "source.txt", Copies(kSource, kLargeCopies));
    WriteFileBytes(destinationFolder + "existing.txt", kOldDestination);
    int result = utf8.Convert(folder / "source.txt", destinationFolder + "existing.txt");
    SetEnvironmentVariableA("TMP", previousTmp.c_str());
    SetEnvironmentVariableA("TEMP", previousTmp.c_str());

    EXPECT_EQ(0, result);
    EXPECT_TRUE(ReadFileBytes(destinationFolder + "existing.txt") == Copies(kConverted, kLargeCopies));
    EXPECT_TRUE(ScratchFilesIn(destinationFolder).empty());
}

TEST_F(Utf8DllTest, RefusalsLeaveBothFilesAsTheyWere) {
    CreateDirectoryA((folder / "sub").c_str(), nullptr);
    CreateDirectoryA((folder / "folder.txt").c_str(), nullptr);
    WriteFileBytes(folder / "source.txt", kSource);
    for (const char* name : {"readonly.txt", "hidden.txt", "system.txt"})
        WriteFileBytes(folder / name, kOldDestination);
    SetFileAttributesA((folder / "readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    SetFileAttributesA((folder / "hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesA((folder / "system.txt").c_str(), FILE_ATTRIBUTE_SYSTEM);
    ASSERT_TRUE(CreateHardLinkA((folder / "link.txt").c_str(), (folder / "source.txt").c_str(), nullptr));

    static const struct {
        const char* source;
        const char* destination;
        int expected;
    } cases[] = {
        {"missing.txt", "existing.txt", -1},
        {"sub", "existing.txt", -1},
        {"source.txt", "readonly.txt", -2},
        {"source.txt", "hidden.txt", -2},
        {"source.txt", "system.txt", -2},
        {"source.txt", "folder.txt", -2},
        {"source.txt", "nowhere\\x.txt", -2},
        {"source.txt", "source.txt", -3},
        {"source.txt", "sub\\..\\.\\SOURCE.TXT", -3},
        {"source.txt", "link.txt", -3},
    };
    for (const auto& c : cases) {
        WriteFileBytes(folder / "existing.txt", kOldDestination);
        std::string label = std::string(c.source) + " to " + c.destination;
        EXPECT_EQ(c.expected, utf8.Convert(folder / c.source, folder / c.destination)) << label;
        for (const char* kept : {"existing.txt", "readonly.txt", "hidden.txt", "system.txt"})
            EXPECT_EQ(kOldDestination, ReadFileBytes(folder / kept)) << label << ": " << kept;
        EXPECT_EQ(kSource, ReadFileBytes(folder / "source.txt")) << label;
    }
    EXPECT_FALSE(FolderExists(folder / "nowhere"));
    EXPECT_EQ(-1, utf8.Convert(folder / "missing.txt", folder / "new.txt"));
    EXPECT_FALSE(FileExists(folder / "new.txt"));
}

TEST_F(Utf8DllTest, NullPathsAreRefused) {
    WriteFileBytes(folder / "source.txt", kSource);
    std::string source = folder / "source.txt", destination = folder / "destination.txt";
    EXPECT_EQ(-1, utf8.Conv()(nullptr, nullptr, &destination[0], 0));
    EXPECT_EQ(-2, utf8.Conv()(nullptr, &source[0], nullptr, 0));
    EXPECT_FALSE(FileExists(destination));
}

// A failure of reading midway comes from the platform. Under Wine, Z:\ is
// the Linux root: reading /proc/self/mem at offset 0 fails. (Writing fails
// on a full disk: tests/utf8/full-disk.sh.)
bool UnderWineOnLinux() {
    return GetFileAttributesA("Z:\\proc\\self\\mem") != INVALID_FILE_ATTRIBUTES;
}

TEST_F(Utf8DllTest, ReadErrorsAreReportedAndLeaveNoPartOfAConversion) {
    if (!UnderWineOnLinux())
        GTEST_SKIP() << "needs Wine on Linux";
    WriteFileBytes(folder / "existing.txt", kOldDestination);
    EXPECT_EQ(-4, utf8.Convert("Z:\\proc\\self\\mem", folder / "existing.txt"));
    EXPECT_EQ(kOldDestination, ReadFileBytes(folder / "existing.txt"));
    EXPECT_EQ(-4, utf8.Convert("Z:\\proc\\self\\mem", folder / "new.txt"));
    EXPECT_FALSE(FileExists(folder / "new.txt"));
}

} // namespace
