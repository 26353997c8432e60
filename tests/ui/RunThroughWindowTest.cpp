// The real Varno.exe in a working folder of fixture plug-ins, driven
// through its window messages: Execute, its refusals and a run.
#include "WindowTest.h"

#include "Emulation.h"
#include "FormatText.h"
#include "LegacyTexts.h"
#include "RunReportTexts.h"

#include <algorithm>

namespace {

class RunThroughWindowTest : public WindowTest {};

TEST_F(RunThroughWindowTest, RefusedFoldersAreToldInAMessageBoxOwnedByTheWindow) {
    std::string source = folder / "source";
    CreateDirectoryA(source.c_str(), nullptr);
    VarnoProcess varno(PluginFolder({{"full.dll", "fx_full.dll"}}));
    ASSERT_NE(nullptr, varno.Main());

    // Enter right after start-up clicks Execute: both folder texts are empty.
    varno.PressKey(VK_RETURN);
    HWND box = varno.WaitForMessageBox();
    ASSERT_NE(nullptr, box) << "no message box";
    EXPECT_EQ(Ansi("フォルダ入力エラー"), VarnoProcess::Text(box));
    EXPECT_EQ(Ansi("変換元フォルダが指定されていません"), VarnoProcess::MessageBoxText(box));
    VarnoProcess::CloseMessageBox(box);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));

    // A source folder that does not exist, Execute clicked.
    VarnoProcess::SetText(varno.Item(IDC_SOURCE_COMBO), folder / "missing");
    VarnoProcess::SetText(varno.Item(IDC_DEST_COMBO), folder / "dest");
    VarnoProcess::Click(varno.Item(IDC_EXECUTE));
    box = varno.WaitForMessageBox();
    ASSERT_NE(nullptr, box) << "no message box";
    EXPECT_EQ(Ansi("変換元フォルダが見つかりません"), VarnoProcess::MessageBoxText(box));
    VarnoProcess::CloseMessageBox(box);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));

    // Nothing ran: the fields are as they were, and no plug-in was called.
    EXPECT_EQ(Ansi("実行前"), VarnoProcess::Text(varno.Item(IDC_STATUS)));
    EXPECT_FALSE(varno.HasExited());
    EXPECT_TRUE(log.Events("init").empty());
}

TEST_F(RunThroughWindowTest, TickedRowsConvertTheirFilesThroughTheWindow) {
    std::string source = folder / "source\\";
    std::string dest = folder / "dest\\";
    CreateDirectoryA(source.c_str(), nullptr);
    CreateDirectoryA((source + "sub").c_str(), nullptr);
    WriteFileBytes(source + "a.txt", "a\tb\n");
    WriteFileBytes(source + "b.c", "int x;\n");
    WriteFileBytes(source + "sub\\c.txt", "\tc\n");
    std::string plugins = PluginFolder({{"observer.dll", "fx_observer.dll"}, {"full.dll", "fx_full.dll"}});
    CopyFileA((ProgramFolder() + "..\\bin\\QueltDll.dll").c_str(), (plugins + "QueltDll.dll").c_str(), FALSE);
    std::vector<std::string> order = LibrariesInSearchOrder(plugins);
    auto rowOf = [&](const std::string& file) {
        return static_cast<int>(std::find(order.begin(), order.end(), file) - order.begin());
    };

    VarnoProcess varno(plugins);
    ASSERT_NE(nullptr, varno.Main());
    // Quelt and the observer take the text files, picked from the list;
    // the recorder takes what is typed; the subfolder is included.
    for (const char* file : {"QueltDll.dll", "observer.dll"}) {
        VarnoProcess::Click(varno.RowCheck(rowOf(file)));
        SendMessageA(varno.RowCombo(rowOf(file)), CB_SETCURSEL, 1, 0);
    }
    VarnoProcess::Click(varno.RowCheck(rowOf("full.dll")));
    VarnoProcess::SetText(varno.RowCombo(rowOf("full.dll")), "*.c");
    VarnoProcess::Click(varno.Item(IDC_SUBFOLDERS));
    VarnoProcess::SetText(varno.Item(IDC_SOURCE_COMBO), source);
    VarnoProcess::SetText(varno.Item(IDC_DEST_COMBO), folder / "dest"); // made by the run
    ASSERT_TRUE(WaitUntil([&] { return VarnoProcess::IsChecked(varno.Item(IDC_SUBFOLDERS)); }));

    VarnoProcess::Click(varno.Item(IDC_EXECUTE));
    ASSERT_TRUE(varno.WaitForStatus(Ansi("終了")));

    EXPECT_EQ("5", VarnoProcess::Text(varno.Item(IDC_FILE_COUNT)));
    EXPECT_EQ("a   b\r\n", ReadFileBytes(dest + "a.txt"));
    EXPECT_EQ("    c\r\n", ReadFileBytes(dest + "sub\\c.txt"));
    EXPECT_FALSE(FileExists(dest + "b.c")); // the recorder writes nothing

    std::vector<std::string> recorded = log.Events("conv");
    std::vector<std::string> full, observer;
    for (const std::string& line : recorded)
        (FileOf(line) == "full.dll" ? full : observer).push_back(line);
    ASSERT_EQ(1u, full.size());
    EXPECT_EQ(source + "b.c", Field(full[0], "src"));
    EXPECT_EQ(dest + "b.c", Field(full[0], "dst"));

    // During each call the progress fields already tell that file.
    ASSERT_EQ(2u, observer.size());
    std::vector<std::string> counts;
    for (const std::string& line : observer) {
        EXPECT_EQ(Field(line, "src"), Field(line, "current")) << line;
        counts.push_back(Field(line, "count"));
    }
    EXPECT_EQ(std::stoi(counts[0]) + 1, std::stoi(counts[1]));
    EXPECT_EQ(source + "sub\\c.txt", Field(observer.back(), "src"));
}

