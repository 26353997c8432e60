// The real VarnoCmd.exe, started with fixture plug-ins and real folders:
// what it prints, what it converts and creates, and its exit code.
#include "CallLog.h"
#include "ConsoleProcess.h"
#include "Cp932Text.h"
#include "Emulation.h"
#include "FormatText.h"
#include "RunReportTexts.h"
#include "TestFiles.h"
#include "Texts.h"
#include "WindowTest.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The exit codes these tests expect: 0 when every call succeeded, 1 when a plug-in call failed or
// crashed, 2 when a folder was refused, 3 when the arguments were rejected before any call.
const DWORD kNoFailure = 0, kCallsFailed = 1, kFoldersRefused = 2, kBadArguments = 3;

// Each test gets a fresh scratch folder that holds the plugins and source folders; dest is left
// uncreated, so tests can check whether VarnoCmd makes it.
class ConsoleRunTest : public testing::Test {
protected:
    ScratchFolder folder;
    // Members are built in declaration order, so folder exists before log and the path strings
    // below use it.
    CallLog log{folder.Path()};
    // The paths end in a backslash so that file names can be appended directly.
    std::string plugins = folder / "plugins\\";
    std::string source = folder / "source\\";
    std::string dest = folder / "dest\\";

    void SetUp() override {
        CreateDirectoryA(plugins.c_str(), nullptr);
        CreateDirectoryA(source.c_str(), nullptr);
    }

    void AddPlugins(const std::map<std::string, std::string>& fixtures) {
        for (const auto& [fileName, fixture] : fixtures)
            CopyFixture(fixture, plugins + fileName);
    }
    // Copies the built converter from the bin folder beside the test program into the plug-in
    // folder.
    void AddQuelt() {
        CopyFileA((ProgramFolder() + "..\\bin\\QueltDll.dll").c_str(), (plugins + "QueltDll.dll").c_str(),
                  FALSE);
    }

    // VarnoCmd with the arguments, its current folder the plug-in folder.
    ConsoleResult Run(const std::string& arguments, const std::string& workFolder = "") {
        // The program path is quoted as the first word because the command line is passed whole,
        // and a path with spaces must stay one word.
        std::string program = ProgramFolder() + "..\\bin\\VarnoCmd.exe";
        return RunConsoleProgram(program, "\"" + program + "\" " + arguments,
                                 workFolder.empty() ? plugins : workFolder);
    }

    // The calls the plug-ins received in a run (not their loading).
    std::vector<std::string> RunCalls() const {
        // Lines are grouped by kind (every init, then every conv, and so on), not by call order;
        // load events are left out.
        std::vector<std::string> calls;
        for (const char* event : {"init", "conv", "finalize", "initfinalize"})
            for (const std::string& line : log.Events(event))
                calls.push_back(line);
        return calls;
    }

    static std::string Quoted(const std::string& path) { return "\"" + path + "\""; }
};

// One tally line per converter, ending in CRLF as the console prints it.
std::string TallyLine(const char* plugin, int files) {
    return FormatText(RUN_REPORT_TALLY, plugin, files) + "\r\n";
}

