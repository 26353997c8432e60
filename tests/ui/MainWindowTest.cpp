// The real Varno.exe in a working folder of fixture plug-ins, driven
// through its window messages: start-up, rows, what plug-ins see, closing.
#include "WindowTest.h"

#include <algorithm>

namespace {

// Adds nothing to WindowTest; it only gives these tests a suite of their own.
class MainWindowTest : public WindowTest {};

TEST_F(MainWindowTest, StartsWithEmptyFieldsAndOneRowPerConverterInTableOrder) {
    std::string plugins = PluginFolder({{"a.dll", "fx_full.dll"},
                                        {"b.dll", "fx_no_conv.dll"},
                                        {"c.dll", "fx_conv_only.dll"},
                                        {"d.dll", "fx_shared.dll"}});
    // The caption expected on each file's row; c.dll's row has an empty caption.
    const std::map<std::string, std::string> names = {
        {"a.dll", "full"}, {"b.dll", "no conv"}, {"c.dll", ""}, {"d.dll", "shared"}};
    // Rows follow the order this returns, not the map's alphabetical order, so row i is matched
    // with order[i].
    std::vector<std::string> order = LibrariesInSearchOrder(plugins);
    ASSERT_EQ(4u, order.size());

    VarnoProcess varno(plugins);
    ASSERT_NE(nullptr, varno.Main());
    EXPECT_EQ("Varno", VarnoProcess::Text(varno.Main()));
    // The counter starts at "0", not empty.
    EXPECT_EQ("0", VarnoProcess::Text(varno.Item(IDC_FILE_COUNT)));
    EXPECT_EQ(Ansi("実行前"), VarnoProcess::Text(varno.Item(IDC_STATUS)));
    EXPECT_EQ("", VarnoProcess::Text(varno.Item(IDC_CURRENT_FILE)));
    for (int id : {IDC_SOURCE_COMBO, IDC_DEST_COMBO}) {
        EXPECT_EQ("", VarnoProcess::Text(varno.Item(id)));
        EXPECT_TRUE(VarnoProcess::ListItems(varno.Item(id)).empty());
    }
    EXPECT_FALSE(VarnoProcess::IsChecked(varno.Item(IDC_SUBFOLDERS)));

    // Execute has the focus and is the default button, so Enter clicks it.
    HWND execute = varno.Item(IDC_EXECUTE);
    EXPECT_EQ(execute, varno.Focus());
    // Only the button-type bits of the style are compared.
    EXPECT_EQ(BS_DEFPUSHBUTTON, GetWindowLongA(execute, GWL_STYLE) & BS_TYPEMASK);

    // Centred on the screen's work area.
    RECT window, area;
    GetWindowRect(varno.Main(), &window);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    // Halving with integers may round either way, so one pixel of slack is allowed.
    EXPECT_NEAR((area.left + area.right) / 2, (window.left + window.right) / 2, 1);
    EXPECT_NEAR((area.top + area.bottom) / 2, (window.top + window.bottom) / 2, 1);

    // The group is wide and tall enough here for four rows at their places.
    HWND group = varno.Item(IDC_ACTION_GROUP);
    // With four rows the group has no scroll bar child.
    EXPECT_EQ(nullptr, GetDlgItem(group, IDC_ACTION_SCROLL));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i << " " << order[i]);
        HWND check = varno.RowCheck(i);
        HWND combo = varno.RowCombo(i);
        ASSERT_NE(nullptr, check);
        ASSERT_NE(nullptr, combo);
        EXPECT_EQ(group, GetParent(check));
        EXPECT_EQ(group, GetParent(combo));
        EXPECT_EQ(names.at(order[i]), VarnoProcess::Text(check));
        EXPECT_FALSE(VarnoProcess::IsChecked(check));
        // The whole style is compared, so any style added or dropped fails.
        EXPECT_EQ(0x50000003, GetWindowLongA(check, GWL_STYLE));
        // Wine drops WS_BORDER from combo boxes.
        EXPECT_EQ(0x50000042, GetWindowLongA(combo, GWL_STYLE) & ~WS_BORDER);
        // Rows are 20 pixels apart from 18; row 2, for example, spans 58 to 78, with the check box
        // from 10 to 305 and its combo box from 305 to 455.
        int y = 18 + 20 * i;
        RECT checkRect = RectIn(check, group);
        EXPECT_EQ(10, checkRect.left);
        EXPECT_EQ(y, checkRect.top);
        EXPECT_EQ(305, checkRect.right);
        EXPECT_EQ(y + 20, checkRect.bottom);
        RECT comboRect = RectIn(combo, group);
        EXPECT_EQ(305, comboRect.left);
        EXPECT_EQ(y, comboRect.top);
        EXPECT_EQ(455, comboRect.right);
        EXPECT_EQ((std::vector<std::string>{"*.c;*.cpp;*.h", "*.txt"}), VarnoProcess::ListItems(combo));
        // Neither item is selected and the edit field is empty.
        EXPECT_EQ(CB_ERR, SendMessageA(combo, CB_GETCURSEL, 0, 0));
        EXPECT_EQ("", VarnoProcess::Text(combo));
    }
    // There is no fifth row.
    EXPECT_EQ(nullptr, varno.RowCheck(4));
    EXPECT_EQ(nullptr, varno.RowCombo(4));
}

