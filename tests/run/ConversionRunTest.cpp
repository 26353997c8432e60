/*
 * Drives ConversionRun through the RunTest fixture. The fixture loads a table of fixture plug-ins,
 * fills its window record with row ticks, patterns and options, and records each plug-in call in a
 * CallLog. Each test builds source and destination trees under the fixture's root and calls
 * RunConversions. It then compares the logged call order, the paths given to Conv, the window's
 * status and count texts and the folders made on the destination side. The fixture plug-ins differ
 * in which entry points they export, so the tests show how a run treats missing entry points, a
 * shared Init and Finalize, failing converters and paths past the narrow limit.
 */
#include "PatternCases.h"
#include "RunFixture.h"
#include "RunTexts.h"

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

// Each plug-in's calls in order, as "<plug-in> <event> ctx=<n>" without paths.
Strings CallSequence(const CallLog& log) {
    Strings sequence;
    for (const std::string& line : log.Lines()) {
        // The plug-in is the text before the first space and the event is the word after it. An
        // event at the end of a line, as in "context.dll init", is taken to the line's end.
        std::string plugin = line.substr(0, line.find(' '));
        std::string event =
            line.substr(plugin.size() + 1, line.find(' ', plugin.size() + 1) - plugin.size() - 1);
        // The ctx= word is cut at the next space, so any paths after it drop out, and a line
        // without ctx= keeps only plug-in and event.
        size_t ctx = line.find(" ctx=");
        sequence.push_back(
            plugin + " " + event +
            (ctx == std::string::npos ? "" : " " + line.substr(ctx + 1, line.find(' ', ctx + 1) - ctx - 1)));
    }
    return sequence;
}

// Both runs must log the same sequence, so the context value and the file count start fresh in
// each run.
TEST_F(RunTest, InitWalkFinalizeConverterByConverterWithOneContextValue) {
    LoadTable({{"fx_conv_only.dll", "first.dll"}, // no Init: sees the run's starting 0
               {"fx_context.dll", "context.dll"}, // Init gives 11, Finalize 7
               {"fx_no_conv.dll", "no_conv.dll"}, // no Conv: never called, ticked or not
               {"fx_conv_only.dll", "after.dll"}, // no Init: sees the 7 of the Finalize before
               {"fx_shared.dll", "shared.dll"},   // one function for Init and Finalize; row not ticked
               {"fx_context.dll", "unticked.dll"}});
    // Rows 4 and 5 are unticked. Judging by the expected log, an unticked entry still gets Init
    // and Finalize, but no Conv.
    window.rows = {{true, "*.txt"}, {true, "*.txt"},  {true, "*.txt"},
                   {true, "*.txt"}, {false, "*.txt"}, {false, "*.txt"}};
    Write("src\\a.txt");

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        log.Clear();
        window.rowsRead.clear();
        Run().RunConversions(source.c_str(), dest.c_str());
        // unticked.dll's Finalize reports 11, the value its own Init gave, while after.dll
        // converts with the 7 that context.dll's Finalize left.
        EXPECT_EQ((Strings{"first.dll conv ctx=0", "context.dll init", "context.dll conv ctx=11",
                           "context.dll finalize ctx=11", "after.dll conv ctx=7", "shared.dll initfinalize",
                           "shared.dll initfinalize", "unticked.dll init", "unticked.dll finalize ctx=11"}),
                  CallSequence(log));
        // Rows may be read more than once, so the list is sorted and deduplicated before the
        // check. Row 2 is missing from it.
        std::vector<int> rowsRead = window.rowsRead;
        std::sort(rowsRead.begin(), rowsRead.end());
        rowsRead.erase(std::unique(rowsRead.begin(), rowsRead.end()), rowsRead.end());
        EXPECT_EQ((std::vector<int>{0, 1, 3, 4, 5}), rowsRead)
            << "the row of an entry without Conv is not read";
        for (const ConvCall& call : ConvCalls())
            EXPECT_EQ(HandleText(window.owner), call.owner) << "every call gets the main window";
        // a.txt is converted three times, by first, context and after. no_conv has no Conv, and
        // shared and unticked have unticked rows.
        EXPECT_EQ(3, fileCount);
    }
    // Status and count texts build up in the window record across both runs, since only log and
    // rowsRead are cleared.
    EXPECT_EQ((Strings{RUN_STATUS_RUNNING, RUN_STATUS_FINISHED, RUN_STATUS_RUNNING, RUN_STATUS_FINISHED}),
              window.statusTexts);
    EXPECT_EQ((Strings{"0", "1", "2", "3", "0", "1", "2", "3"}), window.fileCountTexts)
        << "the count starts anew";
}