// A legacy tree moved in one run, as a user does it in the window: the
// chain and copy options and AutoUtf8Dll, QueltDll and LfDll ticked for the
// text files. Each text comes out tab-expanded in its own encoding, as
// UTF-8 with LF; every other file is a byte copy with its time stamp; the
// run's scratch folder is gone.
TEST_F(RunThroughWindowTest, ChainedActionsAndTheRestCopiedMoveALegacyTree) {
    std::string source = folder / "source\\", dest = folder / "dest\\", plugins = folder / "plugins\\";
    for (const std::string& made : {source, source + "proj", source + "proj\\src", plugins})
        CreateDirectoryA(made.c_str(), nullptr);
    WriteFileBytes(source + "main.c", kSjisText);
    WriteFileBytes(source + "proj\\src\\util.h", kSjisText);
    const std::string image("\x89PNG\r\n\x1a\n\0\0\r\n\t\x82", 15);
    WriteFileBytes(source + "proj\\logo.png", image);
    for (const char* library : {"AutoUtf8Dll.dll", "QueltDll.dll", "LfDll.dll"})
        CopyFileA((ProgramFolder() + "..\\bin\\" + library).c_str(), (plugins + library).c_str(), FALSE);

    VarnoProcess varno(plugins);
    ASSERT_NE(nullptr, varno.Main());
    for (int row = 0; row < 3; ++row) {
        VarnoProcess::Click(varno.RowCheck(row));
        VarnoProcess::SetText(varno.RowCombo(row), "*.c;*.h;*.txt");
    }
    for (int option : {IDC_SUBFOLDERS, IDC_CHAIN_ACTIONS, IDC_COPY_REST})
        VarnoProcess::Click(varno.Item(option));
    VarnoProcess::SetText(varno.Item(IDC_SOURCE_COMBO), source);
    VarnoProcess::SetText(varno.Item(IDC_DEST_COMBO), folder / "dest");
    ASSERT_TRUE(WaitUntil([&] {
        return VarnoProcess::IsChecked(varno.RowCheck(2)) &&
               VarnoProcess::IsChecked(varno.Item(IDC_COPY_REST));
    }));
    for (int option : {IDC_SUBFOLDERS, IDC_CHAIN_ACTIONS})
        ASSERT_TRUE(VarnoProcess::IsChecked(varno.Item(option))) << option;

    VarnoProcess::Click(varno.Item(IDC_EXECUTE));
    ASSERT_TRUE(varno.WaitForStatus(Ansi("終了")));

    EXPECT_EQ(kSjisModern, ReadFileBytes(dest + "main.c"));
    EXPECT_EQ(kSjisModern, ReadFileBytes(dest + "proj\\src\\util.h"));
    EXPECT_EQ(image, ReadFileBytes(dest + "proj\\logo.png"));
    WIN32_FILE_ATTRIBUTE_DATA from{}, to{};
    GetFileAttributesExA((source + "proj\\logo.png").c_str(), GetFileExInfoStandard, &from);
    GetFileAttributesExA((dest + "proj\\logo.png").c_str(), GetFileExInfoStandard, &to);
    EXPECT_EQ(0, CompareFileTime(&from.ftLastWriteTime, &to.ftLastWriteTime));
    std::vector<std::string> names = FindNames(dest + "*"), projNames = FindNames(dest + "proj\\*");
    std::sort(names.begin(), names.end());
    std::sort(projNames.begin(), projNames.end());
    EXPECT_EQ((std::vector<std::string>{".", "..", "main.c", "proj"}), names);
    EXPECT_EQ((std::vector<std::string>{".", "..", "logo.png", "src"}), projNames);
}

