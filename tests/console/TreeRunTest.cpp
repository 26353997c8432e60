// VarnoCmd moving a whole tree in one run: with /C each file goes through
// every action that matches it in the plug-ins' order, with /R the files no
// action matches are copied; the real step, tab and encoding plug-ins.
#include "CallLog.h"
#include "ConsoleProcess.h"
#include "Emulation.h"
#include "FormatText.h"
#include "LegacyTexts.h"
#include "RunReportTexts.h"
#include "TestFiles.h"
#include "Texts.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <windows.h>

#include <string>
#include <vector>

namespace {

const DWORD kNoFailure = 0, kCallsFailed = 1;

// Shift_JIS with tabs and CR LF, and what iconv -f cp932 -t utf-8, expand
// -t4 on the Shift_JIS bytes and a CR LF to LF filter make of it.
const char kLegacy[] = "\x82\xa0\tx\r\n\tint a;\r\nend";
const char kModern[] = "\xe3\x81\x82  x\n    int a;\nend";

class TreeRunTest : public testing::Test {
protected:
    ScratchFolder folder;
    std::string plugins = folder / "plugins\\";
    std::string source = folder / "source\\";
    std::string dest = folder / "dest\\";

    void SetUp() override {
        CreateDirectoryA(plugins.c_str(), nullptr);
        CreateDirectoryA(source.c_str(), nullptr);
    }
    void AddPlugin(const std::string& library, const std::string& fileName) {
        CopyFileA((ProgramFolder() + "..\\bin\\" + library).c_str(), (plugins + fileName).c_str(), FALSE);
    }
    ConsoleResult Run(const std::string& arguments) {
        std::string program = ProgramFolder() + "..\\bin\\VarnoCmd.exe";
        return RunConsoleProgram(program, "\"" + program + "\" \"" + source + "\" \"" + dest + "\" " + arguments,
                                 plugins);
    }
    // The destination holds nothing but the expected names: no scratch
    // folder is left.
    void ExpectOnlyNames(const std::string& folderPath, std::vector<std::string> expected) {
        std::vector<std::string> names = FindNames(folderPath + "*");
        expected.insert(expected.end(), {".", ".."});
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, names) << folderPath;
    }
    // A mixed tree: legacy text, an image with an old time stamp, a nested project.
    void MakeTree() {
        CreateDirectoryA((source + "proj").c_str(), nullptr);
        CreateDirectoryA((source + "proj\\src").c_str(), nullptr);
        WriteFileBytes(source + "main.c", kLegacy);
        WriteFileBytes(source + "proj\\src\\util.C", kLegacy);
        WriteFileBytes(source + "proj\\app.vcproj", "<Project/>\r\n");
        std::string image("\x89PNG\r\n\x1a\n\0\0\r\n\t", 14);
        WriteFileBytes(source + "logo.png", image);
        SetOldTime(source + "logo.png");
        SetFileAttributesA((source + "logo.png").c_str(), FILE_ATTRIBUTE_READONLY);
    }
    static void SetOldTime(const std::string& path) {
        HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        FILETIME old{0x12345678u, 0x01c00000u};
        SetFileTime(file, &old, &old, &old);
        CloseHandle(file);
    }
    static WIN32_FILE_ATTRIBUTE_DATA Attributes(const std::string& path) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
        return data;
    }
};

std::string Tally(const std::string& plugin, int files) {
    return FormatText(RUN_REPORT_TALLY, plugin.c_str(), files) + "\r\n";
}