// Two converters over three files make six Conv calls. The failing converter's three calls are
// counted too.
TEST_F(RunTest, FailedConversionsAreCountedAndEveryCallGetsItsOwnPaths) {
    LoadTable({{"fx_conv_fails.dll", "fails.dll"}, {"fx_conv_only.dll", "checks.dll"}});
    window.rows = {{true, "*.txt"}, {true, "*.txt"}};
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        Write(std::string("src\\") + name);

    Run().RunConversions(source.c_str(), dest.c_str());

    std::vector<ConvCall> calls = ConvCalls();
    ASSERT_EQ(6u, calls.size());
    EXPECT_EQ(6, fileCount);
    EXPECT_EQ("6", window.fileCountTexts.back());
    // Calls i and i + 3 handle the same file, so equal logged paths show that the first
    // converter's overwritten buffers did not reach the second.
    for (size_t i = 0; i < 3; ++i) {
        // The failing converter scribbles over its buffers after logging them.
        EXPECT_EQ(calls[i].source, calls[i + 3].source);
        EXPECT_EQ(calls[i].dest, calls[i + 3].dest) << "both converters write the same destination";
        // The destination is dest plus the source path below the source folder; source + "a.txt",
        // for example, maps to dest + "a.txt".
        EXPECT_EQ(dest + calls[i].source.substr(source.size()), calls[i].dest);
    }
    // The current-file text ends on the last file handed to Conv.
    EXPECT_EQ(calls.back().source, window.currentFileTexts.back());
}

// Each pattern text must split into exactly the listed pieces, and a byte inside a double-byte
// character must not cause a split.
TEST_F(RunTest, SplitPatternsKeepsEveryPieceAndSplitsOnlyOnWholeCharacters) {
    for (const PatternCase& c : kPatternCases) {
        CStringArray pieces;
        Run().SplitPatterns(c.text, &pieces);
        Strings got;
        for (int i = 0; i < pieces.GetSize(); ++i)
            got.push_back(static_cast<const char*>(pieces[i]));
        EXPECT_EQ(c.patterns, got) << "\"" << c.text << "\"";
    }
}

// A walk through folders that hold nothing to convert sets no progress
// text, so it has the window show progress on its way all the same.
TEST_F(RunTest, AWalkThatFindsNothingToConvertStillTellsTheWindowItWorks) {
    // Three folders and one file that the pattern does not match.
    for (const char* folder : {"src\\a", "src\\a\\b", "src\\c"})
        Folder(folder);
    Write("src\\a\\b\\notes.dat");
    OneConverter("*.txt", true);
    ConversionRun run = Run();
    // With the interval at 0, every folder entry visited may show progress, and the check asks for
    // at least three.
    run.SetProgressInterval(0);
    run.RunConversions(source.c_str(), dest.c_str());
    EXPECT_EQ(0, fileCount);
    EXPECT_GE(window.progressShown, 3) << "once for each folder entry at least";
}