TEST_F(MainWindowTest, PluginOfTheOtherArchitectureHasARowWithoutCaptionAndDisturbsNoOther) {
    std::string plugins = PluginFolder({{"other.dll", "fx_other_arch.dll"}, {"full.dll", "fx_full.dll"}});
    std::string source = folder / "source\\";
    CreateDirectoryA(source.c_str(), nullptr);
    WriteFileBytes(source + "a.txt", "text\n");
    std::vector<std::string> order = LibrariesInSearchOrder(plugins);
    ASSERT_EQ(2u, order.size());

    VarnoProcess varno(plugins);
    ASSERT_NE(nullptr, varno.Main());
    for (int i = 0; i < 2; ++i) {
        // Only the row of full.dll has a caption; the row of the other architecture's file has an
        // empty one.
        EXPECT_EQ(order[i] == "full.dll" ? "full" : "", VarnoProcess::Text(varno.RowCheck(i))) << order[i];
        // Both rows are ticked with the same pattern, so only the loader decides which of them
        // runs.
        VarnoProcess::Click(varno.RowCheck(i));
        VarnoProcess::SetText(varno.RowCombo(i), "*.txt");
    }
    VarnoProcess::SetText(varno.Item(IDC_SOURCE_COMBO), source);
    VarnoProcess::SetText(varno.Item(IDC_DEST_COMBO), folder / "dest");
    VarnoProcess::Click(varno.Item(IDC_EXECUTE));
    ASSERT_TRUE(varno.WaitForStatus(Ansi("終了")));

    // a.txt is counted once, even though two rows are ticked.
    EXPECT_EQ("1", VarnoProcess::Text(varno.Item(IDC_FILE_COUNT)));
    std::vector<std::string> files;
    for (const std::string& line : log.Lines())
        files.push_back(FileOf(line));
    EXPECT_EQ(files.end(), std::find(files.begin(), files.end(), "other.dll")) << "it never ran";
    // The single conversion call came from full.dll.
    ASSERT_EQ(1u, log.Events("conv").size());
    EXPECT_EQ("full.dll", FileOf(log.Events("conv")[0]));
}

TEST_F(MainWindowTest, RowsThatDoNotFitScrollAndEveryShownRowIsWhole) {
    std::map<std::string, std::string> fixtures;
    // Twelve files, a.dll to l.dll, all of the same fixture.
    for (char c = 'a'; c <= 'l'; ++c)
        fixtures[std::string(1, c) + ".dll"] = "fx_full.dll";
    VarnoProcess varno(PluginFolder(fixtures));
    ASSERT_NE(nullptr, varno.Main());
    HWND group = varno.Item(IDC_ACTION_GROUP);
    // The scroll bar is a child of the group box.
    HWND bar = GetDlgItem(group, IDC_ACTION_SCROLL);
    ASSERT_NE(nullptr, bar);
    RECT client;
    GetClientRect(group, &client);

    // Which rows show, each wholly inside the frame, its drop-down button included.
    auto shownRows = [&] {
        std::vector<int> shown;
        for (int i = 0; i < 12; ++i) {
            if (!IsWindowVisible(varno.RowCheck(i)))
                continue;
            shown.push_back(i);
            RECT closedCombo;
            // Uses the closed combo box's own window rectangle, its drop-down button included.
            GetWindowRect(varno.RowCombo(i), &closedCombo);
            MapWindowPoints(nullptr, group, reinterpret_cast<POINT*>(&closedCombo), 2);
            RECT check = RectIn(varno.RowCheck(i), group);
            EXPECT_TRUE(IsWindowVisible(varno.RowCombo(i))) << i;
            // No shown row starts above the place of the first row.
            EXPECT_GE(check.top, 18) << i;
            // The combo box ends at least two pixels inside the bottom of the frame.
            EXPECT_LE(closedCombo.bottom, client.bottom - 2) << i;
            // No shown combo box reaches under the scroll bar.
            EXPECT_LE(closedCombo.right, RectIn(bar, group).left) << i;
        }
        return shown;
    };
    std::vector<int> first = shownRows();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(0, first.front());
    // Some rows are out of view at the start.
    EXPECT_LT(first.size(), 12u);

    // The bar's notifications reach the group box, as from a click on it.
    PostMessageA(group, WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(bar));
    std::vector<int> last;
    // The message is posted, so the test waits for the last row to show.
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(varno.RowCheck(11)); }));
    last = shownRows();
    EXPECT_EQ(11, last.back());
    // Scrolling keeps the same number of whole rows in view.
    EXPECT_EQ(first.size(), last.size());
    EXPECT_FALSE(IsWindowVisible(varno.RowCheck(0)));

    // A row brought into view works like any other.
    VarnoProcess::Click(varno.RowCheck(11));
    EXPECT_TRUE(WaitUntil([&] { return VarnoProcess::IsChecked(varno.RowCheck(11)); }));

    // One line up shows the row just before the first one shown at the bottom.
    PostMessageA(group, WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(bar));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(varno.RowCheck(last.front() - 1)); }));
}

