// The real Varno.exe over a tree of names that a code page spelling would
// change: QueltDll, which takes exact paths, converts every file; a
// converter of code page paths only gets what it can be given exactly, and
// the box at the end names every other file exactly; nothing outside the
// two folders changes; and a folder name such a converter cannot be given
// is refused before anything is made.
#include "WindowTest.h"

#include "NameTree.h"
#include "WideFiles.h"
#include "WideText.h"

namespace {

// Adds nothing to WindowTest; it only gives these tests a suite of their own.
class ExactNamesWindowTest : public WindowTest {};

// Asks for the length first and then for the text, each through the wide message with a ten-second
// timeout; if the first call times out the length stays 0 and an empty text comes back.
std::wstring WideWindowText(HWND hwnd) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 10000, &length);
    // One more character than the length, for the terminator that WM_GETTEXT writes.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_NORMAL, 10000,
                        &copied);
    // Keeps only the characters actually copied, which drops the terminator; a text that grew
    // between the two messages comes back cut to the buffer.
    text.resize(copied);
    return text;
}

// Goes through the W message so that names outside the code page reach the control unchanged; the
// result is not looked at.
void SetWideText(HWND hwnd, const std::wstring& text) {
    DWORD_PTR result;
    SendMessageTimeoutW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, 10000,
                        &result);
}

// What QueltDll makes of a file of one line.
std::string Converted(const std::string& line) {
    // Drops the last byte and ends the line with CR LF, so "abc\n" becomes "abc\r\n".
    return line.substr(0, line.size() - 1) + "\r\n";
}

TEST_F(ExactNamesWindowTest, EveryFileUnderItsOwnNameOrNamedExactlyInTheBox) {
    // The fixture folder's code page path, made wide, is the root of the tree and of both
    // destinations.
    std::wstring root = WideFromCodePage(folder.Path().c_str());
    NameTree tree(root);
    if (!tree.Made())
        GTEST_SKIP() << "the Unix side could not make the tree of names";
    std::string plugins = PluginFolder({{"ansi.dll", "fx_ansi_copy.dll"}});
    // QueltDll is copied in beside ansi.dll so that both have rows; FALSE lets an existing copy be
    // overwritten.
    CopyFileA((ProgramFolder() + "..\\bin\\QueltDll.dll").c_str(), (plugins + "QueltDll.dll").c_str(), FALSE);
    std::vector<std::string> order = LibrariesInSearchOrder(plugins);
    // The runs write only under these names, so they are left out of the snapshot of the rest of
    // the tree.
    const std::vector<std::wstring> runFolders = {L"src", L"wide", L"ansi", L"plugins", L"calls.log"};
    // Snapshot taken before any run, compared with a fresh one after both runs.
    auto outside = tree.FilesOutside(runFolders);

    VarnoProcess varno(plugins);
    ASSERT_NE(nullptr, varno.Main());
    VarnoProcess::Click(varno.Item(IDC_SUBFOLDERS));
    // The click may be handled later, so the test waits for the tick before going on.
    ASSERT_TRUE(WaitUntil([&] { return VarnoProcess::IsChecked(varno.Item(IDC_SUBFOLDERS)); }));
    SetWideText(varno.Item(IDC_SOURCE_COMBO), tree.Source());
    static const struct {
        const char* converter;
        const wchar_t* dest;
        bool wide;
    } runs[] = {{"QueltDll.dll", L"wide", true}, {"ansi.dll", L"ansi", false}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.converter);
        // The row is the converter's place in the search order, which is the order the rows are
        // laid out in.
        int row = static_cast<int>(std::find(order.begin(), order.end(), run.converter) - order.begin());
        // Ticks the run's own row and unticks the other, clicking only where the state differs, so
        // exactly one converter runs.
        for (int i = 0; i < 2; ++i)
            if (VarnoProcess::IsChecked(varno.RowCheck(i)) != (i == row))
                VarnoProcess::Click(varno.RowCheck(i));
        ASSERT_TRUE(WaitUntil([&] { return VarnoProcess::IsChecked(varno.RowCheck(row)); }));
        VarnoProcess::SetText(varno.RowCombo(row), "*.c");
        std::wstring dest = root + run.dest + L"\\";
        SetWideText(varno.Item(IDC_DEST_COMBO), dest);
        VarnoProcess::Click(varno.Item(IDC_EXECUTE));

        // Something is listed in either run: at least one of the twins.
        HWND box = varno.WaitForMessageBox(VarnoProcess::kRunWaitMs);
        ASSERT_NE(nullptr, box) << "no report";
        // Read as wide text so that the exact source names can be searched for in it.
        std::wstring report = WideWindowText(VarnoProcess::ReportTextControl(box));
        VarnoProcess::CloseMessageBox(box);
        // The run only ends once the box is closed, so the finished status is awaited after the
        // box has gone.
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
        ASSERT_TRUE(varno.WaitForStatus(Ansi("終了")));

        // Counts the cases given to the converter, for the file count checked after the loop.
        int handed = 0;
        for (const NameCase& c : tree.Cases()) {
            SCOPED_TRACE(Utf8FromWide(c.path));
            std::wstring shown = tree.Source() + c.path;
            // QueltDll gets every case and converts it; the code page converter gets only the
            // cases spelled in its code page and copies their bytes unchanged.
            if (run.wide || c.inCodePage) {
                EXPECT_EQ(run.wide ? Converted(c.content) : c.content,
                          ReadFileBytes(Extended(dest + c.path)));
                // A file that was handed over must not be named in the report.
                EXPECT_EQ(std::wstring::npos, report.find(shown));
                ++handed;
            } else {
                EXPECT_FALSE(FileExists(Extended(dest + c.path)));
                // The report line of a file not handed over starts with the converter's name, ":
                // ", and the file's full exact source path, followed by U+FF08.
                std::wstring line = WideFromCodePage(run.converter) + L": " + shown + L"\uff08";
                EXPECT_NE(std::wstring::npos, report.find(line)) << Utf8FromWide(report);
            }
        }
        int twinsListed = 0;
        // Counts how many of the twin names appear in the report; exactly one must.
        for (const wchar_t* twin : NameTree::kTwins)
            twinsListed += report.find(tree.Source() + twin) != std::wstring::npos ? 1 : 0;
        EXPECT_EQ(1, twinsListed) << Utf8FromWide(report);
        // The count is of the files handed over: the cases and one twin.
        EXPECT_EQ(std::to_string(handed + 1), VarnoProcess::Text(varno.Item(IDC_FILE_COUNT)));
    }
    // Checked after both runs, so neither run may have touched anything outside its folders.
    EXPECT_EQ(outside, tree.FilesOutside(runFolders)) << "a file outside the two folders changed";
}

