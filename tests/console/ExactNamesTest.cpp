// The real VarnoCmd.exe over a tree of names that a code page spelling
// would change: every file goes to a converter under its own exact name or
// is listed as a failure, nothing outside the two folders changes, and a
// converter of code page paths is never handed another file's name.
#include "ConsoleProcess.h"
#include "NameTree.h"
#include "TestFiles.h"
#include "WideFiles.h"
#include "WideText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

const DWORD kCallsFailed = 1, kFoldersRefused = 2;

class ExactNamesTest : public testing::Test {
protected:
    WideScratchFolder folder;
    std::string root = folder.Ansi().Path();
    std::string plugins = root + "plugins\\";

    void SetUp() override { CreateDirectoryA(plugins.c_str(), nullptr); }

    ConsoleResult Run(const std::wstring& arguments) {
        std::string program = ProgramFolder() + "..\\bin\\VarnoCmd.exe";
        return RunConsoleProgram(program, L"\"" + WideFromCodePage(program.c_str()) + L"\" " + arguments,
                                 plugins);
    }
};

// What QueltDll makes of a file of one line.
std::string Converted(const std::string& line) {
    return line.substr(0, line.size() - 1) + "\r\n";
}

TEST_F(ExactNamesTest, EveryFileUnderItsOwnNameOrListedNothingOutsideTouched) {
    NameTree tree(folder.Path());
    if (!tree.Made())
        GTEST_SKIP() << "the Unix side could not make the tree of names";
    CopyFileA((ProgramFolder() + "..\\bin\\QueltDll.dll").c_str(), (plugins + "QueltDll.dll").c_str(), FALSE);
    CopyFixture("fx_ansi_copy.dll", plugins + "ansi.dll");
    const std::vector<std::wstring> runFolders = {L"src", L"wide", L"ansi", L"plugins"};
    auto outside = tree.FilesOutside(runFolders);

    static const struct {
        const wchar_t* dest;
        const wchar_t* converter;
        bool wide;
    } runs[] = {{L"wide", L"QueltDll.dll", true}, {L"ansi", L"ansi.dll", false}};
    for (const auto& run : runs) {
        SCOPED_TRACE(Utf8FromWide(run.converter));
        std::wstring dest = folder.Path() + run.dest + L"\\";
        ConsoleResult result =
            Run(L"\"" + tree.Source() + L"\" \"" + dest + L"\" /S /A " + run.converter + L"=*.c");
        EXPECT_EQ(kCallsFailed, result.exitCode) << result.out << result.err;
        std::wstring listed = WideFromCodePage(result.out.c_str());

        for (const NameCase& c : tree.Cases()) {
            SCOPED_TRACE(Utf8FromWide(c.path));
            std::wstring target = Extended(dest + c.path);
            if (run.wide || c.inCodePage) {
                EXPECT_EQ(run.wide ? Converted(c.content) : c.content, ReadFileBytes(target));
                EXPECT_EQ(std::wstring::npos, listed.find(tree.Source() + c.path));
            } else {
                EXPECT_FALSE(FileExists(target));
                // Listed by its name as the console's code page shows it.
                std::wstring shown = WideFromCodePage(CodePageForDisplay(tree.Source() + c.path));
                EXPECT_NE(std::wstring::npos, listed.find(shown)) << result.out;
            }
        }
        // Of the two names that differ only in case, one is converted and
        // the other listed, never written over it.
        std::vector<std::wstring> twins;
        for (const wchar_t* twin : NameTree::kTwins)
            if (listed.find(tree.Source() + twin) != std::wstring::npos)
                twins.push_back(twin);
        ASSERT_EQ(1u, twins.size()) << result.out;
        std::string kept = ReadFileBytes(
            dest + (twins[0] == NameTree::kTwins[0] ? NameTree::kTwins[1] : NameTree::kTwins[0]));
        std::string keptSource = twins[0] == NameTree::kTwins[0] ? "twin lower\n" : "twin upper\n";
        EXPECT_EQ(run.wide ? Converted(keptSource) : keptSource, kept);
    }
    EXPECT_EQ(outside, tree.FilesOutside(runFolders)) << "a file outside the two folders changed";
}

TEST_F(ExactNamesTest, AFolderACodePageConverterCannotBeGivenIsRefusedBeforeAnythingIsMade) {
    CopyFixture("fx_ansi_copy.dll", plugins + "ansi.dll");
    CopyFixture("fx_wide_copy.dll", plugins + "wide.dll");
    std::wstring source = folder / L"src\u00e9";
    CreateDirectoryW(source.c_str(), nullptr);
    WriteFileBytes(source + L"\\a.c", "a\n");
    static const struct {
        const wchar_t* dest;
        const wchar_t* converters;
        DWORD exitCode;
    } cases[] = {
        {L"out\u00e9", L"/A ansi=*.c", kFoldersRefused},
        {L"out\u00a5", L"/A ansi=*.c /A wide=*.c", kFoldersRefused},
        {L"out\u00e9", L"/A wide=*.c", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8FromWide(c.dest));
        std::wstring dest = folder / c.dest;
        ConsoleResult result = Run(L"\"" + source + L"\" \"" + dest + L"\" " + c.converters);
        EXPECT_EQ(c.exitCode, result.exitCode) << result.out << result.err;
        if (c.exitCode == kFoldersRefused) {
            EXPECT_FALSE(FileExists(dest)) << "nothing is created";
            EXPECT_EQ(GetFileAttributesW(dest.c_str()), INVALID_FILE_ATTRIBUTES);
            EXPECT_NE(std::string::npos, result.err.find(':')) << result.err;
        } else {
            EXPECT_EQ("a\n", ReadFileBytes(dest + L"\\a.c"));
        }
    }
    // No best-fit spelling of the destination was made instead.
    EXPECT_FALSE(FolderExists(root + "oute"));
    EXPECT_FALSE(FolderExists(root + "out\\"));
}

} // namespace
