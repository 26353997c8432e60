// Varno on a system whose code page is 1252, as an English Windows has:
// every text of the window, of its rows, dialogs and boxes reads back,
// through the wide functions, as the Japanese text it is, and so do the
// progress fields after a run. Runs in a Wine prefix of its own under
// LC_ALL=en_US.UTF-8 (in-own-prefix.sh).
#include "PluginLibrary.h"
#include "ProbeLog.h"
#include "WideFiles.h"
#include "WideText.h"

namespace {

// The length is passed explicitly, so the conversion covers exactly the string's characters.
std::string Utf8Of(const std::wstring& text) {
    return Utf8(text.c_str(), static_cast<int>(text.size()));
}

// A window's text as the wide message gives it (whole, also from another
// process), in UTF-8.
std::string WideTextOf(HWND hwnd) {
    DWORD_PTR length = 0;
    // On a timeout of 20 s the result is "<no answer>", which matches no expected text and so
    // shows up in the failure.
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 20000, &length))
        return "<no answer>";
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_NORMAL, 20000,
                        &copied);
    // Cuts the string to what was actually copied, dropping the terminator and any unfilled
    // characters.
    text.resize(copied);
    return Utf8Of(text);
}

void SetWideText(HWND hwnd, const std::wstring& text) {
    DWORD_PTR result;
    SendMessageTimeoutW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, 20000,
                        &result);
}

// The name a program's plug-in writes in DllInfo, read as code page 932.
std::string NameOf(const char* plugin) {
    // If the library exports no DllInfo, name stays empty and the result is "".
    PluginLibrary library(plugin);
    char name[PLUGIN_NAME_SIZE] = "";
    char description[PLUGIN_DESC_SIZE] = "";
    if (library.DllInfo())
        library.DllInfo()(name, description);
    wchar_t wide[PLUGIN_NAME_SIZE] = L"";
    // Decoded as code page 932 whatever the system's code page is. The wide buffer has as many
    // characters as name has bytes, which is enough because every character takes at least one
    // byte.
    MultiByteToWideChar(932, 0, name, -1, wide, PLUGIN_NAME_SIZE);
    return Utf8Of(wide);
}

