// The built SjisDll.dll on real files: its exports and texts, every case
// through Conv, what becomes of the destination when Conv refuses the
// source, and large files.
#include "ConverterPluginTest.h"
#include "ConvertToSjisFile.h"
#include "Cp932Text.h"
#include "PluginLibrary.h"
#include "Staging.h"
#include "TestFiles.h"
#include "VersionInfo.h"
#include "Utf8Cases.h"
#include "WideText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

const char kOldDestination[] = "old destination, longer than most converted cases\r\n";
const char kSource[] = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E text\r\n"; // 日本語 text
const char kConverted[] = "\x93\xFA\x96\x7B\x8C\xEA text\r\n";

std::string Copies(const char* text, std::size_t count) {
    std::string copies;
    for (std::size_t i = 0; i < count; ++i)
        copies += text;
    return copies;
}

// So many copies of kSource take many reads, and more than the memory an
// existing destination's new text may wait in.
const std::size_t kLargeCopies = Staging::kMemorySize / (sizeof kConverted - 1) + 1;

class SjisDllTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(nullptr, sjis.Module()); }
    PluginLibrary sjis{"SjisDll.dll"};
    ScratchFolder folder;
};

TEST_F(SjisDllTest, ExportsDllInfoConvAndVarnoConvWByOrdinalAndName) {
    ExpectConverterExports(sjis, "SjisDllInfo", "SjisConv", "SJISDLL.dll", PLUGIN_STEP_INTO_LEGACY);
}

// Japanese and a tab: the tab stays.
INSTANTIATE_TEST_SUITE_P(SjisDll, ConverterPluginTest,
                         testing::Values(ConverterPlugin{"SjisDll.dll", "\xE6\x97\xA5\xE6\x9C\xAC\tx\n",
                                                         "\x93\xFA\x96\x7B\tx\n"}));

TEST_F(SjisDllTest, DllInfoWritesItsJapaneseTextsAndNothingBeyond) {
    ExpectDllInfoTexts(sjis, Cp932("UTF-8をShift_JISに変換する"),
                       Cp932("UTF-8のテキストをShift_JIS（コードページ932）に\r\n"
                             "変換します。改行などはそのままで、先頭のBOMは除きます。\r\n"
                             "UTF-8として正しくないバイトや、コードページ932にない文字\r\n"
                             "（U+00A5の円記号、U+203Eのオーバーライン、アクセント\r\n"
                             "付きの文字、絵文字など）があるファイルは変換せず、\r\n"
                             "結果コード-7を返します。似た文字や「?」には置き換えません。\r\n"
                             "変換先は元のまま残し、この変換で作ったファイルは削除します。\r\n"
                             "ほかのシステムのJIS表が使う文字（波ダッシュU+301C、\r\n"
                             "マイナス記号U+2212など）は、同じ文字コードに変換します。"));
}

TEST_F(SjisDllTest, VersionResourceInJapanese) {
    VersionInfo info(PluginLibrary::PathOf("SjisDll.dll"));
    ASSERT_TRUE(info.Read());
    EXPECT_EQ(Cp932("Varno用UTF-8→Shift_JIS変換DLLファイル"), info.Text("Comments"));
    EXPECT_EQ("SjisDll", info.Text("FileDescription"));
    EXPECT_EQ("SjisDll.dll", info.Text("OriginalFilename"));
    EXPECT_EQ("1, 0, 0, 0", info.Text("FileVersion"));
}

TEST_F(SjisDllTest, ConvertsEveryCaseIntoANewAndOverAnExistingDestination) {
    for (const Cp932Case& c : kUtf8ValidCases) {
        WriteFileBytes(folder / "source.txt", c.source);
        DeleteFileA((folder / "new.txt").c_str());
        EXPECT_EQ(0, sjis.Convert(folder / "source.txt", folder / "new.txt")) << c.name;
        EXPECT_EQ(c.expected, ReadFileBytes(folder / "new.txt")) << c.name;

        WriteFileBytes(folder / "existing.txt", kOldDestination);
        EXPECT_EQ(0, sjis.Convert(folder / "source.txt", folder / "existing.txt")) << c.name;
        EXPECT_EQ(c.expected, ReadFileBytes(folder / "existing.txt")) << c.name;
        EXPECT_EQ(c.source, ReadFileBytes(folder / "source.txt")) << c.name;
    }
}