TEST_F(MainWindowTest, PluginsAreLoadedWhileTheWindowIsHiddenAndSeeItsMenuIconsAndRowFont) {
    VarnoProcess varno(PluginFolder({{"observer.dll", "fx_observer.dll"}, {"full.dll", "fx_full.dll"}}));
    ASSERT_NE(nullptr, varno.Main());

    // Fields of the first event logged when a plug-in is loaded; visible=0 means the window was
    // still hidden then.
    std::string loaded = WaitForEvent("loaded");
    EXPECT_EQ("0", Field(loaded, "visible")) << loaded;
    EXPECT_EQ("1", Field(loaded, "sepbefore")) << loaded;
    EXPECT_EQ("1", Field(loaded, "closebefore")) << loaded;
    EXPECT_EQ("16", Field(loaded, "lastid")) << loaded;
    // The system menu's last item, compared in the code page's spelling.
    EXPECT_EQ(Ansi("Varno のﾊﾞｰｼﾞｮﾝ情報(&A)..."), Field(loaded, "lasttext", true)) << loaded;
    EXPECT_EQ("1", Field(loaded, "bigicon")) << loaded;
    EXPECT_EQ("1", Field(loaded, "smallicon")) << loaded;

    std::string shown = WaitForEvent("shown");
    EXPECT_EQ("1", Field(shown, "visible")) << shown;
    // The shown event counts the rows of both plug-ins.
    EXPECT_EQ("2", Field(shown, "rows")) << shown;
    EXPECT_EQ("1", Field(shown, "rowfont")) << shown;
    EXPECT_EQ("1", Field(shown, "ownfont")) << shown;
    EXPECT_EQ("1", Field(shown, "dragicon")) << shown;
    EXPECT_EQ(Ansi("ＭＳ Ｐゴシック"), Field(shown, "face", true)) << shown;
}

// Each way of closing ends the program; the plug-ins are unloaded after
// the window has gone, the last one found first.
TEST_F(MainWindowTest, EveryWayOfClosingEndsTheProgramAndUnloadsThePluginsLastFirst) {
    // Each way is a lambda without captures, so it can be stored as a plain function pointer.
    static const struct {
        const char* way;
        void (*close)(VarnoProcess&);
    } ways[] = {
        {"close box", [](VarnoProcess& v) { PostMessageA(v.Main(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4", [](VarnoProcess& v) { v.PressAltF4(); }},
        {"Exit button", [](VarnoProcess& v) { VarnoProcess::Click(v.Item(IDCANCEL)); }},
        {"Escape", [](VarnoProcess& v) { v.PressKey(VK_ESCAPE); }},
        {"Enter in the source folder field",
         [](VarnoProcess& v) {
             v.FocusOn(v.Item(IDC_SOURCE_COMBO));
             v.PressKey(VK_RETURN);
         }},
        {"Enter in a row's pattern field",
         [](VarnoProcess& v) {
             // Focuses the edit field inside the first row's combo box, not the combo box itself.
             v.FocusOn(VarnoProcess::EditOf(v.RowCombo(0)));
             v.PressKey(VK_RETURN);
         }},
    };
    std::string plugins = PluginFolder(
        {{"a.dll", "fx_full.dll"}, {"b.dll", "fx_no_conv.dll"}, {"observer.dll", "fx_observer.dll"}});
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // A fresh log and a fresh process for each way, so the events of one way are not mixed
        // with another's.
        log.Clear();
        VarnoProcess varno(plugins);
        ASSERT_NE(nullptr, varno.Main());
        // Closing only after the shown event, so the plug-ins have seen the window before it goes.
        WaitForEvent("shown");
        w.close(varno);
        ASSERT_TRUE(varno.WaitForExit()) << "still running";

        // Two attach lines are expected; the detach lines of observer.dll are kept apart, so the
        // other detaches must be the attaches in reverse order.
        std::vector<std::string> attached, detached;
        for (const std::string& line : log.Events("attach"))
            attached.push_back(FileOf(line));
        std::string observerDetach = "<none>";
        for (const std::string& line : log.Events("detach")) {
            if (FileOf(line) == "observer.dll")
                observerDetach = line;
            else
                detached.push_back(FileOf(line));
        }
        std::reverse(attached.begin(), attached.end());
        EXPECT_EQ(2u, attached.size());
        EXPECT_EQ(attached, detached);
        EXPECT_EQ("0", Field(observerDetach, "windows")) << observerDetach;
    }
}

} // namespace
