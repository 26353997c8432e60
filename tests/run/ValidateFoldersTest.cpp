/*
 * Tests the folder checks of ConversionRun: ValidateFolders returns 0 or a negative code, shows at
 * most one message under the title IDS_FOLDER_ERROR, and makes a missing destination only once
 * every earlier check has passed. The table fixes the order of the checks: an empty source comes
 * before an empty destination, then the source (-2), then the same folder (-3), then the
 * destination (-4). Further tests refuse one folder written in several ways, run Execute only when
 * the checks pass and on the folders the checks saw, and keep the status fields of an empty run.
 */
#include "RunFixture.h"
#include "RunTexts.h"
#include "RunStrings.h"

namespace {

using Message = std::pair<unsigned, unsigned>;

TEST_F(RunTest, FolderChecksInTheirOrder) {
    Folder("src\\present");
    Write("src\\file.txt");
    static const struct {
        // Relative to the scratch folder; "" stays empty, NUL and CON stay as
        // they are, and a leading " stands for the full path in quotes.
        const char* source;
        const char* dest;
        int code;
        unsigned message;    // 0: none
        const char* created; // a folder that must exist afterwards, or ""
        const char* absent;  // a folder that must not exist afterwards, or ""
    } cases[] = {
        {"", "", -1, IDS_NO_SOURCE, "", ""},
        {"missing", "", -1, IDS_NO_DEST, "", ""},
        {"missing", "new", -2, IDS_SOURCE_MISSING, "", "new"},
        {"src", "SRC", -3, IDS_SAME_FOLDER, "", ""},
        {"src", "no\\parent", -4, IDS_DEST_CREATE_FAILED, "", "no"},
        {"src", "new", 0, 0, "new", ""},
        {"src", "src\\present", 0, 0, "src\\present", ""},
        {"src\\file.txt", "new", -2, IDS_SOURCE_NOT_FOLDER, "", "new"},
        {"src\\file.txt", "src", -2, IDS_SOURCE_NOT_FOLDER, "", ""},
        {"src", "src\\file.txt", -4, IDS_DEST_NOT_FOLDER, "", ""},
        {"NUL", "new", -2, IDS_SOURCE_NOT_FOLDER, "", "new"},
        {"src", "NUL", -4, IDS_DEST_NOT_FOLDER, "", ""},
        {"src", "CON", -4, IDS_DEST_NOT_FOLDER, "", ""},
        {"\"missing", "\"new", -2, IDS_SOURCE_MISSING, "", "new"},
        {"\"src", "\"new", 0, 0, "new", ""},
    };
    // Empty, NUL and CON stay bare because they name no folder under root. A leading quote gives
    // the full path in quotes, so "\"src" becomes a quote, root\src, then a quote.
    auto textOf = [&](const std::string& text) {
        if (text.empty() || text == "NUL" || text == "CON")
            return text;
        return text[0] == '"' ? '"' + root / text.substr(1) + '"' : root / text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.dest);
        window.messages.clear();
        std::string sourceText = textOf(c.source);
        std::string destText = textOf(c.dest);
        EXPECT_EQ(c.code, Run().ValidateFolders(sourceText.c_str(), destText.c_str()));
        std::vector<Message> expected;
        if (c.message)
            expected.emplace_back(c.message, IDS_FOLDER_ERROR);
        EXPECT_EQ(expected, window.messages);
        if (*c.created) {
            EXPECT_TRUE(FolderExists(root / c.created));
        }
        if (*c.absent) {
            EXPECT_FALSE(FolderExists(root / c.absent));
        }
        // A folder made by one case must not outlive it: after {"src", "new"} creates new, the
        // later {"src\\file.txt", "new"} expects new to be absent.
        RemoveDirectoryA((root / "new").c_str());
    }
}