TEST_F(SjisDllTest, RefusedTextRemovesANewDestinationAndLeavesAnExistingOne) {
    for (const Cp932Case& c : kUtf8InvalidCases) {
        WriteFileBytes(folder / "source.txt", c.source);
        EXPECT_EQ(-7, sjis.Convert(folder / "source.txt", folder / "new.txt")) << c.name;
        EXPECT_FALSE(FileExists(folder / "new.txt")) << c.name;

        WriteFileBytes(folder / "existing.txt", kOldDestination);
        EXPECT_EQ(-7, sjis.Convert(folder / "source.txt", folder / "existing.txt")) << c.name;
        EXPECT_EQ(kOldDestination, ReadFileBytes(folder / "existing.txt")) << c.name;
        EXPECT_EQ(c.source, ReadFileBytes(folder / "source.txt")) << c.name;
    }
}

TEST_F(SjisDllTest, RefusedCharacterFoundOnlyAfterManyReadsStillLeavesTheDestination) {
    // Far more converted text than one read before the yen sign: a
    // destination written as it went would hold much of it.
    WriteFileBytes(folder / "source.txt", Copies(kSource, kLargeCopies) + "\xC2\xA5");
    WriteFileBytes(folder / "existing.txt", kOldDestination);
    EXPECT_EQ(-7, sjis.Convert(folder / "source.txt", folder / "existing.txt"));
    EXPECT_EQ(kOldDestination, ReadFileBytes(folder / "existing.txt"));
    EXPECT_EQ(-7, sjis.Convert(folder / "source.txt", folder / "new.txt"));
    EXPECT_FALSE(FileExists(folder / "new.txt"));
}

TEST_F(SjisDllTest, SequencesAcrossTheReadBoundaryOfALargeFile) {
    // A byte-order mark, then each way to cut a three-byte sequence at the
    // end of the first read: `before` of its bytes in that read.
    for (std::size_t before : {std::size_t(1), std::size_t(2)}) {
        const std::string lead(Utf8ToCp932::kDefaultReadSize - 3 - before, 'x');
        WriteFileBytes(folder / "source.txt", "\xEF\xBB\xBF" + lead + "\xE4\xBA\x9C" + "\xEF\xBD\xB1");
        EXPECT_EQ(0, sjis.Convert(folder / "source.txt", folder / "destination.txt")) << before;
        EXPECT_TRUE(ReadFileBytes(folder / "destination.txt") == lead + "\x88\x9F\xB1") << before;
    }
    const std::string lead(Utf8ToCp932::kDefaultReadSize - 1, 'x');
    WriteFileBytes(folder / "source.txt", lead + "\xE4\xBA");
    EXPECT_EQ(-7, sjis.Convert(folder / "source.txt", folder / "destination.txt"));
}

TEST_F(SjisDllTest, ALargeFileComesOutWholeByTwoThreadsAndInSmallReads) {
    // Through Conv, a block at a time by two threads; through the file
    // layer with the conversion core in reads of a few bytes, where the
    // sequences fall across reads at every place. Both over an existing
    // destination whose new text waits in a scratch file.
    const std::string source = "\xEF\xBB\xBF" + Copies(kSource, kLargeCopies);
    const std::string converted = Copies(kConverted, kLargeCopies);
    WriteFileBytes(folder / "source.txt", source);
    WriteFileBytes(folder / "existing.txt", kOldDestination);
    EXPECT_EQ(0, sjis.Convert(folder / "source.txt", folder / "existing.txt"));
    EXPECT_TRUE(ReadFileBytes(folder / "existing.txt") == converted);

    WriteFileBytes(folder / "existing.txt", kOldDestination);
    const std::wstring sourcePath = WideFromCodePage((folder / "source.txt").c_str());
    const std::wstring existingPath = WideFromCodePage((folder / "existing.txt").c_str());
    EXPECT_EQ(SJIS_CONVERTED, ConvertToSjisFile(sourcePath.c_str(), existingPath.c_str(), 7));
    EXPECT_TRUE(ReadFileBytes(folder / "existing.txt") == converted);
}

} // namespace
