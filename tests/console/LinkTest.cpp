// The real VarnoCmd.exe and QueltDll over destinations that lead out of
// the destination folder, made on the Unix side as a user or another
// program would, and seen through Wine: a converter never writes through
// them, each is listed with its reason, and nothing outside the two
// folders changes, not even for a moment.
#include "ConsoleProcess.h"
#include "FormatText.h"
#include "RunReportTexts.h"
#include "TestFiles.h"
#include "WideText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

const DWORD kCallsFailed = 1;

class LinkTest : public testing::Test {
protected:
    ScratchFolder folder;
    std::string plugins = folder / "plugins\\";
    std::string source = folder / "source\\";
    std::string dest = folder / "dest\\";
    std::string unixRoot;

    void SetUp() override {
        unixRoot = UnixPath(folder.Path());
        if (unixRoot.empty())
            GTEST_SKIP() << "links only the Unix side can make";
        for (const std::string& made : {plugins, source, source + "sub", dest, folder / "outside"})
            CreateDirectoryA(made.c_str(), nullptr);
        CopyFileA((ProgramFolder() + "..\\bin\\QueltDll.dll").c_str(), (plugins + "QueltDll.dll").c_str(),
                  FALSE);
        for (const char* name : {"a.txt", "b.txt", "sub\\c.txt"})
            WriteFileBytes(source + name, "x\ty\n");
    }
    // Links, FIFOs and names Wine cannot list go on the Unix side.
    void TearDown() override {
        if (!unixRoot.empty())
            RunUnixShell("cd '" + unixRoot + "' && rm -rf source dest outside");
    }

    // Every entry below the folder (relative to the scratch folder) with its
    // type, link target, size, link count and time of change, and the hash
    // of every plain file, as the Unix side sees them; with linksOnly, only
    // the entries that are neither files nor folders.
    std::string Fingerprint(const std::string& relative, bool linksOnly = false) {
        std::string list = unixRoot + "fingerprint.txt";
        std::string entries = linksOnly ? "find . ! -type f ! -type d" : "find .";
        std::string hashes = linksOnly ? "" : "find . -type f -exec sha256sum {} + | sort; ";
        RunUnixShell("cd '" + unixRoot + relative + "' && { " + entries +
                     " -printf '%p %y %l %s %n %T@\\n' | sort; " + hashes + "} > '" + list + "'");
        std::string fingerprint = ReadFileBytes(folder / "fingerprint.txt");
        DeleteFileA((folder / "fingerprint.txt").c_str());
        return fingerprint;
    }
};

// Each case makes one entry with a shell script run in the scratch folder;
// the run converts source to dest with subfolders, and lists the file or
// folder with its reason.
TEST_F(LinkTest, DestinationsThatLeadOutAreListedAndNothingOutsideChanges) {
    static const struct {
        const char* what;
        const char* script;
        const char* listed; // below source
        const char* reason;
        int handed;
    } cases[] = {
        {"a link to a file outside",
         "echo old > outside/target.txt && ln -s \"$PWD/outside/target.txt\" dest/a.txt", "a.txt",
         RUN_REASON_DEST_LINK, 2},
        {"a link to a missing file outside", "ln -s \"$PWD/outside/new.txt\" dest/a.txt", "a.txt",
         RUN_REASON_DEST_LINK, 2},
        {"a link to a file inside", "echo old > dest/b.txt && ln -s \"$PWD/dest/b.txt\" dest/a.txt", "a.txt",
         RUN_REASON_DEST_LINK, 2},
        {"a link to /dev/null", "ln -s /dev/null dest/a.txt", "a.txt", RUN_REASON_DEST_DEVICE, 2},
        {"a FIFO", "mkfifo dest/a.txt", "a.txt", RUN_REASON_DEST_DEVICE, 2},
        {"a hard link to a file outside", "echo old > outside/hard.txt && ln outside/hard.txt dest/a.txt",
         "a.txt", RUN_REASON_DEST_HARD_LINK, 2},
        {"a link to a folder outside", "mkdir outside/dir && ln -s \"$PWD/outside/dir\" dest/sub", "sub\\",
         RUN_REASON_DEST_FOLDER_LINK, 2},
        {"a link to a missing folder outside", "ln -s \"$PWD/outside/dir\" dest/sub", "sub\\",
         RUN_REASON_DEST_FOLDER_LINK, 2},
        {"a loop of links in the source", "ln -s .. source/sub/up", "sub\\up\\", RUN_REASON_LINK_LOOP, 3},
    };
    // Each entry in the way of a conversion, and of a copy of a file that
    // no action matches (the rest copied): the copy looks behind a name
    // that no search shows only once making the file has found it taken.
    static const struct {
        const char* what;
        const char* options;
        bool converted;
        const char* written; // what the other files become
    } ways[] = {
        {"converted", "/A QueltDll.dll=*.txt", true, "x   y\r\n"},
        {"copied", "/R /A QueltDll.dll=*.none", false, "x\ty\n"},
    };
    for (const auto& way : ways)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way.what) + ": " + c.what);
            ASSERT_TRUE(RunUnixShell("cd '" + unixRoot + "' && " + c.script)) << "cannot make it here";
            std::string outside = Fingerprint("outside");
            std::string sourceTree = Fingerprint("source");
            std::string destLinks = Fingerprint("dest", true);
            std::string program = ProgramFolder() + "..\\bin\\VarnoCmd.exe";

            ConsoleResult result = RunConsoleProgram(
                program, "\"" + program + "\" \"" + source + "\" \"" + dest + "\" /S " + way.options, plugins);

            EXPECT_EQ(kCallsFailed, result.exitCode) << result.out << result.err;
            if (way.converted) {
                std::string expected =
                    FormatText(RUN_REPORT_TALLY, "QueltDll.dll", c.handed) + "\r\n" +
                    FormatText(RUN_REPORT_SKIPPED_HEADER, 1) + "\r\n" +
                    FormatText(RUN_REPORT_SKIPPED, "QueltDll.dll", (source + c.listed).c_str(), c.reason) + "\r\n";
                EXPECT_EQ(InConsoleCodePage(expected), result.out);
            } else {
                // Listed by the walk of the action or by the copy's.
                EXPECT_NE(std::string::npos, result.out.find(InConsoleCodePage(source + c.listed))) << result.out;
                EXPECT_NE(std::string::npos, result.out.find(InConsoleCodePage(c.reason))) << result.out;
            }
            EXPECT_EQ(outside, Fingerprint("outside")) << "something outside changed";
            EXPECT_EQ(sourceTree, Fingerprint("source"));
            EXPECT_EQ(destLinks, Fingerprint("dest", true)) << "a link in the destination changed";
            // The other files were written.
            EXPECT_EQ(way.written, ReadFileBytes(dest + "b.txt"));
            if (c.handed == 3) {
                EXPECT_EQ(way.written, ReadFileBytes(dest + "sub\\c.txt"));
            }
            TearDown();
            SetUp();
        }
}

} // namespace
