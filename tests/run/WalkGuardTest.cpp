#include "RunFixture.h"

#include <algorithm>
#include <optional>

namespace {

using Strings = std::vector<std::string>;
using Skips = std::vector<std::pair<std::string, SkipReason>>;

// A file system that gives folders no index: every identity is unknown.
BOOL WINAPI NoFolderIndex(HANDLE, BY_HANDLE_FILE_INFORMATION*) {
    return FALSE;
}

class WithoutFolderIndex {
public:
    WithoutFolderIndex() : m_saved(FolderIdentity::s_readInfo) { FolderIdentity::s_readInfo = NoFolderIndex; }
    ~WithoutFolderIndex() { FolderIdentity::s_readInfo = m_saved; }

private:
    FolderIdentity::InfoReader m_saved;
};

TEST_F(RunTest, DestinationInsideTheSourceIsNeverWalked) {
    Write("src\\a.txt");
    Folder("src\\sub");
    Write("src\\sub\\b.txt");
    std::string inside = source + "out\\";
    ASSERT_EQ(0, Run().ValidateFolders(source.c_str(), inside.c_str()));
    Write("src\\out\\earlier.txt", "output of an earlier run");
    OneConverter("*.txt", true);

    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round < 2 ? "folders with an index" : "folders without an index");
        std::optional<WithoutFolderIndex> noIndex;
        if (round >= 2)
            noIndex.emplace();
        log.Clear();
        ConversionRun run = Run();
        run.RunConversions(source.c_str(), inside.c_str());
        Strings converted = ConvertedSources();
        std::sort(converted.begin(), converted.end());
        EXPECT_EQ((Strings{"src\\a.txt", "src\\sub\\b.txt"}), converted);
        EXPECT_FALSE(FolderExists(inside + "out"));
        EXPECT_TRUE(run.Failures().empty()) << "the destination is the run's output, not a failure";
    }
}

TEST_F(RunTest, SourceInsideTheDestinationIsNeverWrittenInto) {
    // The destination is the source's parent, and the source has a
    // subfolder named like itself: its mirror would be the source folder.
    Write("src\\a.txt");
    Folder("src\\src");
    Write("src\\src\\a.txt");
    Folder("src\\other");
    Write("src\\other\\c.txt");
    OneConverter("*.txt", true);

    ConversionRun run = Run();
    run.RunConversions(source.c_str(), root.Path().c_str());

    for (const ConvCall& call : ConvCalls())
        EXPECT_NE(0u, call.dest.find(source)) << call.dest << " lies in the source tree";
    Strings converted = ConvertedSources();
    std::sort(converted.begin(), converted.end());
    EXPECT_EQ((Strings{"src\\a.txt", "src\\other\\c.txt"}), converted);
    EXPECT_EQ((Skips{{"src\\src\\", SKIP_OWN_MIRROR}}), Skipped(run)) << "not left out in silence";
}

TEST_F(RunTest, LinkLoopsEndAndEveryRealFileIsConvertedOnce) {
    Write("src\\a.txt");
    Folder("src\\sub");
    Write("src\\sub\\b.txt");
    if (!MakeFolderLink(source + "sub\\up", ".."))
        GTEST_SKIP() << "cannot make a folder link here";
    ASSERT_TRUE(MakeFolderLink(source + "sub\\self", "."));
    ASSERT_TRUE(MakeFolderLink(source + "to_dst", dest));
    OneConverter("*.txt", true);

    ConversionRun run = Run();
    run.RunConversions(source.c_str(), dest.c_str());

    Strings converted = ConvertedSources();
    std::sort(converted.begin(), converted.end());
    EXPECT_EQ((Strings{"src\\a.txt", "src\\sub\\b.txt"}), converted);
    EXPECT_FALSE(FolderExists(dest + "sub\\up"));
    // The loops are listed; the link to the destination is its output.
    Skips skipped = Skipped(run);
    std::sort(skipped.begin(), skipped.end());
    EXPECT_EQ((Skips{{"src\\sub\\self\\", SKIP_LINK_LOOP}, {"src\\sub\\up\\", SKIP_LINK_LOOP}}), skipped);
    for (const ConvCall& call : ConvCalls())
        EXPECT_NE(call.source, call.dest);
}

TEST_F(RunTest, AFolderThatIsItsOwnMirrorIsNotConverted) {
    // Through a link the destination reaches back into the source: the
    // mirror of src\sub is src\sub itself.
    Folder("src\\sub");
    Write("src\\sub\\b.txt");
    Folder("out");
    if (!MakeFolderLink(root / "out\\sub", source + "sub"))
        GTEST_SKIP() << "cannot make a folder link here";
    OneConverter("*.txt", true);

    ConversionRun run = Run();
    run.RunConversions(source.c_str(), (root / "out\\").c_str());

    EXPECT_TRUE(ConvCalls().empty());
    EXPECT_EQ((Skips{{"src\\sub\\", SKIP_OWN_MIRROR}}), Skipped(run));
}

// Wine shows every byte of a Unix name that is no UTF-8 as U+FFFD: two
// such names look alike, and neither can be opened by the name shown.
// Both are listed, and neither is handed over (nor one of them twice).
TEST_F(RunTest, NamesShownAlikeAreListedAndNeitherIsHandedOver) {
    Write("src\\plain.txt");
    std::string unixSource = UnixPath(source);
    if (unixSource.empty())
        GTEST_SKIP() << "names only the Unix side can make";
    ASSERT_TRUE(RunUnixShell("cd '" + unixSource + "' && printf x > \"$(printf 'a\\377.txt')\" && " +
                             "printf y > \"$(printf 'a\\376.txt')\" && mkdir \"$(printf 'd\\377')\" " +
                             "\"$(printf 'd\\376')\""));
    OneConverter("*.txt;a*", true);

    ConversionRun run = Run();
    run.RunConversions(source.c_str(), dest.c_str());

    EXPECT_EQ((Strings{"src\\plain.txt"}), ConvertedSources());
    std::string alike = std::string(CodePageForDisplay(L"a\uFFFD.txt"));
    std::string alikeFolder = std::string(CodePageForDisplay(L"d\uFFFD"));
    Skips skipped = Skipped(run);
    std::sort(skipped.begin(), skipped.end());
    EXPECT_EQ((Skips{{"src\\" + alike, SKIP_NAMES_ALIKE},
                     {"src\\" + alike, SKIP_NAMES_ALIKE},
                     {"src\\" + alikeFolder, SKIP_NAMES_ALIKE},
                     {"src\\" + alikeFolder, SKIP_NAMES_ALIKE}}),
              skipped);
    EXPECT_TRUE(FindNames(dest + "d*").empty()) << "no destination folder made for either";
}

} // namespace
