// The built LfDll.dll, CrlfDll.dll and BomDll.dll on real files: their
// exports, texts and version resources, what becomes of the destination
// when a source is refused, and large files read in many reads and by two
// threads.
#include "ConverterPluginTest.h"
#include "Cp932Text.h"
#include "ConvertStepFile.h"
#include "PluginLibrary.h"
#include "SpanRun.h"
#include "Staging.h"
#include "StepText.h"
#include "TestFiles.h"
#include "VersionInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kOldDestination[] = "old destination, longer than most converted cases\r\n";
const std::string kMark = "\xEF\xBB\xBF";

struct StepPlugin {
    const char* fileName;
    const char* infoName;
    const char* convName;
    const char* directoryName;
    const char* name;        // UTF-8 here, code page 932 in the DLL
    const char* description; // likewise
    const char* comments;    // the version resource's, likewise
    const char* productName;
    std::string (*convert)(const std::string& text); // what the plug-in makes of a text it takes
    std::vector<std::string> refused;                // sources it refuses with -7 (BomDll only)
};

void PrintTo(const StepPlugin& plugin, std::ostream* out) {
    *out << plugin.fileName;
}

std::string Marked(const std::string& text) {
    return kMark + text;
}

const StepPlugin kLf = {
    "LfDll.dll",
    "LfDllInfo",
    "LfConv",
    "LFDLL.dll",
    "改行コードをLFに変換する",
    "改行コードのCR LFをLFに変換します。ほかのバイトはそのままです\r\n"
    "（LFの前にないCRも、最後の行に改行があるかないかも）。\r\n"
    "Shift_JIS、EUC-JP、ISO-2022-JP、UTF-8のテキストに使えます。\r\n"
    "NULバイトのあるファイルやUTF-16のファイルはテキストでないとして\r\n"
    "変換せず、結果コード-9を返します。変換先は元のまま残し、\r\n"
    "この変換で作ったファイルは削除します。",
    "Varno用改行コードLF変換DLLファイル",
    "LfDll CR LF to LF line-end converter for Varno",
    PlainToLf,
    {},
};
const StepPlugin kCrlf = {
    "CrlfDll.dll",
    "CrlfDllInfo",
    "CrlfConv",
    "CRLFDLL.dll",
    "改行コードをCRLFに変換する",
    "改行コードのLF（前にCRのないもの）をCR LFに変換します。\r\n"
    "ほかのバイトはそのままです（単独のCRも、最後の行に改行が\r\n"
    "あるかないかも）。Shift_JIS、EUC-JP、ISO-2022-JP、UTF-8の\r\n"
    "テキストに使えます。\r\n"
    "NULバイトのあるファイルやUTF-16のファイルはテキストでないとして\r\n"
    "変換せず、結果コード-9を返します。変換先は元のまま残し、\r\n"
    "この変換で作ったファイルは削除します。",
    "Varno用改行コードCRLF変換DLLファイル",
    "CrlfDll LF to CR LF line-end converter for Varno",
    PlainToCrLf,
    {},
};
const StepPlugin kBom = {
    "BomDll.dll",
    "BomDllInfo",
    "BomConv",
    "BOMDLL.dll",
    "UTF-8にBOMを付ける",
    "UTF-8のテキストの先頭にBOM（EF BB BF）を付けます。\r\n"
    "すでにBOMのあるファイルはそのままコピーします。\r\n"
    "UTF-8として正しくないファイルは変換せず、結果コード-7を\r\n"
    "返します。NULバイトのあるファイルやUTF-16のファイルは\r\n"
    "テキストでないとして変換せず、結果コード-9を返します。\r\n"
    "どちらも変換先は元のまま残し、この変換で作ったファイルは\r\n"
    "削除します。",
    "Varno用UTF-8 BOM付加DLLファイル",
    "BomDll UTF-8 byte-order mark writer for Varno",
    Marked,
    {"\x93\xFA\x96\x7B\r\n", "\xEF\xBB\xBF\x93\xFA", "a\xE6\x97"},
};

class StepDllTest : public testing::TestWithParam<StepPlugin> {
protected:
    void SetUp() override { ASSERT_NE(nullptr, plugin.Module()); }
    PluginLibrary plugin{GetParam().fileName};
    ScratchFolder folder;
};

