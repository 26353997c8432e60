// The built AutoUtf8Dll.dll on real files: its exports and texts, every
// case of AutoCases.h through Conv, what becomes of the destination when
// the source is no text, and flat memory on a large file held whole.
#include "AutoCases.h"
#include "ConvertAutoFile.h"
#include "ConverterPluginTest.h"
#include "Cp932Text.h"
#include "PluginLibrary.h"
#include "TestFiles.h"
#include "VersionInfo.h"
#include "WideText.h"

#include <gtest/gtest.h>
#include <psapi.h>
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

const char kOldDestination[] = "old destination, longer than most converted cases\r\n";

class AutoUtf8DllTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(nullptr, autoUtf8.Module()); }
    PluginLibrary autoUtf8{"AutoUtf8Dll.dll"};
    ScratchFolder folder;
};

std::string TemporaryFolder() {
    char path[MAX_PATH + 1];
    DWORD length = GetTempPathA(sizeof path, path);
    return std::string(path, length);
}

// The scratch files left in the folder for temporary files (there should be none):
// those of this process, whose id their names carry. Other test programs
// share the folder and may be converting meanwhile.
std::vector<std::string> ScratchFiles() {
    char own[32];
    std::snprintf(own, sizeof own, "~varno-%lx-*", static_cast<unsigned long>(GetCurrentProcessId()));
    return FindNames(TemporaryFolder() + own);
}

TEST_F(AutoUtf8DllTest, ExportsDllInfoConvAndVarnoConvWByOrdinalAndName) {
    ExpectConverterExports(autoUtf8, "AutoUtf8DllInfo", "AutoUtf8Conv", "AUTOUTF8DLL.dll",
                           PLUGIN_STEP_OUT_OF_LEGACY);
}

// EUC-JP and a tab: recognised, and the tab stays.
INSTANTIATE_TEST_SUITE_P(AutoUtf8Dll, ConverterPluginTest,
                         testing::Values(ConverterPlugin{"AutoUtf8Dll.dll", "\xC6\xFC\xCB\xDC\tx\n",
                                                         "\xE6\x97\xA5\xE6\x9C\xAC\tx\n"}));

TEST_F(AutoUtf8DllTest, DllInfoWritesItsJapaneseTextsAndNothingBeyond) {
    ExpectDllInfoTexts(autoUtf8, Cp932("文字コードを判定してUTF-8に変換する"),
                       Cp932("Shift_JIS（コードページ932）、EUC-JP、ISO-2022-JP、\r\n"
                             "UTF-8（BOMあり・なし）、UTF-16（BOMあり・なし）のテキストの\r\n"
                             "文字コードを判定し、UTF-8（BOMなし）に変換します。\r\n"
                             "改行やタブなど、文字コードのほかは変えません。\r\n"
                             "ASCIIだけのファイルは同じ内容になります。\r\n"
                             "どの文字コードとしても読めるときは、実際の文章から数えた\r\n"
                             "文字の確率で、最も確からしい読み方を選びます。\r\n"
                             "ほかの読み方と確かに区別できないときは変換せず、\r\n"
                             "結果コード-10（文字コードを判定できません）を返します。\r\n"
                             "NULバイトのあるファイル（UTF-16を除く）や、どの文字コード\r\n"
                             "としても正しくないファイルはテキストでないとして変換せず、\r\n"
                             "結果コード-9を返します。どちらも変換先は元のまま残し、\r\n"
                             "この変換で作ったファイルは削除します。"));
}

TEST_F(AutoUtf8DllTest, GivesTheReasonsForItsOwnResultsWholeOrNotAtAll) {
    ResultTextProc resultText = autoUtf8.ResultText();
    ASSERT_NE(nullptr, resultText);
    const struct {
        int result;
        std::string reason;
    } cases[] = {{-10, Cp932("文字コードを判定できません")}, {-9, Cp932("テキストではありません")}, {-4, ""}, {0, ""}};
    for (const auto& c : cases) {
        char text[PLUGIN_RESULT_TEXT_SIZE];
        std::memset(text, '#', sizeof text);
        EXPECT_EQ(static_cast<int>(c.reason.size()), resultText(c.result, text, sizeof text)) << c.result;
        if (!c.reason.empty()) {
            EXPECT_EQ(c.reason, std::string(text)) << c.result;
        }
    }
    // A buffer too small for the reason gets none, and nothing is written.
    char small[8];
    std::memset(small, '#', sizeof small);
    EXPECT_EQ(0, resultText(-10, small, sizeof small));
    EXPECT_EQ(std::string(sizeof small, '#'), std::string(small, sizeof small));
}