// The dialog's own controls in their order (not their children's).
std::vector<HWND> ControlsOf(HWND dialog) {
    std::vector<HWND> controls;
    // Walks only direct children, from the first child through GW_HWNDNEXT, so the rows inside the
    // action group are not counted here.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

struct ControlText {
    int id;
    const char* text; // null: not a text (the about box's icon)
};

void ExpectTexts(HWND dialog, const std::vector<ControlText>& expected) {
    std::vector<HWND> controls = ControlsOf(dialog);
    // On a count mismatch the assertion returns from this helper, so the indexing below never runs
    // past controls.
    ASSERT_EQ(expected.size(), controls.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // The cast makes an id stored as 65535 read as -1, the value the expectations use for
        // unnamed static controls.
        EXPECT_EQ(expected[i].id, static_cast<short>(GetDlgCtrlID(controls[i]))) << "control " << i;
        if (expected[i].text) {
            EXPECT_EQ(expected[i].text, WideTextOf(controls[i])) << "control " << expected[i].id;
        }
    }
}

class WindowUnderCodePage1252Test : public WindowTest {
protected:
    // The test body runs only when the process's ANSI code page really is 1252.
    void SetUp() override { ASSERT_EQ(1252u, GetACP()) << "this test must run in code page 1252"; }
};

TEST_F(WindowUnderCodePage1252Test, EveryTextReadsBackAsTheJapaneseTextItIs) {
    // The probed plug-ins plus a copy of the failing fixture give four libraries, whose search
    // order is the row order.
    std::string plugins = ProbedPluginFolder(folder);
    CopyFixture("fx_conv_fails.dll", plugins + "fails.dll");
    std::vector<std::string> order = LibrariesInSearchOrder(plugins);
    ASSERT_EQ(4u, order.size());
    // The folders are turned into wide paths so that a name outside code page 1252 can be appended
    // and created.
    std::wstring source = WideFromCodePage((folder / "source\\").c_str());
    std::wstring dest = WideFromCodePage((folder / "dest\\").c_str());
    CreateDirectoryW(source.c_str(), nullptr);
    WriteFileBytes(source + L"\u65e5\u672c\u8a9e.txt", "a\tb\n"); // 日本語.txt
    WriteFileBytes(source + L"plain.txt", "a\tb\n");

    // The plug-in folder doubles as Varno's working folder.
    VarnoProcess varno(plugins);
    ASSERT_NE(nullptr, varno.Main());
    EXPECT_EQ("Varno", WideTextOf(varno.Main()));
    ExpectTexts(varno.Main(), {
                                  {1006, "実行"},
                                  {1000, ""},
                                  {1002, ""},
                                  {1001, "参照..."},
                                  {1003, "参照..."},
                                  {1004, "Information..."},
                                  {2, "終了"},
                                  {-1, "変換元フォルダ："},
                                  {-1, "変換先フォルダ："},
                                  {1008, "変換アクション／変換対象ファイル"},
                                  {1009, "サブフォルダのファイルも変換する"},
                                  {1016, "一致した変換を続けて行う"},
                                  {1017, "変換しないファイルもコピーする"},
                                  {-1, "変換状況"},
                                  {1010, ""},
                                  {-1, "変換中ファイル："},
                                  {-1, "変換ファイル数："},
                                  {1011, "0"},
                                  {1013, "実行前"},
                              });

    // The rows' names, as the plug-ins wrote them in code page 932.
    const std::map<std::string, std::string> names = {{"QueltDll.dll", "タブをスペースに変換する"},
                                                      {"Utf8Dll.dll", NameOf("Utf8Dll.dll")},
                                                      {"fx_layout_probe.dll", "layout probe"},
                                                      {"fails.dll", ""}};
    // Each index records where its library fell in the search order, since the rows follow that
    // order rather than a fixed one.
    int queltRow = -1, failsRow = -1;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(names.at(order[i]), WideTextOf(varno.RowCheck(i))) << order[i];
        queltRow = order[i] == "QueltDll.dll" ? i : queltRow;
        failsRow = order[i] == "fails.dll" ? i : failsRow;
    }
    // Keeps the Utf8Dll row check from passing merely because both sides are empty.
    EXPECT_NE("", NameOf("Utf8Dll.dll"));

    // What only the program's own process can read: its menu and fonts.
    std::string process = WaitForEvent("process");
    // toEnd takes the rest of the log line, as these values contain spaces.
    EXPECT_EQ("Varno のﾊﾞｰｼﾞｮﾝ情報(&A)...", Field(process, "menu", true)) << process;
    std::string rowFont = WaitForEvent("rowfont");
    EXPECT_EQ("ＭＳ Ｐゴシック", Field(rowFont, "face", true)) << rowFont;

    {
        SCOPED_TRACE("about box");
        // Posts to the main window the system command that opens the about box, as the trace names
        // it.
        PostMessageA(varno.Main(), WM_SYSCOMMAND, 0x0010, 0);
        HWND about = varno.WaitForOwnedDialog();
        ASSERT_NE(nullptr, about);
        EXPECT_EQ("Varnoのﾊﾞｰｼﾞｮﾝ情報", WideTextOf(about));
        ExpectTexts(about, {{-1, nullptr},
                            {-1, "汎用ファイルコンバータ：Varno Version 1.0"},
                            {-1, "Copyright (C) Varno developers"},
                            {1, "OK"}});
        PostMessageA(about, WM_COMMAND, IDOK, 0);
        // Each dialog must be gone before the next one opens, or WaitForOwnedDialog could find the
        // old one.
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
    }
    {
        SCOPED_TRACE("information dialog");
        VarnoProcess::Click(varno.Item(IDC_INFO_BUTTON));
        HWND info = varno.WaitForOwnedDialog();
        ASSERT_NE(nullptr, info);
        EXPECT_EQ("Varno情報ダイアログ", WideTextOf(info));
        // The second child of the information dialog carries its list heading.
        EXPECT_EQ("変換情報一覧", WideTextOf(ControlsOf(info)[1]));
        std::string text = WideTextOf(GetDlgItem(info, IDC_INFO_EDIT));
        EXPECT_NE(
            std::string::npos,
            text.find("・QueltDll.dll\r\nこのＤＬＬではタブをスペースに変換します。（タブ幅４固定）\r\n"
                      "Varno用のサンプルＤＬＬです。大して役に立つもんじゃぁありません。\r\n----------\r\n"))
            << text;
        PostMessageA(info, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(info); }));
    }
    {
        SCOPED_TRACE("folder picker");
        VarnoProcess::Click(varno.Item(IDC_SOURCE_BROWSE));
        HWND picker = varno.WaitForOwnedDialog();
        ASSERT_NE(nullptr, picker);
        EXPECT_EQ("変換元フォルダを選択してください", WideTextOf(GetDlgItem(picker, 0x3742)));
        // IDCANCEL dismisses the picker without choosing a folder.
        PostMessageA(picker, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(picker); }));
    }
    {
        SCOPED_TRACE("a refused folder");
        // Executing with the source folder still empty produces the folder input error box.
        VarnoProcess::Click(varno.Item(IDC_EXECUTE));
        HWND box = varno.WaitForMessageBox();
        ASSERT_NE(nullptr, box);
        EXPECT_EQ("フォルダ入力エラー", WideTextOf(box));
        EXPECT_EQ("変換元フォルダが指定されていません", WideTextOf(GetDlgItem(box, 0xFFFF)));
        VarnoProcess::CloseMessageBox(box);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    }

    // A run of QueltDll, which takes any name, and of a converter of code
    // page paths whose Conv fails: the progress fields and the report.
    SetWideText(varno.Item(IDC_SOURCE_COMBO), source);
    SetWideText(varno.Item(IDC_DEST_COMBO), dest);
    // Click only posts, so each tick is awaited before its row's pattern is set.
    for (int row : {queltRow, failsRow}) {
        VarnoProcess::Click(varno.RowCheck(row));
        ASSERT_TRUE(WaitUntil([&] { return VarnoProcess::IsChecked(varno.RowCheck(row)); })) << row;
        SetWideText(varno.RowCombo(row), L"*.txt");
    }
    VarnoProcess::Click(varno.Item(IDC_EXECUTE));
    // A whole run may take up to kRunWaitMs before the report box shows.
    HWND report = varno.WaitForMessageBox(VarnoProcess::kRunWaitMs);
    ASSERT_NE(nullptr, report);
    EXPECT_EQ("終了", WideTextOf(varno.Item(IDC_STATUS)));
    EXPECT_EQ("3", WideTextOf(varno.Item(IDC_FILE_COUNT)));
    std::string current = WideTextOf(varno.Item(IDC_CURRENT_FILE));
    // Only the part up to and including the last backslash is compared, so it does not matter
    // which file was shown last.
    EXPECT_EQ(Utf8Of(source), current.substr(0, current.rfind('\\') + 1));
    // The Japanese-named file reached the destination, so the failure of the other converter did
    // not stop the copy.
    EXPECT_TRUE(FileExists(dest + L"\u65e5\u672c\u8a9e.txt"));

    EXPECT_EQ("変換結果", WideTextOf(report));
    // Reads the report's text control by the same id that ReportTextControl uses. Each part is
    // then searched for, and the whole text is printed if one is missing.
    std::string text = WideTextOf(GetDlgItem(report, 1014));
    for (const std::string& part :
         {std::string("3 個中 1 個のファイルの変換に失敗しました。"),
          std::string("1 個のファイルまたはフォルダは変換に渡せませんでした。"),
          "fails.dll: " + Utf8Of(source) + "plain.txt（結果 -5）",
          "fails.dll: " + Utf8Of(source) + "日本語.txt（名前をコードページ 932 で正しく表せないため"})
        EXPECT_NE(std::string::npos, text.find(part)) << part << "\nnot in\n" << text;
    // Closes the report with OK before the destructor would terminate Varno.
    VarnoProcess::CloseMessageBox(report);
}

} // namespace