TEST_F(ConsoleRunTest, ConvertsWhatItIsToldAndCountsWhatEachConverterWasHanded) {
    AddQuelt();
    AddPlugins({{"full.dll", "fx_full.dll"}, {"context.dll", "fx_context.dll"}});
    CreateDirectoryA((source + "sub").c_str(), nullptr);
    // The tab expansion expected below works out as: "a\tb" puts b at column 4 ("a" plus 3
    // spaces), "\tc" gives 4 spaces, and LF becomes CRLF.
    WriteFileBytes(source + "a.txt", "a\tb\n");
    WriteFileBytes(source + "b.c", "int x;\n");
    WriteFileBytes(source + "sub\\c.txt", "\tc\n");

    // The destination is made; the converters are named in either case,
    // one with and one without ".dll"; context.dll is not named.
    ConsoleResult result =
        Run(Quoted(source) + " " + Quoted(folder / "dest") + " /S /A queltdll.dll=*.txt -a:FULL=*.c;*.h");

    EXPECT_EQ(kNoFailure, result.exitCode);
    EXPECT_EQ("", result.err);
    EXPECT_EQ("a   b\r\n", ReadFileBytes(dest + "a.txt"));
    EXPECT_EQ("    c\r\n", ReadFileBytes(dest + "sub\\c.txt"));
    // One line per ticked converter, in table order.
    std::string tallies;
    // full.dll was handed only b.c, and QueltDll was handed a.txt and sub\c.txt; the tallies
    // follow LibrariesInSearchOrder.
    for (const std::string& library : LibrariesInSearchOrder(plugins))
        if (library != "context.dll")
            tallies += TallyLine(library.c_str(), library == "full.dll" ? 1 : 2);
    EXPECT_EQ(InConsoleCodePage(tallies), result.out);

    // Only the fixture plug-ins write the log, so the one conv entry is full.dll's call on b.c.
    std::vector<std::string> convs = log.Events("conv");
    ASSERT_EQ(1u, convs.size());
    EXPECT_EQ(source + "b.c", Field(convs[0], "src"));
    EXPECT_EQ(dest + "b.c", Field(convs[0], "dst"));
    // A console has no window to own what a plug-in shows.
    EXPECT_EQ(std::string::npos, Field(convs[0], "owner").find_first_not_of('0')) << convs[0];
    // The converter not named still had its Init and Finalize, and no Conv.
    std::vector<std::string> contextCalls;
    // Keeps context.dll's lines and cuts from " owner" on, so the owner value does not matter in
    // the comparison.
    for (const std::string& line : RunCalls())
        if (line.rfind("context.dll ", 0) == 0)
            contextCalls.push_back(line.substr(0, line.find(" owner")));
    EXPECT_EQ((std::vector<std::string>{"context.dll init", "context.dll finalize"}), contextCalls);
}

TEST_F(ConsoleRunTest, ListsEveryFailedCallWithItsConverterSourceAndResult) {
    AddPlugins({{"fails.dll", "fx_conv_fails.dll"}, {"crash.dll", "fx_crash_conv2.dll"}});
    // Each of the three files matches *.txt for both fails.dll and crash.dll.
    for (int i = 0; i < 3; ++i)
        WriteFileBytes(source + "f" + std::to_string(i) + ".txt", "x");

    ConsoleResult result =
        Run(Quoted(source) + " " + Quoted(dest) + " /A fails.dll=*.txt /A crash.dll=*.txt");

    EXPECT_EQ(kCallsFailed, result.exitCode);
    // Every failure is listed, in the order of the calls, under the same
    // header as in the window's report.
    std::string failures;
    int failed = 0;
    int crashConvs = 0;
    // Every fails.dll call counts as a failure with -5; only crash.dll's second conv is the one
    // that faults, for 3 + 1 failures out of 5 calls.
    for (const std::string& line : log.Events("conv")) {
        std::string src = Field(line, "src");
        if (line.rfind("fails.dll ", 0) == 0) {
            failures += "\r\n" + FormatText(RUN_REPORT_RESULT, "fails.dll", src.c_str(), -5);
            ++failed;
        } else if (++crashConvs == 2) {
            const unsigned long code = ExpectedFaultCode(0xC0000094ul, FaultCodeIn(result.out));
            failures += "\r\n" + FormatText(RUN_REPORT_CONV_FAULT, "crash.dll", src.c_str(), code);
            ++failed;
        }
    }
    // ASSERT stops the test here, so the exact output comparison is not made with a wrong count.
    ASSERT_EQ(3 + 1, failed) << "three failed results and the crash";
    std::string tallies;
    for (const std::string& library : LibrariesInSearchOrder(plugins))
        tallies += TallyLine(library.c_str(), library == "fails.dll" ? 3 : 2);
    // The output is the tallies, then the header with 5 calls and the failed count, then each
    // failure on its own line, and a final CRLF.
    std::string expected = tallies + FormatText(RUN_REPORT_HEADER, 5, failed) + failures + "\r\n";
    EXPECT_EQ(InConsoleCodePage(expected), result.out);
}