TEST_F(AutoUtf8DllTest, VersionResourceInJapanese) {
    VersionInfo info(PluginLibrary::PathOf("AutoUtf8Dll.dll"));
    ASSERT_TRUE(info.Read());
    EXPECT_EQ(Cp932("Varno用文字コード判定UTF-8変換DLLファイル"), info.Text("Comments"));
    EXPECT_EQ("AutoUtf8Dll", info.Text("FileDescription"));
    EXPECT_EQ("AutoUtf8Dll.dll", info.Text("OriginalFilename"));
    EXPECT_EQ("1, 0, 0, 0", info.Text("FileVersion"));
}

TEST_F(AutoUtf8DllTest, ConvertsEveryTextIntoANewAndOverAnExistingDestination) {
    std::vector<AutoCase> cases(std::begin(kTextCases), std::end(kTextCases));
    cases.insert(cases.end(), std::begin(kTieCases), std::end(kTieCases));
    for (const AutoCase& c : cases) {
        WriteFileBytes(folder / "source.txt", c.source);
        DeleteFileA((folder / "new.txt").c_str());
        EXPECT_EQ(0, autoUtf8.Convert(folder / "source.txt", folder / "new.txt")) << c.name;
        EXPECT_EQ(c.expected, ReadFileBytes(folder / "new.txt")) << c.name;

        WriteFileBytes(folder / "existing.txt", kOldDestination);
        EXPECT_EQ(0, autoUtf8.Convert(folder / "source.txt", folder / "existing.txt")) << c.name;
        EXPECT_EQ(c.expected, ReadFileBytes(folder / "existing.txt")) << c.name;
        EXPECT_EQ(c.source, ReadFileBytes(folder / "source.txt")) << c.name;
    }
}

TEST_F(AutoUtf8DllTest, WhatCannotBeToldLeavesNoDestinationAndAnExistingOneAsItWas) {
    for (const AutoCase& c : kUndecidedCases) {
        WriteFileBytes(folder / "source.txt", c.source);
        EXPECT_EQ(-10, autoUtf8.Convert(folder / "source.txt", folder / "new.txt")) << c.name;
        EXPECT_FALSE(FileExists(folder / "new.txt")) << c.name;

        WriteFileBytes(folder / "existing.txt", kOldDestination);
        EXPECT_EQ(-10, autoUtf8.Convert(folder / "source.txt", folder / "existing.txt")) << c.name;
        EXPECT_EQ(kOldDestination, ReadFileBytes(folder / "existing.txt")) << c.name;
    }
}

TEST_F(AutoUtf8DllTest, WhatIsNoTextLeavesNoDestinationAndAnExistingOneAsItWas) {
    for (const AutoCase& c : kNotTextCases) {
        WriteFileBytes(folder / "source.txt", c.source);
        EXPECT_EQ(-9, autoUtf8.Convert(folder / "source.txt", folder / "new.txt")) << c.name;
        EXPECT_FALSE(FileExists(folder / "new.txt")) << c.name;

        WriteFileBytes(folder / "existing.txt", kOldDestination);
        EXPECT_EQ(-9, autoUtf8.Convert(folder / "source.txt", folder / "existing.txt")) << c.name;
        EXPECT_EQ(kOldDestination, ReadFileBytes(folder / "existing.txt")) << c.name;
    }
    // A fault far behind the text converted before it.
    WriteFileBytes(folder / "source.txt", std::string(3 << 20, 'a') + "\x93\xFA\x96\x7B" +
                                              std::string(1 << 20, 'b') + std::string(1, '\0'));
    EXPECT_EQ(-9, autoUtf8.Convert(folder / "source.txt", folder / "new.txt"));
    EXPECT_FALSE(FileExists(folder / "new.txt"));
    WriteFileBytes(folder / "existing.txt", kOldDestination);
    EXPECT_EQ(-9, autoUtf8.Convert(folder / "source.txt", folder / "existing.txt"));
    EXPECT_EQ(kOldDestination, ReadFileBytes(folder / "existing.txt"));
    EXPECT_TRUE(ScratchFiles().empty());
}