// The plug-ins' file names set the table's order; the chain's order is the
// plug-ins' own, so both orders of names give the same tree.
TEST_F(TreeRunTest, ChainsTheMatchingActionsInTheirOwnOrderAndCopiesTheRest) {
    const std::vector<std::string> libraries{"LfDll.dll", "QueltDll.dll", "Utf8Dll.dll"};
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "table order reversed" : "table order as the chain's");
        RemoveTree(folder / "dest");
        for (const std::string& name : FindNames(plugins + "*.dll"))
            DeleteFileA((plugins + name).c_str());
        std::string arguments = "/S /C /R";
        std::string tallies;
        for (size_t i = 0; i < libraries.size(); ++i) {
            std::string name = std::string(1, static_cast<char>(reversed ? 'c' - i : 'a' + i)) + libraries[i];
            AddPlugin(libraries[i], name);
            arguments += " /A " + name + "=*.c;*.h";
        }
        for (const std::string& name : FindNames(plugins + "*.dll"))
            tallies += Tally(name, 2);
        if (!FileExists(source + "main.c"))
            MakeTree();

        ConsoleResult result = Run(arguments);

        EXPECT_EQ(kNoFailure, result.exitCode) << result.out;
        EXPECT_EQ(InConsoleCodePage(tallies + FormatText(RUN_REPORT_COPIED, 2) + "\r\n"), result.out);
        EXPECT_EQ(kModern, ReadFileBytes(dest + "main.c"));
        EXPECT_EQ(kModern, ReadFileBytes(dest + "proj\\src\\util.C"));
        EXPECT_EQ(ReadFileBytes(source + "proj\\app.vcproj"), ReadFileBytes(dest + "proj\\app.vcproj"));
        EXPECT_EQ(ReadFileBytes(source + "logo.png"), ReadFileBytes(dest + "logo.png"));
        WIN32_FILE_ATTRIBUTE_DATA from = Attributes(source + "logo.png"), to = Attributes(dest + "logo.png");
        EXPECT_EQ(from.ftLastWriteTime.dwLowDateTime, to.ftLastWriteTime.dwLowDateTime);
        EXPECT_EQ(from.ftLastWriteTime.dwHighDateTime, to.ftLastWriteTime.dwHighDateTime);
        EXPECT_NE(0u, to.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
        ExpectOnlyNames(dest, {"logo.png", "main.c", "proj"});
        SetFileAttributesA((dest + "logo.png").c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// A step that fails ends its file: listed under that step's plug-in, no
// destination written, an existing one kept; the other files go on.
TEST_F(TreeRunTest, AFailingMiddleStepEndsItsFileAndLeavesTheDestinationAsItWas) {
    AddPlugin("SjisDll.dll", "SjisDll.dll");
    AddPlugin("LfDll.dll", "LfDll.dll");
    CopyFixture("fx_conv_fails.dll", plugins + "fails.dll");
    WriteFileBytes(source + "old.txt", "one\r\n");
    WriteFileBytes(source + "new.txt", "two\r\n");
    WriteFileBytes(source + "keep.c", "three\r\n");
    CreateDirectoryA(dest.c_str(), nullptr);
    WriteFileBytes(dest + "old.txt", "as it was");

    ConsoleResult result =
        Run("/C /A SjisDll.dll=*.txt;*.c /A fails.dll=*.txt /A LfDll.dll=*.txt;*.c");

    EXPECT_EQ(kCallsFailed, result.exitCode);
    EXPECT_NE(std::string::npos,
              result.out.find(InConsoleCodePage(FormatText(RUN_REPORT_RESULT, "fails.dll",
                                                           (source + "new.txt").c_str(), -5))))
        << result.out;
    EXPECT_NE(std::string::npos, result.out.find(InConsoleCodePage(FormatText(RUN_REPORT_HEADER, 3, 2))))
        << result.out;
    EXPECT_EQ("as it was", ReadFileBytes(dest + "old.txt"));
    EXPECT_FALSE(FileExists(dest + "new.txt"));
    EXPECT_EQ("three\n", ReadFileBytes(dest + "keep.c"));
    ExpectOnlyNames(dest, {"keep.c", "old.txt"});
}

// AutoUtf8Dll, QueltDll and LfDll chained on a tree of two encodings: the
// tabs are expanded while each text is still in its own encoding, at its
// byte columns, before AutoUtf8Dll makes it UTF-8; then LF line ends.
TEST_F(TreeRunTest, ChainedTabsAreExpandedAtTheColumnsOfEachTextsOwnEncoding) {
    for (const char* library : {"AutoUtf8Dll.dll", "QueltDll.dll", "LfDll.dll"})
        AddPlugin(library, library);
    WriteFileBytes(source + "euc.c", kEucText);
    WriteFileBytes(source + "sjis.c", kSjisText);

    ConsoleResult result = Run("/C /A AutoUtf8Dll.dll=*.c /A QueltDll.dll=*.c /A LfDll.dll=*.c");

    EXPECT_EQ(kNoFailure, result.exitCode) << result.out;
    EXPECT_EQ(kEucModern, ReadFileBytes(dest + "euc.c"));
    EXPECT_EQ(kSjisModern, ReadFileBytes(dest + "sjis.c"));
    ExpectOnlyNames(dest, {"euc.c", "sjis.c"});
}

// A step that crashes in the middle of a chain, with its output of that
// file written: the crash is listed, that file gets no destination and the
// step no further file (each listed), the files it does not take are still
// converted and the rest copied, and no scratch folder is left.
TEST_F(TreeRunTest, AStepThatCrashesInTheMiddleOfAChainIsListedAndTheRunGoesOn) {
    const unsigned long kDivideByZero = 0xC0000094;
    CopyFixture("fx_copy_crash_conv2.dll", plugins + "crash.dll");
    AddPlugin("LfDll.dll", "LfDll.dll");
    CreateDirectoryA(dest.c_str(), nullptr);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        WriteFileBytes(source + name, std::string(name) + "\r\n");
        WriteFileBytes(dest + name, "as it was");
    }
    WriteFileBytes(source + "note.md", "note\r\n");
    WriteFileBytes(source + "logo.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    CallLog log(folder.Path());

    ConsoleResult result = Run("/C /R /A crash.dll=*.txt /A LfDll.dll=*.txt;*.md");

    EXPECT_EQ(kCallsFailed, result.exitCode) << result.out;
    std::vector<std::string> converted;
    for (const std::string& line : log.Events("conv")) {
        size_t at = line.find(" src=") + 5;
        converted.push_back(line.substr(at, line.find(' ', at) - at));
    }
    ASSERT_EQ(2u, converted.size()) << "a call after the crash";
    std::string crashed = converted[1], untouched;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        if (source + name != converted[0] && source + name != crashed)
            untouched = source + name;
    std::string out = result.out;
    unsigned long code = ExpectedFaultCode(kDivideByZero, FaultCodeIn(out));
    EXPECT_NE(std::string::npos, out.find(InConsoleCodePage(
                                     FormatText(RUN_REPORT_CONV_FAULT, "crash.dll", crashed.c_str(), code))))
        << out;
    EXPECT_NE(std::string::npos,
              out.find(InConsoleCodePage(
                  FormatText(RUN_REPORT_SKIPPED, "crash.dll", untouched.c_str(), RUN_REASON_STEP_FAULTED))))
        << out;
    std::string first = converted[0].substr(source.size());
    EXPECT_EQ(first + "\n", ReadFileBytes(dest + first));
    EXPECT_EQ("as it was", ReadFileBytes(dest + crashed.substr(source.size())));
    EXPECT_EQ("as it was", ReadFileBytes(dest + untouched.substr(source.size())));
    EXPECT_EQ("note\n", ReadFileBytes(dest + "note.md"));
    EXPECT_EQ(ReadFileBytes(source + "logo.png"), ReadFileBytes(dest + "logo.png"));
    ExpectOnlyNames(dest, {"a.txt", "b.txt", "c.txt", "logo.png", "note.md"});
}

// Without /C every action reads the source; the tally says how many
// destinations two actions wrote, and that the last one's output stands.
// A file copied over an older one replaces it.
TEST_F(TreeRunTest, WithoutChainingTheTallySaysHowManyDestinationsTwoActionsWrote) {
    AddPlugin("QueltDll.dll", "a.dll");
    AddPlugin("LfDll.dll", "b.dll");
    WriteFileBytes(source + "x.c", "\tx\r\n");
    WriteFileBytes(source + "y.h", "\ty\r\n");
    WriteFileBytes(source + "z.txt", "z");
    CreateDirectoryA(dest.c_str(), nullptr);
    WriteFileBytes(dest + "z.txt", "an older copy"); // replaced whole

    ConsoleResult result = Run("/R /A a.dll=*.c;*.h /A b.dll=*.c");

    EXPECT_EQ(kNoFailure, result.exitCode);
    EXPECT_EQ(InConsoleCodePage(Tally("a.dll", 2) + Tally("b.dll", 1) + FormatText(RUN_REPORT_COPIED, 1) +
                                "\r\n" + FormatText(RUN_REPORT_OVERLAP, 1) + "\r\n"),
              result.out);
    EXPECT_EQ("\tx\n", ReadFileBytes(dest + "x.c")); // b.dll's, from the source
    EXPECT_EQ("    y\r\n", ReadFileBytes(dest + "y.h"));
    EXPECT_EQ("z", ReadFileBytes(dest + "z.txt"));
    ExpectOnlyNames(dest, {"x.c", "y.h", "z.txt"});
}

} // namespace