TEST_F(RunTest, OneFolderWrittenTwoWaysIsRefusedBeforeAnythingIsMade) {
    Folder("long folder name");
    Folder("long folder name\\inner");
    std::string folder = root / "long folder name";
    char shortPath[MAX_PATH];
    DWORD shortLength = GetShortPathNameA(folder.c_str(), shortPath, sizeof shortPath);
    // The relative spellings below are read against root, so each one names the long folder.
    CurrentFolderScope here(root.Path());

    static const char* spellings[] = {
        "long folder name\\",            // relative, with a final backslash
        "LONG FOLDER NAME",              // letter case
        ".\\long folder name\\.",        // "." steps
        "long folder name\\inner\\..",   // ".." steps
        "long folder name\\missing\\..", // ".." over a folder that does not exist
    };
    for (const char* spelling : spellings) {
        SCOPED_TRACE(spelling);
        window.messages.clear();
        EXPECT_EQ(-3, Run().ValidateFolders(folder.c_str(), spelling));
        EXPECT_EQ((std::vector<Message>{{IDS_SAME_FOLDER, IDS_FOLDER_ERROR}}), window.messages);
        EXPECT_EQ(-3, Run().ValidateFolders(spelling, folder.c_str())) << "either way round";
    }
    // GetShortPathNameA returns 0 on failure and the needed size when the buffer is too small, so
    // the short name is tried only when it was read whole and differs from the long one.
    if (shortLength > 0 && shortLength < sizeof shortPath && folder != shortPath) {
        EXPECT_EQ(-3, Run().ValidateFolders(folder.c_str(), shortPath)) << shortPath;
    }
    // The ".." spelling that passes over a missing folder was refused without making that folder.
    EXPECT_FALSE(FolderExists(folder + "\\missing"));

    // A different folder is still accepted.
    EXPECT_EQ(0, Run().ValidateFolders(folder.c_str(), (folder + "\\inner").c_str()));
}

TEST_F(RunTest, ExecuteRunsOnlyWhenTheFoldersPass) {
    Write("src\\a.txt");
    OneConverter("*.txt");

    // An empty destination fails the checks, so nothing runs and no field changes.
    Run().Execute(source.c_str(), "");
    EXPECT_TRUE(window.statusTexts.empty()) << "a refused press leaves the fields alone";
    EXPECT_TRUE(ConvCalls().empty());

    Run().Execute(source.c_str(), (root / "made").c_str());
    EXPECT_TRUE(FolderExists(root / "made"));
    ASSERT_EQ(1u, ConvCalls().size());
    EXPECT_EQ(root / "made\\a.txt", ConvCalls()[0].dest);
}

// The platform reads "src  " and "made.." as src and made, and a path
// pasted with its quotes names the folder inside them: the run uses the
// folders the checks saw.
TEST_F(RunTest, FolderTextsEndingInSpacesOrDotsOrInQuotesRunOnTheFoldersTheChecksSaw) {
    Write("src\\a.txt");
    OneConverter("*.txt");
    const std::pair<std::string, std::string> texts[] = {
        {root / "src   ", root / "made. ."},
        {'"' + root / "src" + '"', '"' + root / "made" + '"'},
    };
    for (const auto& [sourceText, destText] : texts) {
        SCOPED_TRACE(sourceText + " -> " + destText);
        log.Clear();
        // Removing made each round means each spelling must create it anew.
        RemoveDirectoryA((root / "made").c_str());

        Run().Execute(sourceText.c_str(), destText.c_str());

        EXPECT_TRUE(window.messages.empty());
        EXPECT_TRUE(FolderExists(root / "made"));
        ASSERT_EQ(1u, ConvCalls().size());
        EXPECT_EQ(root / "src\\a.txt", ConvCalls()[0].source);
        EXPECT_EQ(root / "made\\a.txt", ConvCalls()[0].dest);
    }
}

TEST_F(RunTest, EmptyTableStillKeepsTheFields) {
    Run().RunConversions(source.c_str(), dest.c_str());
    // Even with no converter, the count, status and current-file fields are all written, and the
    // current file is emptied.
    EXPECT_EQ((std::vector<std::string>{"0"}), window.fileCountTexts);
    EXPECT_EQ((std::vector<std::string>{RUN_STATUS_RUNNING, RUN_STATUS_FINISHED}), window.statusTexts);
    EXPECT_EQ((std::vector<std::string>{"previous", ""}), window.currentFileTexts)
        << "the file of the run before is gone";
}

} // namespace