TEST_F(ConsoleRunTest, ReportsTextThatIsNotShiftJisWithTheCodeOfTheUtf8Converter) {
    CopyFileA((ProgramFolder() + "..\\bin\\Utf8Dll.dll").c_str(), (plugins + "Utf8Dll.dll").c_str(), FALSE);
    // sjis.txt converts to UTF-8 with its CRLF kept; utf8.txt is refused with -7.
    WriteFileBytes(source + "sjis.txt", "\x93\xfa\x96\x7b\r\n"); // "日本" in code page 932
    WriteFileBytes(source + "utf8.txt", "\xe3\x81\x82\n");       // "あ" in UTF-8: 0x82 0x0A is no character

    ConsoleResult result = Run(Quoted(source) + " " + Quoted(dest) + " /A Utf8Dll=*.txt");

    EXPECT_EQ(kCallsFailed, result.exitCode);
    EXPECT_EQ("\xe6\x97\xa5\xe6\x9c\xac\r\n", ReadFileBytes(dest + "sjis.txt"));
    EXPECT_FALSE(FileExists(dest + "utf8.txt")) << "no half-converted file is left";
    // The header counts 2 calls and 1 failure.
    std::string expected = TallyLine("Utf8Dll.dll", 2) + FormatText(RUN_REPORT_HEADER, 2, 1) + "\r\n" +
                           FormatText(RUN_REPORT_RESULT, "Utf8Dll.dll", (source + "utf8.txt").c_str(), -7) +
                           "\r\n";
    EXPECT_EQ(InConsoleCodePage(expected), result.out);
}

TEST_F(ConsoleRunTest, TheReportGivesTheReasonAPlugInGivesForItsResult) {
    CopyFileA((ProgramFolder() + "..\\bin\\AutoUtf8Dll.dll").c_str(), (plugins + "AutoUtf8Dll.dll").c_str(),
              FALSE);
    // a.txt reads validly both as UTF-8 and as code page 932, so the converter cannot decide
    // (-10); the NUL in b.txt makes it not text (-9).
    WriteFileBytes(source + "a.txt", "\xC3\xBD");         // "ý" in UTF-8, "ﾃｽ" in code page 932
    WriteFileBytes(source + "b.txt", std::string("a\0b", 3)); // a NUL: no text

    ConsoleResult result = Run(Quoted(source) + " " + Quoted(dest) + " /A AutoUtf8Dll=*.txt");

    EXPECT_EQ(kCallsFailed, result.exitCode);
    EXPECT_FALSE(FileExists(dest + "a.txt"));
    EXPECT_FALSE(FileExists(dest + "b.txt"));
    // The output must begin with the tally and the header; the order of the two reason lines is
    // not fixed, so each is searched for on its own, between CRLFs.
    EXPECT_EQ(0u, result.out.find(InConsoleCodePage(TallyLine("AutoUtf8Dll.dll", 2) +
                                                    FormatText(RUN_REPORT_HEADER, 2, 2))))
        << result.out;
    const std::string reasons[] = {
        FormatText(RUN_REPORT_RESULT_REASON, "AutoUtf8Dll.dll", (source + "a.txt").c_str(), -10,
                   Cp932("文字コードを判定できません").c_str()),
        FormatText(RUN_REPORT_RESULT_REASON, "AutoUtf8Dll.dll", (source + "b.txt").c_str(), -9,
                   Cp932("テキストではありません").c_str())};
    for (const std::string& line : reasons)
        EXPECT_NE(std::string::npos, result.out.find(InConsoleCodePage("\r\n" + line + "\r\n"))) << result.out;
}

