// The real Varno.exe over a tree of names that a code page spelling would
// change, with a converter of code page paths only: what it can be given
// exactly is converted, every other file is named exactly in the box at
// the end, and nothing outside the two folders changes.
#include "WindowTest.h"

#include "NameTree.h"
#include "WideFiles.h"
#include "WideText.h"

namespace {

class ExactNamesWindowTest : public WindowTest {};

std::wstring WideWindowText(HWND hwnd) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 10000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_NORMAL, 10000,
                        &copied);
    text.resize(copied);
    return text;
}

TEST_F(ExactNamesWindowTest, ACodePageConverterGetsExactNamesOnlyAndTheBoxNamesTheRest) {
    std::wstring root = WideFromCodePage(folder.Path().c_str());
    NameTree tree(root);
    if (!tree.Made())
        GTEST_SKIP() << "the Unix side could not make the tree of names";
    std::string plugins = PluginFolder({{"ansi.dll", "fx_ansi_copy.dll"}});
    const std::vector<std::wstring> runFolders = {L"src", L"out", L"plugins", L"calls.log"};
    auto outside = tree.FilesOutside(runFolders);

    VarnoProcess varno(plugins);
    ASSERT_NE(nullptr, varno.Main());
    VarnoProcess::Click(varno.RowCheck(0));
    VarnoProcess::SetText(varno.RowCombo(0), "*.c");
    VarnoProcess::Click(varno.Item(IDC_SUBFOLDERS));
    VarnoProcess::SetText(varno.Item(IDC_SOURCE_COMBO), folder / "src");
    VarnoProcess::SetText(varno.Item(IDC_DEST_COMBO), folder / "out");
    ASSERT_TRUE(WaitUntil([&] { return VarnoProcess::IsChecked(varno.Item(IDC_SUBFOLDERS)); }));
    VarnoProcess::Click(varno.Item(IDC_EXECUTE));

    HWND box = varno.WaitForMessageBox(20000);
    ASSERT_NE(nullptr, box) << "no report";
    std::wstring report = WideWindowText(GetDlgItem(box, 0xFFFF));
    VarnoProcess::CloseMessageBox(box);
    ASSERT_TRUE(varno.WaitForStatus(Ansi("終了")));

    std::wstring dest = root + L"out\\";
    for (const NameCase& c : tree.Cases()) {
        SCOPED_TRACE(Utf8FromWide(c.path));
        std::wstring shown = tree.Source() + c.path;
        if (c.inCodePage) {
            EXPECT_EQ(c.content, ReadFileBytes(Extended(dest + c.path)));
            EXPECT_EQ(std::wstring::npos, report.find(shown));
        } else {
            EXPECT_FALSE(FileExists(Extended(dest + c.path)));
            EXPECT_NE(std::wstring::npos, report.find(L"ansi.dll: " + shown + L"\uff08")) << Utf8FromWide(report);
        }
    }
    int twinsListed = 0;
    for (const wchar_t* twin : NameTree::kTwins)
        twinsListed += report.find(tree.Source() + twin) != std::wstring::npos ? 1 : 0;
    EXPECT_EQ(1, twinsListed) << Utf8FromWide(report);
    // The files handed over: a\b.c, cafe.c, naive\n.c, 表.c and one twin.
    EXPECT_EQ("5", VarnoProcess::Text(varno.Item(IDC_FILE_COUNT)));
    EXPECT_EQ(outside, tree.FilesOutside(runFolders)) << "a file outside the two folders changed";
}

} // namespace