TEST_P(StepDllTest, ExportsTextsAndVersionResource) {
    const StepPlugin& p = GetParam();
    // Line ends and marks come last in a chain.
    ExpectConverterExports(plugin, p.infoName, p.convName, p.directoryName, PLUGIN_STEP_LAST);
    ExpectDllInfoTexts(plugin, Cp932(p.name), Cp932(p.description));

    VersionInfo info(PluginLibrary::PathOf(p.fileName));
    ASSERT_TRUE(info.Read());
    const std::string base = std::string(p.fileName).substr(0, std::string(p.fileName).size() - 4);
    EXPECT_EQ(Cp932(p.comments), info.Text("Comments"));
    EXPECT_EQ(base, info.Text("FileDescription"));
    EXPECT_EQ(base, info.Text("InternalName"));
    EXPECT_EQ(p.fileName, info.Text("OriginalFilename"));
    EXPECT_EQ(p.productName, info.Text("ProductName"));
    EXPECT_EQ("1, 0, 0, 0", info.Text("FileVersion"));
    ASSERT_NE(nullptr, info.Fixed());
    EXPECT_EQ(0x00010000u, info.Fixed()->dwFileVersionMS);
    EXPECT_EQ(2u, info.Fixed()->dwFileType);
}

TEST_P(StepDllTest, ARefusedSourceLeavesNoNewDestinationAndAnExistingOneAsItWas) {
    struct Refused {
        std::string source;
        int result;
    };
    std::vector<Refused> cases = {
        {std::string("a\r\nb\0\r\n", 7), -9},
        {std::string("\xFF\xFE"
                     "a\0\r\0\n\0",
                     8),
         -9},
        {"\xFE\xFF\x30\x42", -9},
        // Far behind the text converted before it, beyond what an existing
        // destination's new text waits for in memory.
        {MixedLineEnds(3 * Staging::kMemorySize) + std::string(1, '\0'), -9},
    };
    for (const std::string& source : GetParam().refused)
        cases.push_back({source, -7});
    for (const Refused& c : cases) {
        const std::string label = testing::PrintToString(c.source.substr(0, 16));
        WriteFileBytes(folder / "source.txt", c.source);
        EXPECT_EQ(c.result, plugin.Convert(folder / "source.txt", folder / "new.txt")) << label;
        EXPECT_FALSE(FileExists(folder / "new.txt")) << label;

        WriteFileBytes(folder / "existing.txt", kOldDestination);
        EXPECT_EQ(c.result, plugin.Convert(folder / "source.txt", folder / "existing.txt")) << label;
        EXPECT_EQ(kOldDestination, ReadFileBytes(folder / "existing.txt")) << label;
        EXPECT_TRUE(ReadFileBytes(folder / "source.txt") == c.source) << label;
    }
}

TEST_P(StepDllTest, LargeFilesAcrossReadsAndByTwoThreads) {
    const StepPlugin& p = GetParam();
    // A CR LF and a character split between the first two reads of a file
    // read by one thread; a CR LF split so in a file large enough for two
    // threads, whose reads they take in turn; a file of many reads; each
    // into a new destination and over an existing one whose new text waits
    // in a scratch file.
    const std::string lead(kStepReadSize - 1, 'x');
    const std::string sources[] = {
        lead + "\r\n\xE6\x97\xA5\r\n",
        lead.substr(1) + "\xE6\x97\xA5\r\n",
        lead + "\r\n" + MixedLineEnds(SpanRun::kSharedSize + 10),
        MixedLineEnds(3 * Staging::kMemorySize + 5),
    };
    for (const std::string& source : sources) {
        const std::string expected = p.convert(source);
        WriteFileBytes(folder / "source.txt", source);
        DeleteFileA((folder / "new.txt").c_str());
        EXPECT_EQ(0, plugin.Convert(folder / "source.txt", folder / "new.txt")) << source.size();
        EXPECT_TRUE(ReadFileBytes(folder / "new.txt") == expected) << source.size();

        WriteFileBytes(folder / "existing.txt", kOldDestination);
        EXPECT_EQ(0, plugin.Convert(folder / "source.txt", folder / "existing.txt")) << source.size();
        EXPECT_TRUE(ReadFileBytes(folder / "existing.txt") == expected) << source.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, StepDllTest, testing::Values(kLf, kCrlf, kBom));

// Shift_JIS for the line ends, UTF-8 for the mark.
INSTANTIATE_TEST_SUITE_P(
    Steps, ConverterPluginTest,
    testing::Values(ConverterPlugin{"LfDll.dll", "\x93\xFA\x96\x7B\tx\r\ny\r\n", "\x93\xFA\x96\x7B\tx\ny\n"},
                    ConverterPlugin{"CrlfDll.dll", "\x93\xFA\x96\x7B\tx\ny\n",
                                    "\x93\xFA\x96\x7B\tx\r\ny\r\n"},
                    ConverterPlugin{"BomDll.dll", "\xE6\x97\xA5\tx\n", "\xEF\xBB\xBF\xE6\x97\xA5\tx\n"}));

} // namespace