TEST_F(ConsoleRunTest, RefusedFoldersAreToldOnStandardErrorAndNothingIsCreated) {
    AddPlugins({{"full.dll", "fx_full.dll"}});
    WriteFileBytes(source + "a.txt", "a");
    // The cases include device names (NUL, CON) refused as not being folders, and "source" against
    // "SOURCE", which counts as the same folder.
    struct Case {
        std::string arguments;
        const char* message;
    } cases[] = {
        {"\"\" " + Quoted(dest), "変換元フォルダが指定されていません"},
        {Quoted(source) + " \"\"", "変換先フォルダが指定されていません"},
        {Quoted(folder / "missing") + " " + Quoted(dest), "変換元フォルダが見つかりません"},
        {Quoted(folder / "source") + " " + Quoted(folder / "SOURCE"), "変換元と変換先が同一ではいけません"},
        {Quoted(source) + " " + Quoted(folder / "no\\dest"), "変換先フォルダを作成できません"},
        {Quoted(source + "a.txt") + " " + Quoted(dest), "変換元がフォルダではありません"},
        {Quoted(source) + " " + Quoted(source + "a.txt"), "変換先がフォルダではありません"},
        {"NUL " + Quoted(dest), "変換元がフォルダではありません"},
        {Quoted(source) + " NUL", "変換先がフォルダではありません"},
        {Quoted(source) + " CON", "変換先がフォルダではありません"},
        // A dry run refuses what a run would, and creates nothing either.
        {Quoted(source) + " " + Quoted(folder / "no\\dest") + " /N", "変換先フォルダを作成できません"},
    };
    // Every case names a valid converter, so only the folders can be at fault; stderr must be
    // exactly the one line and stdout empty.
    for (const Case& c : cases) {
        ConsoleResult result = Run(c.arguments + " /A full.dll=*");
        EXPECT_EQ(kFoldersRefused, result.exitCode) << c.arguments;
        EXPECT_EQ(InConsoleCodePage(Ansi("フォルダ入力エラー: ") + Ansi(c.message) + "\r\n"), result.err)
            << c.arguments;
        EXPECT_EQ("", result.out) << c.arguments;
    }
    // After all the cases, neither dest nor the parent "no" of no\dest exists, so not even the dry
    // run created anything, and no plug-in got Init.
    EXPECT_FALSE(FolderExists(dest));
    EXPECT_FALSE(FolderExists(folder / "no"));
    EXPECT_TRUE(RunCalls().empty());
}

// A folder pasted with its double quotes, inside the quotes of the command
// line ("\"C:\x\""), is the folder within them.
TEST_F(ConsoleRunTest, AFolderInItsOwnQuotesIsTheFolderWithinThem) {
    AddPlugins({{"full.dll", "fx_full.dll"}});
    WriteFileBytes(source + "a.txt", "a");
    // For C:\x the word becomes "\"C:\x\""; split, it is C:\x with its double quotes, which
    // VarnoCmd must strip.
    auto pasted = [](const std::string& path) { return "\"\\\"" + path + "\\\"\""; };

    ConsoleResult result =
        Run(pasted(folder / "source") + " " + pasted(folder / "dest") + " /A full.dll=*.txt");

    EXPECT_EQ(kNoFailure, result.exitCode) << result.out << result.err;
    std::vector<std::string> convs = log.Events("conv");
    ASSERT_EQ(1u, convs.size());
    EXPECT_EQ(source + "a.txt", Field(convs[0], "src"));
    EXPECT_EQ(dest + "a.txt", Field(convs[0], "dst"));
}

TEST_F(ConsoleRunTest, DryRunPrintsThePathsItWouldConvertAndTouchesNothing) {
    AddPlugins({{"full.dll", "fx_full.dll"}, {"shared.dll", "fx_shared.dll"}});
    CreateDirectoryA((source + "sub").c_str(), nullptr);
    WriteFileBytes(source + "a.c", "a");
    WriteFileBytes(source + "sub\\b.c", "b");

    // Each conversion is listed as "library: source -> destination" in walk order; shared.dll is
    // not named, so it lists nothing.
    ConsoleResult result =
        Run(Quoted(folder / "source") + " " + Quoted(folder / "dest") + " /S /N /A full.dll=*.c");

    EXPECT_EQ(kNoFailure, result.exitCode);
    EXPECT_EQ("", result.err);
    EXPECT_EQ(InConsoleCodePage("full.dll: " + source + "a.c -> " + dest + "a.c\r\n" + "full.dll: " + source +
                                "sub\\b.c -> " + dest + "sub\\b.c\r\n"),
              result.out);
    EXPECT_FALSE(FolderExists(dest));
    EXPECT_TRUE(RunCalls().empty()) << "no entry point is called";
}