// The private memory the process has committed.
SIZE_T CommittedMemory() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

TEST_F(AutoUtf8DllTest, ALargeTextHeldWholeKeepsMemoryFlat) {
    // EUC-JP kanji that are also code page 932 half-width katakana from
    // start to end: the recognition holds all of them, beyond its memory
    // in the scratch file, and converts them at the end. Read in small
    // reads, with little memory for held bytes: what the process commits
    // meanwhile must not grow with the 48 MiB.
    std::string unit;
    for (int i = 0; i < 1024; ++i)
        unit += "\xCA\xD1\xB4\xB9 ";
    std::string converted;
    for (int i = 0; i < 1024; ++i)
        converted += "変換 ";
    const std::size_t copies = (48u << 20) / unit.size();
    {
        HANDLE file =
            CreateFileA((folder / "large.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        for (std::size_t i = 0; i < copies; ++i) {
            DWORD written = 0;
            ASSERT_TRUE(WriteFile(file, unit.data(), static_cast<DWORD>(unit.size()), &written, nullptr));
        }
        CloseHandle(file);
    }
    const std::wstring source = WideFromCodePage((folder / "large.txt").c_str());
    const std::wstring destination = WideFromCodePage((folder / "large-utf8.txt").c_str());

    const SIZE_T before = CommittedMemory();
    std::atomic<bool> done(false);
    std::atomic<SIZE_T> most(before);
    std::thread watcher([&] {
        while (!done) {
            SIZE_T now = CommittedMemory();
            if (now > most)
                most = now;
            Sleep(1);
        }
    });
    int result = ConvertAutoFile(source.c_str(), destination.c_str(), 64 * 1024, 64 * 1024);
    done = true;
    watcher.join();

    EXPECT_EQ(0, result);
    EXPECT_LT(most - before, SIZE_T(8) << 20) << "bytes committed while converting";
    HANDLE file = CreateFileW(destination.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    LARGE_INTEGER size = {};
    GetFileSizeEx(file, &size);
    std::string start(converted.size(), '\0');
    DWORD got = 0;
    ReadFile(file, &start[0], static_cast<DWORD>(start.size()), &got, nullptr);
    CloseHandle(file);
    EXPECT_EQ(static_cast<LONGLONG>(copies * converted.size()), size.QuadPart);
    EXPECT_TRUE(start == converted);
    EXPECT_TRUE(ScratchFiles().empty());
}

// A failure of reading midway comes from the platform. Under Wine, Z:\ is
// the Linux root: reading /proc/self/mem at offset 0 fails. (Writing fails
// on a full disk: tests/utf8/full-disk.sh.)
bool UnderWineOnLinux() {
    return GetFileAttributesA("Z:\\proc\\self\\mem") != INVALID_FILE_ATTRIBUTES;
}

TEST_F(AutoUtf8DllTest, ReadErrorsAreReportedAndLeaveNoPartOfAConversion) {
    if (!UnderWineOnLinux())
        GTEST_SKIP() << "needs Wine on Linux";
    WriteFileBytes(folder / "existing.txt", kOldDestination);
    EXPECT_EQ(-4, autoUtf8.Convert("Z:\\proc\\self\\mem", folder / "existing.txt"));
    EXPECT_EQ(kOldDestination, ReadFileBytes(folder / "existing.txt"));
    EXPECT_EQ(-4, autoUtf8.Convert("Z:\\proc\\self\\mem", folder / "new.txt"));
    EXPECT_FALSE(FileExists(folder / "new.txt"));
}

} // namespace