// Beside a well-behaved recorder and QueltDll, a plug-in that crashes or
// misbehaves, or QueltDll refusing a read-only destination: Varno lives
// on, the others convert every file, one box says what failed (none when
// nothing did), and closing unloads everything and ends Varno normally.
TEST_F(RunThroughWindowTest, CrashesAndFailuresAreReportedAndVarnoLivesOn) {
    const unsigned long kAccessViolation = 0xC0000005, kDivideByZero = 0xC0000094;
    static const struct {
        const char* fixture;   // null: only the recorder and QueltDll
        const char* crashesIn; // the entry point that crashes during a run, or null
        unsigned long code;
        int handed;     // files handed to converters in the run
        bool readOnly;  // QueltDll's destination a.txt exists and is read-only
        int overlapped; // destinations more than one action converted, where a report is shown
    } cases[] = {
        {"fx_crash_attach.dll", nullptr, 0, 6, false, 0},
        {"fx_crash_detach.dll", nullptr, 0, 9, false, 0},
        {"fx_crash_dllinfo.dll", nullptr, 0, 9, false, 0},
        {"fx_name_overrun.dll", nullptr, 0, 9, false, 0},
        {"fx_stdcall.dll", nullptr, 0, 9, false, 0},
        {"fx_crash_init.dll", "Init", kAccessViolation, 6, false, 3},
        {"fx_crash_conv2.dll", "Conv", kDivideByZero, 8, false, 3},
        {"fx_crash_finalize.dll", "Finalize", kAccessViolation, 9, false, 3},
        // a.txt is full.dll's alone: QueltDll's failure wrote nothing.
        {nullptr, nullptr, 0, 6, true, 2},
        {nullptr, nullptr, 0, 6, false, 0},
    };
    int caseNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture ? c.fixture : c.readOnly ? "read-only destination" : "all behave");
        std::string here = folder / ("case" + std::to_string(caseNumber++) + "\\");
        std::string plugins = here + "plugins\\", source = here + "source\\", dest = here + "dest\\";
        for (const std::string& made : {here, plugins, source, dest})
            CreateDirectoryA(made.c_str(), nullptr);
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            WriteFileBytes(source + name, "x\ty\n");
        if (c.fixture)
            CopyFixture(c.fixture, plugins + "bad.dll");
        CopyFixture("fx_full.dll", plugins + "full.dll");
        CopyFileA((ProgramFolder() + "..\\bin\\QueltDll.dll").c_str(), (plugins + "QueltDll.dll").c_str(),
                  FALSE);
        if (c.readOnly) {
            WriteFileBytes(dest + "a.txt", "old");
            SetFileAttributesA((dest + "a.txt").c_str(), FILE_ATTRIBUTE_READONLY);
        }
        int rows = static_cast<int>(LibrariesInSearchOrder(plugins).size());
        log.Clear();

        VarnoProcess varno(plugins);
        ASSERT_NE(nullptr, varno.Main());
        for (int i = 0; i < rows; ++i) {
            VarnoProcess::Click(varno.RowCheck(i));
            VarnoProcess::SetText(varno.RowCombo(i), "*.txt");
        }
        VarnoProcess::SetText(varno.Item(IDC_SOURCE_COMBO), source);
        VarnoProcess::SetText(varno.Item(IDC_DEST_COMBO), dest);
        ASSERT_TRUE(WaitUntil([&] { return VarnoProcess::IsChecked(varno.RowCheck(rows - 1)); }));
        VarnoProcess::Click(varno.Item(IDC_EXECUTE));

        if (c.crashesIn || c.readOnly) {
            HWND box = varno.WaitForMessageBox();
            ASSERT_NE(nullptr, box) << "no report";
            const std::string report = VarnoProcess::ReportText(box);
            const unsigned long code = c.crashesIn ? ExpectedFaultCode(c.code, FaultCodeIn(report)) : 0;
            std::string line;
            if (c.readOnly) {
                line = FormatText(RUN_REPORT_RESULT, "QueltDll.dll", (source + "a.txt").c_str(), -2);
            } else if (std::string(c.crashesIn) == "Conv") {
                std::vector<std::string> badSources;
                for (const std::string& event : log.Events("conv"))
                    if (FileOf(event) == "bad.dll")
                        badSources.push_back(Field(event, "src"));
                ASSERT_EQ(2u, badSources.size()) << "no call after the crash";
                line = FormatText(RUN_REPORT_CONV_FAULT, "bad.dll", badSources[1].c_str(), code);
            } else {
                line = FormatText(RUN_REPORT_CALL_FAULT, "bad.dll", c.crashesIn, code);
            }
            int failed = c.readOnly || std::string(c.crashesIn) == "Conv" ? 1 : 0;
            EXPECT_EQ(Ansi("変換結果"), VarnoProcess::Text(box));
            std::string overlap =
                c.overlapped > 0 ? "\r\n" + FormatText(RUN_REPORT_OVERLAP, c.overlapped) : std::string();
            EXPECT_EQ(FormatText(RUN_REPORT_HEADER, c.handed, failed) + "\r\n" + line + overlap, report);
            EXPECT_EQ(Ansi("終了"), VarnoProcess::Text(varno.Item(IDC_STATUS)))
                << "finished before the report";
            VarnoProcess::CloseMessageBox(box);
            ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
        }
        ASSERT_TRUE(varno.WaitForStatus(Ansi("終了")));
        EXPECT_EQ(nullptr, varno.WaitForMessageBox(300)) << "one box at most";
        EXPECT_EQ(std::to_string(c.handed), VarnoProcess::Text(varno.Item(IDC_FILE_COUNT)));

        // The others converted every file.
        int fullConvs = 0;
        for (const std::string& line : log.Events("conv"))
            fullConvs += FileOf(line) == "full.dll";
        EXPECT_EQ(3, fullConvs);
        EXPECT_EQ(c.readOnly ? "old" : "x   y\r\n", ReadFileBytes(dest + "a.txt"));
        EXPECT_EQ("x   y\r\n", ReadFileBytes(dest + "c.txt"));

        VarnoProcess::Click(varno.Item(IDCANCEL));
        ASSERT_TRUE(varno.WaitForExit()) << "still running";
        EXPECT_EQ(0u, varno.ExitCode());
        int fullDetached = 0;
        for (const std::string& line : log.Events("detach"))
            fullDetached += FileOf(line) == "full.dll";
        EXPECT_EQ(1, fullDetached) << "full.dll is unloaded";
        SetFileAttributesA((dest + "a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// Twenty failures with long paths: the report box has a caption of its
// own, fits the screen with its OK button, and holds every line.
TEST_F(RunThroughWindowTest, AReportOfManyLongPathsFitsTheScreen) {
    const int kFailures = 20;
    std::string source = folder / "source\\";
    CreateDirectoryA(source.c_str(), nullptr);
    std::string stem(100, 'n');
    for (int i = 0; i < kFailures; ++i)
        WriteFileBytes(source + stem + std::to_string(i) + ".txt", "x");
    VarnoProcess varno(PluginFolder({{"fails.dll", "fx_conv_fails.dll"}}));
    ASSERT_NE(nullptr, varno.Main());
    ASSERT_TRUE(PrepareFirstRow(varno, "*.txt", source, folder / "dest"));
    VarnoProcess::Click(varno.Item(IDC_EXECUTE));

    HWND box = varno.WaitForMessageBox(VarnoProcess::kRunWaitMs);
    ASSERT_NE(nullptr, box) << "no report";
    EXPECT_EQ(Ansi("変換結果"), VarnoProcess::Text(box));
    RECT screen, boxRect, ok;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
    GetWindowRect(box, &boxRect);
    GetWindowRect(GetDlgItem(box, IDOK), &ok);
    EXPECT_LE(boxRect.bottom - boxRect.top, screen.bottom - screen.top);
    EXPECT_TRUE(ok.left >= screen.left && ok.top >= screen.top && ok.right <= screen.right &&
                ok.bottom <= screen.bottom)
        << "OK at " << ok.left << "," << ok.top << " off the screen";
    std::string report = VarnoProcess::ReportText(box);
    for (int i = 0; i < kFailures; ++i) {
        std::string line = FormatText(RUN_REPORT_RESULT, "fails.dll",
                                      (source + stem + std::to_string(i) + ".txt").c_str(), -5);
        EXPECT_NE(std::string::npos, report.find(line)) << line;
    }
    VarnoProcess::CloseMessageBox(box);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
}

} // namespace