// Each pattern is a separate search of the folder. Files therefore come out grouped by pattern in
// list order, and a file matched twice is converted twice.
TEST_F(RunTest, EachPatternIsSearchedInListOrder) {
    static const struct {
        const char* patterns;
        Strings files;
        Strings converted;
    } cases[] = {
        {"*.c;*.cpp;*.h", {"x.h", "y.cpp", "z.c"}, {"z.c", "y.cpp", "x.h"}},
        {"*.txt;*.TXT", {"a.txt"}, {"a.txt", "a.txt"}}, // a file matched twice is converted twice
        {"*.txt;a.*", {"a.txt"}, {"a.txt", "a.txt"}},
        {";*.txt;", {"a.txt"}, {"a.txt"}}, // empty pieces match nothing
        {"", {"a.txt"}, {}},
        {" *.txt", {" a.txt", "b.txt"}, {" a.txt"}},
        {"*.*", {"noext"}, {"noext"}},
        {"*.dat", {"a.txt"}, {}},
        // a piece naming another folder is not a name pattern of this one
        {"sub\\*.txt;..\\*.txt;Z:*.txt", {"a.txt"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.patterns);
        // The source tree is rebuilt for each case, so no file from an earlier case is matched.
        RemoveTree(source);
        CreateDirectoryA(source.c_str(), nullptr);
        // folder.h is a folder, so *.h must not pick it up. sub\a.txt and the root's a.txt are
        // there to be missed by the pieces that name other folders.
        Folder("src\\folder.h");
        Folder("src\\sub");
        Write("src\\sub\\a.txt");
        WriteFileBytes(root / "a.txt", "outside the source");
        for (const std::string& file : c.files)
            Write("src\\" + file);
        OneConverter(c.patterns);
        Run().RunConversions(source.c_str(), dest.c_str());
        Strings expected;
        for (const std::string& file : c.converted)
            expected.push_back("src\\" + file);
        EXPECT_EQ(expected, ConvertedSources());
    }
}

// A folder's files come before its subfolders, and every source folder gets a destination folder.
// Existing destination files are kept, and a file standing where a folder belongs is left alone
// while its source folder is still walked.
TEST_F(RunTest, SubfoldersAreMirroredDepthFirst) {
    Write("src\\a.txt");
    Folder("src\\one");
    Write("src\\one\\b.txt");
    Folder("src\\one\\deep");
    Write("src\\one\\deep\\c.txt");
    Folder("src\\empty");
    Folder("src\\blocked");
    Write("src\\blocked\\d.txt");
    Folder("dst\\one");
    Write("dst\\one\\keep.me", "untouched");
    Write("dst\\blocked", "a file where a folder would go");

    // *.none matches nothing, so it only adds a search that finds no file.
    OneConverter("*.txt;*.none", true);
    Run().RunConversions(source.c_str(), dest.c_str());

    Strings converted = ConvertedSources();
    ASSERT_EQ(4u, converted.size());
    EXPECT_EQ("src\\a.txt", converted[0]) << "a folder's own files come first";
    auto position = [&](const std::string& path) {
        return std::find(converted.begin(), converted.end(), path);
    };
    EXPECT_LT(position("src\\one\\b.txt"), position("src\\one\\deep\\c.txt"));
    EXPECT_NE(converted.end(), position("src\\blocked\\d.txt"))
        << "the walk descends where no folder could be made";
    EXPECT_TRUE(FolderExists(dest + "one\\deep"));
    EXPECT_TRUE(FolderExists(dest + "empty")) << "folders are mirrored even without matches";
    EXPECT_EQ("untouched", ReadFileBytes(dest + "one\\keep.me"));
    EXPECT_EQ("a file where a folder would go", ReadFileBytes(dest + "blocked"));
    // Every destination is dest plus the source path below source, including the file inside
    // blocked.
    for (const ConvCall& call : ConvCalls())
        EXPECT_EQ(dest + call.source.substr(source.size()), call.dest);

    // Without the option only the folder itself is converted and nothing is made.
    RemoveTree(dest);
    CreateDirectoryA(dest.c_str(), nullptr);
    log.Clear();
    // Only the option changes; the source tree stays as it was.
    window.includeSubfolders = false;
    Run().RunConversions(source.c_str(), dest.c_str());
    EXPECT_EQ(Strings{"src\\a.txt"}, ConvertedSources());
    EXPECT_FALSE(FolderExists(dest + "one"));
}

// A folder text without a final backslash gets one, and a text that has one gets no second. A
// double-byte name whose trail byte is 0x5C still gets one, because that byte is not a backslash
// character.
TEST_F(RunTest, FolderTextsGetOneFinalBackslashByCharacters) {
    static const struct {
        const char* sourceText;
        const char* destText;
        const char* sourceFolder;
        const char* destFolder;
    } cases[] = {
        {"src", "dst", "src\\", "dst\\"},
        {"src\\", "dst\\", "src\\", "dst\\"},
        // 表 (0x95 0x5C) and 能 (0x94 0x5C) end in a trail byte equal to a backslash
        {"\x95\x5c", "\x94\x5c", "\x95\x5c\\", "\x94\x5c\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sourceText);
        Folder(c.sourceFolder);
        Folder(c.destFolder);
        Write(std::string(c.sourceFolder) + "a.txt");
        OneConverter("*.txt");
        Run().RunConversions((root / c.sourceText).c_str(), (root / c.destText).c_str());
        std::vector<ConvCall> calls = ConvCalls();
        ASSERT_EQ(1u, calls.size());
        EXPECT_EQ(root / c.sourceFolder + "a.txt", calls[0].source);
        EXPECT_EQ(root / c.destFolder + "a.txt", calls[0].dest);
    }
}

TEST_F(RunTest, PathsLongerThanTheLimitGoWholeToTheWideConvAndAreListedForTheOther) {
    // A folder just short of the limit holding a file whose path is past it.
    std::string deep = source;
    // Each level adds up to 40 letters and a backslash, capped so the text reaches at most 236
    // before it. A 30-character source, for example, grows to 71, 112, 153, 194 and 235, where the
    // loop stops.
    while (deep.size() < 230)
        deep += std::string(std::min<size_t>(40, 236 - deep.size()), 'f') + "\\";
    ASSERT_LT(deep.size(), 248u);
    // The folders are made parent first, one level per call.
    for (size_t slash = deep.find('\\', source.size()); slash != std::string::npos;
         slash = deep.find('\\', slash + 1))
        CreateDirectoryA(deep.substr(0, slash).c_str(), nullptr);
    // A 64-character name puts the full path at 294 characters or more, past MAX_PATH.
    std::string name(60, 'n');
    name += ".txt";
    // Only the wide functions take a path this long.
    std::wstring longPath = L"\\\\?\\" + WideFromCodePage((deep + name).c_str());
    // If the system refuses the wide create, the test skips instead of failing.
    HANDLE file = CreateFileW(longPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "this system cannot make a path that long";
    CloseHandle(file);

    // The wide Conv gets both paths whole, in the form that reaches them.
    LoadTable({{"fx_wide_only.dll", "wide.dll"}, {"fx_conv_only.dll", "conv.dll"}});
    window.rows = {{true, "*.txt"}, {true, "*.txt"}};
    window.includeSubfolders = true;
    ConversionRun run = Run();
    run.RunConversions(source.c_str(), dest.c_str());

    std::vector<std::string> wide = log.Events("convw");
    ASSERT_EQ(1u, wide.size());
    std::string destFile = dest + (deep + name).substr(source.size());
    EXPECT_NE(std::string::npos, wide[0].find(" src=\\\\?\\" + deep + name + " dst=\\\\?\\" + destFile + " "))
        << wide[0];
    // The code page Conv cannot take it: listed, not handed over.
    EXPECT_TRUE(ConvCalls().empty());
    // The file still counts once, through the wide converter.
    EXPECT_EQ(1, fileCount);
    ASSERT_EQ(1u, run.Failures().size());
    // The failure entry records SKIP_TOO_LONG and the source as a wide path without the prefix.
    EXPECT_EQ(SKIP_TOO_LONG, run.Failures()[0].skipped);
    EXPECT_EQ(WideFromCodePage((deep + name).c_str()), run.Failures()[0].source);
    DeleteFileW(longPath.c_str());
}

} // namespace