TEST_F(ConsoleRunTest, ArgumentsItCannotUseEndItBeforeAnyCall) {
    AddPlugins({{"full.dll", "fx_full.dll"}, {"noconv.dll", "fx_no_conv.dll"}});
    // Every message is followed by the usage hint line on stderr, with exit code 3 and no folder
    // or call made.
    struct Case {
        std::string arguments;
        std::string message;
    } cases[] = {
        {Quoted(source) + " " + Quoted(dest) + " /A other.dll=*.c",
         Ansi("その名前の変換アクションはありません: other.dll")},
        {Quoted(source) + " " + Quoted(dest) + " /A noconv.dll=*.c",
         Ansi("このライブラリは変換を行えません（読み込めないか、Conv がありません）: noconv.dll")},
        {Quoted(source), Ansi("変換元フォルダと変換先フォルダを指定してください")},
        {Quoted(source) + " " + Quoted(dest) + " /X", Ansi("不明なスイッチです: /X")},
        {Quoted(source) + " " + Quoted(dest),
         Ansi("変換アクションを /A ライブラリ=パターン で指定してください")},
        {"/L " + Quoted(source), Ansi("/L と一緒に指定できるのは /P だけです: ") + source},
        {"/L /S", Ansi("/L と一緒に指定できるのは /P だけです: /S")},
        {"/L /P " + Quoted(folder / "nowhere"),
         Ansi("プラグインのフォルダが見つかりません: ") + folder / "nowhere"},
        {Quoted(source) + " " + Quoted(dest) + " /A full.dll=*.c /P " + Quoted(folder / "nowhere"),
         Ansi("プラグインのフォルダが見つかりません: ") + folder / "nowhere"},
    };
    for (const Case& c : cases) {
        ConsoleResult result = Run(c.arguments);
        EXPECT_EQ(kBadArguments, result.exitCode) << c.arguments;
        EXPECT_EQ(
            InConsoleCodePage(c.message + "\r\n" + Ansi("使い方は VarnoCmd /? で表示されます") + "\r\n"),
            result.err)
            << c.arguments;
    }
    EXPECT_FALSE(FolderExists(dest));
    EXPECT_TRUE(RunCalls().empty());
}

TEST_F(ConsoleRunTest, ListsTheConvertersOfThePluginFolderItIsGiven) {
    AddPlugins({{"full.dll", "fx_full.dll"}});
    // This runs from the scratch folder, so the relative "plugins" resolves to the fixture folder.
    ConsoleResult result = Run("/L /P plugins", folder.Path());
    EXPECT_EQ(kNoFailure, result.exitCode);
    // The listing for the single plug-in must match byte for byte, separator line included.
    EXPECT_EQ(InConsoleCodePage(Ansi("・") + "full.dll: full\r\nfull recorder\r\n----------\r\n"),
              result.out);

    ConsoleResult help = Run("/?");
    EXPECT_EQ(kNoFailure, help.exitCode);
    // Help is checked only for its exit-code heading.
    EXPECT_NE(std::string::npos, help.out.find(InConsoleCodePage(Ansi("終了コード"))));
}

// After "--" every word is a folder, also one that starts with "-"; folders
// given relative to the current folder reach the plug-ins as full paths.
TEST_F(ConsoleRunTest, FoldersAfterTwoHyphensAndRelativeFoldersAreTakenWhole) {
    AddPlugins({{"full.dll", "fx_full.dll"}});
    CreateDirectoryA((folder / "-src").c_str(), nullptr);
    WriteFileBytes(folder / "-src\\a.c", "a");

    // The current folder is the scratch folder, so /P gets the full plug-in path and -src and -dst
    // are relative folders after "--".
    ConsoleResult result = Run("/A full.dll=*.c /P " + Quoted(plugins) + " -- -src -dst", folder.Path());

    EXPECT_EQ(kNoFailure, result.exitCode) << result.out << result.err;
    std::vector<std::string> convs = log.Events("conv");
    ASSERT_EQ(1u, convs.size());
    EXPECT_EQ(folder / "-src\\a.c", Field(convs[0], "src"));
    EXPECT_EQ(folder / "-dst\\a.c", Field(convs[0], "dst"));
    // The relative destination folder is created beside -src.
    EXPECT_TRUE(FolderExists(folder / "-dst"));
}

} // namespace