TEST_F(ExactNamesWindowTest, AFolderACodePageConverterCannotBeGivenIsRefusedBeforeAnythingIsMade) {
    std::wstring root = WideFromCodePage(folder.Path().c_str());
    // U+00E9 in both folder names.
    std::wstring source = root + L"src\u00e9";
    CreateDirectoryW(source.c_str(), nullptr);
    VarnoProcess varno(PluginFolder({{"ansi.dll", "fx_ansi_copy.dll"}}));
    ASSERT_NE(nullptr, varno.Main());
    // The only plug-in has row 0.
    VarnoProcess::Click(varno.RowCheck(0));
    ASSERT_TRUE(WaitUntil([&] { return VarnoProcess::IsChecked(varno.RowCheck(0)); }));
    SetWideText(varno.Item(IDC_SOURCE_COMBO), source);
    SetWideText(varno.Item(IDC_DEST_COMBO), root + L"out\u00e9");
    VarnoProcess::Click(varno.Item(IDC_EXECUTE));

    HWND box = varno.WaitForMessageBox();
    ASSERT_NE(nullptr, box) << "no message box";
    EXPECT_EQ(Ansi("フォルダ入力エラー"), VarnoProcess::Text(box));
    EXPECT_EQ(Ansi("変換元または変換先フォルダの名前に、選択した変換では扱えない文字が含まれています"),
              VarnoProcess::MessageBoxText(box));
    VarnoProcess::CloseMessageBox(box);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    // The destination must not exist under its exact name.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((root + L"out\u00e9").c_str()));
    // Nor under the name with é reduced to e.
    EXPECT_FALSE(FolderExists(folder / "oute"));
    // Still shows the status from before any run.
    EXPECT_EQ(Ansi("実行前"), VarnoProcess::Text(varno.Item(IDC_STATUS)));
    // No conversion call reached the plug-in.
    EXPECT_TRUE(log.Events("conv").empty());
}

} // namespace
