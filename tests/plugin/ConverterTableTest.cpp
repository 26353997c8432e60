/*
 * Tests for how ConverterTable finds, loads and frees plug-in libraries in the current folder.
 * Each test fills a fresh ScratchFolder with fixture libraries or text files and makes it current
 * with CurrentFolderScope. It then runs LoadConverters or ConverterEntry::Load and checks each
 * entry's file name, module handle, name, description and entry points. The fixtures write "file
 * event" lines to the CallLog kept in the same folder, so the tests can also check which calls
 * loading and unloading made, and in what order.
 */
#include "CallLog.h"
#include "ConverterTable.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The non-folder names a "*.dll" search of the folder returns, in its order.
std::vector<std::string> LibraryFilesInSearchOrder(const std::string& folder) {
    // The folder path must already end with a separator, because the pattern is appended to it
    // directly; with no match the list is empty.
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((folder + "*.dll").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // A do-while, because FindFirstFileA has already put the first match into data.
    do
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(data.cFileName);
    while (FindNextFileA(search, &data));
    FindClose(search);
    return names;
}

std::string FileNameOfEvent(const std::string& line) {
    return line.substr(0, line.find(' '));
}

class LoaderTest : public testing::Test {
protected:
    // The folder is declared before the log so that it exists when the log is built from its path.
    ScratchFolder folder;
    CallLog log{folder.Path()};
};

// A folder named like a library and a non-library file give no entries: LoadConverters returns -1,
// the count is -1 and there is no array.
TEST_F(LoaderTest, FolderWithoutLibrariesLeavesTableEmpty) {
    CreateDirectoryA((folder / "folder.dll").c_str(), nullptr);
    WriteFileBytes(folder / "readme.txt", "not a library");
    CurrentFolderScope here(folder.Path());

    ConverterTable table;
    EXPECT_EQ(-1, table.LoadConverters());
    EXPECT_EQ(-1, table.m_nCount);
    EXPECT_EQ(nullptr, table.m_pEntries);
}

// Every file matching *.dll gets an entry, whether it loads or not. Only the three fixtures marked
// with DllInfo (full, no_conv and shared) are asked for their texts.
TEST_F(LoaderTest, EveryLibraryFileBecomesAnEntryInSearchOrder) {
    static const struct {
        const char* fixture; // null: a text file
        const char* fileName;
        bool loaded;
        const char* name;
        const char* description;
        bool dllInfo, conv, init, finalize;
    } cases[] = {
        {"fx_full.dll", "full.dll", true, "full", "full recorder", true, true, true, true},
        {"fx_conv_only.dll", "conv_only.dll", true, "", "", false, true, false, false},
        {"fx_no_conv.dll", "no_conv.dll", true, "no conv", "records its calls", true, false, true, true},
        {"fx_shared.dll", "UPPER.DLL", true, "shared", "init and finalize are one", true, true, true, true},
        {"fx_refuse_load.dll", "refuses.dll", false, "", "", false, false, false, false},
        {"fx_no_exports.dll", "exports_nothing.dll", true, "", "", false, false, false, false},
        // The full recorder, built for the other architecture.
        {"fx_other_arch.dll", "other_arch.dll", false, "", "", false, false, false, false},
        {nullptr, "text.dll", false, "", "", false, false, false, false},
    };
    for (const auto& c : cases) {
        if (c.fixture)
            CopyFixture(c.fixture, folder / c.fileName);
        else
            WriteFileBytes(folder / c.fileName, "this is text, not a library\r\n");
    }
    CreateDirectoryA((folder / "folder.dll").c_str(), nullptr);
    std::vector<std::string> order = LibraryFilesInSearchOrder(folder.Path());
    // Checks that the folder named folder.dll is not counted, so the eight cases line up with the
    // eight found names.
    ASSERT_EQ(std::size(cases), order.size());

    CurrentFolderScope here(folder.Path());
    ConverterTable table;
    ASSERT_EQ(0, table.LoadConverters());
    ASSERT_EQ(static_cast<int>(std::size(cases)), table.m_nCount);

    // Entries follow the search order, which the file system decides, so each case is matched by
    // its file name.
    for (int i = 0; i < table.m_nCount; ++i) {
        const ConverterEntry& entry = table.m_pEntries[i];
        EXPECT_EQ(order[i], std::string(entry.m_strFileName));
        for (const auto& c : cases) {
            if (order[i] != c.fileName)
                continue;
            SCOPED_TRACE(c.fileName);
            EXPECT_EQ(c.loaded, entry.m_hModule != nullptr);
            EXPECT_STREQ(c.name, entry.m_strName);
            EXPECT_STREQ(c.description, entry.m_strDescription);
            EXPECT_EQ(c.dllInfo, entry.m_pfnDllInfo != nullptr);
            EXPECT_EQ(c.conv, entry.m_pfnConv != nullptr);
            EXPECT_EQ(c.init, entry.m_pfnInit != nullptr);
            EXPECT_EQ(c.finalize, entry.m_pfnFinalize != nullptr);
        }
    }
    // Ordinals 3 and 4 of the shared fixture are one function.
    for (int i = 0; i < table.m_nCount; ++i) {
        // The name is compared as written on disk; the search keeps its case.
        if (order[i] == "UPPER.DLL") {
            EXPECT_EQ(reinterpret_cast<void*>(table.m_pEntries[i].m_pfnInit),
                      reinterpret_cast<void*>(table.m_pEntries[i].m_pfnFinalize));
        }
    }

    // Loading calls DllInfo and nothing else.
    for (const std::string& line : log.Lines()) {
        // Only the event part after the file name is checked, so any fixture's attach or detach is
        // allowed.
        std::string event = line.substr(line.find(' ') + 1);
        EXPECT_TRUE(event == "attach" || event == "dllinfo" || event == "detach") << line;
    }
    EXPECT_EQ(3u, log.Events("dllinfo").size());
}

// long.dll writes texts longer than the buffers, and no_nul.dll fills them with no terminating
// NUL. Both must end up exactly one character short of their buffer sizes.
TEST_F(LoaderTest, TextsAreTakenWholeButNeverPastTheBuffers) {
    CopyFixture("fx_long_texts.dll", folder / "long.dll");
    CopyFixture("fx_no_nul.dll", folder / "no_nul.dll");
    CurrentFolderScope here(folder.Path());
    ConverterTable table;
    ASSERT_EQ(0, table.LoadConverters());
    ASSERT_EQ(2, table.m_nCount);
    for (int i = 0; i < table.m_nCount; ++i) {
        const ConverterEntry& entry = table.m_pEntries[i];
        SCOPED_TRACE(entry.m_strFileName);
        ASSERT_EQ(PLUGIN_NAME_SIZE - 1, entry.m_strName.GetLength());
        ASSERT_EQ(PLUGIN_DESC_SIZE - 1, entry.m_strDescription.GetLength());
        bool noNul = std::string(entry.m_strFileName) == "no_nul.dll";
        // long.dll's name repeats a to z, so character k is 'a' + k % 26.
        for (int k = 0; k < PLUGIN_NAME_SIZE - 1; ++k)
            ASSERT_EQ(noNul ? 'N' : 'a' + k % 26, entry.m_strName.GetAt(k));
        for (int k = 0; k < PLUGIN_DESC_SIZE - 1; ++k)
            ASSERT_EQ(noNul ? 'D' : 'A' + k % 26, entry.m_strDescription.GetAt(k));
    }
}

// Four copies of the full recorder and one library with no exports. The table is destroyed inside
// the block so that the log holds only the unloading events, which must come in reverse search
// order.
TEST_F(LoaderTest, LibrariesAreFreedLastFoundFirst) {
    for (const char* name : {"one.dll", "two.dll", "three.dll", "four.dll"})
        CopyFixture("fx_full.dll", folder / name);
    CopyFixture("fx_no_exports.dll", folder / "plain.dll");
    std::vector<std::string> order = LibraryFilesInSearchOrder(folder.Path());
    {
        CurrentFolderScope here(folder.Path());
        auto table = std::make_unique<ConverterTable>();
        ASSERT_EQ(0, table->LoadConverters());
        EXPECT_TRUE(log.Events("detach").empty()) << "a library that exports nothing stays loaded too";
        // Clearing here drops the attach and dllinfo lines, so only the lines written while
        // freeing are checked below.
        log.Clear();
        table.reset();
    }
    std::vector<std::string> freed;
    for (const std::string& line : log.Lines()) {
        EXPECT_NE(std::string::npos, line.find(" detach")) << "no entry point is called when unloading";
        freed.push_back(FileNameOfEvent(line));
    }
    EXPECT_EQ(std::vector<std::string>(order.rbegin(), order.rend()), freed);
}

// Runs twice: once with the program's own shadow.dll already loaded and once without. Either way,
// the entry must hold the plug-in folder's copy, as its name shows, and never the other module's
// handle.
TEST_F(LoaderTest, TheFileTheSearchFoundIsTheOneBound) {
    // A different shadow.dll lies beside the test program, where the loader
    // looks before the current folder for a bare name.
    ASSERT_TRUE(FileExists(ProgramFolder() + "shadow.dll"));
    CopyFixture("shadow\\shadow.dll", folder / "shadow.dll");
    CurrentFolderScope here(folder.Path());

    for (bool alreadyLoaded : {false, true}) {
        SCOPED_TRACE(alreadyLoaded ? "program's shadow.dll already loaded" : "not loaded");
        HMODULE other = alreadyLoaded ? LoadLibraryA((ProgramFolder() + "shadow.dll").c_str()) : nullptr;
        ASSERT_EQ(alreadyLoaded, other != nullptr);
        {
            ConverterTable table;
            ASSERT_EQ(0, table.LoadConverters());
            ASSERT_EQ(1, table.m_nCount);
            EXPECT_STREQ("shadow in the plug-in folder", table.m_pEntries[0].m_strName);
            EXPECT_NE(other, table.m_pEntries[0].m_hModule);
        }
        if (other)
            FreeLibrary(other);
    }
}

// One fixture crashes on attach, one in DllInfo, and one writes past its name buffer. Each still
// gets an entry, and the full recorder next to them loads normally.
TEST_F(LoaderTest, LibrariesThatCrashLoadingOrInDllInfoAreListedAndTheOthersWork) {
    static const struct {
        const char* fixture;
        const char* fileName;
        bool loaded;
        std::string name;
        bool entryPoints;
    } cases[] = {
        {"fx_crash_attach.dll", "attach.dll", false, "", false},
        {"fx_crash_dllinfo.dll", "dllinfo.dll", true, "", true},
        // What it wrote inside its buffer is kept, cut as always.
        {"fx_name_overrun.dll", "overrun.dll", true,
         "abcdefghijklmnopqrstuvwxyz"
         "abcdefghijklmnopqrstuvwxyz"
         "abcdefghijk",
         true},
        {"fx_full.dll", "full.dll", true, "full", true},
    };
    for (const auto& c : cases)
        CopyFixture(c.fixture, folder / c.fileName);
    CurrentFolderScope here(folder.Path());

    auto table = std::make_unique<ConverterTable>();
    ASSERT_EQ(0, table->LoadConverters());
    ASSERT_EQ(static_cast<int>(std::size(cases)), table->m_nCount);
    for (int i = 0; i < table->m_nCount; ++i) {
        const ConverterEntry& entry = table->m_pEntries[i];
        for (const auto& c : cases) {
            if (std::string(entry.m_strFileName) != c.fileName)
                continue;
            SCOPED_TRACE(c.fileName);
            EXPECT_EQ(c.loaded, entry.m_hModule != nullptr);
            EXPECT_EQ(c.name, std::string(entry.m_strName));
            EXPECT_EQ(c.entryPoints, entry.m_pfnConv != nullptr);
        }
    }
    EXPECT_EQ(3u, log.Events("dllinfo").size()) << "full, overrun and dllinfo were asked";
    table.reset();
    // The detach order is not checked here, so the names are sorted before they are compared.
    Strings detached;
    for (const std::string& line : log.Events("detach"))
        if (FileNameOfEvent(line) != "attach.dll") // the system's business after its failed attach
            detached.push_back(FileNameOfEvent(line));
    std::sort(detached.begin(), detached.end());
    EXPECT_EQ((Strings{"dllinfo.dll", "full.dll", "overrun.dll"}), detached);
}

// b.dll crashes in its detach, but a.dll and c.dll must still be freed when the table is destroyed
// at the end of the block.
TEST_F(LoaderTest, ACrashWhileUnloadingStopsNoOtherLibraryFromBeingFreed) {
    for (const char* name : {"a.dll", "c.dll"})
        CopyFixture("fx_full.dll", folder / name);
    CopyFixture("fx_crash_detach.dll", folder / "b.dll");
    {
        CurrentFolderScope here(folder.Path());
        ConverterTable table;
        ASSERT_EQ(0, table.LoadConverters());
        // Cleared before the table goes out of scope, so only the unloading events remain.
        log.Clear();
    }
    Strings detached;
    for (const std::string& line : log.Events("detach"))
        detached.push_back(FileNameOfEvent(line));
    std::sort(detached.begin(), detached.end());
    EXPECT_EQ((Strings{"a.dll", "b.dll", "c.dll"}), detached);
}

// needs_helper.dll depends on fx_helper.dll, so its loading fails unless the loader also looks in
// the program's folder. Its name shows that it reached the helper.
TEST_F(LoaderTest, LibrariesAPluginNeedsAreFoundBesideTheProgram) {
    // fx_helper.dll lies beside the test program only, not in the plug-in
    // folder, which is the current one.
    ASSERT_TRUE(FileExists(ProgramFolder() + "fx_helper.dll"));
    CopyFixture("fx_needs_helper.dll", folder / "needs_helper.dll");
    CurrentFolderScope here(folder.Path());

    ConverterTable table;
    ASSERT_EQ(0, table.LoadConverters());
    ASSERT_EQ(1, table.m_nCount);
    EXPECT_NE(nullptr, table.m_pEntries[0].m_hModule);
    EXPECT_STREQ("helper says 42", table.m_pEntries[0].m_strName);
}

// Load with a bare file name takes the file from the current folder. A missing file still returns
// 0 but leaves the module and the conversion entry point null.
TEST_F(LoaderTest, EntryLoadsFromTheCurrentFolder) {
    CopyFixture("fx_full.dll", folder / "full.dll");
    CurrentFolderScope here(folder.Path());
    ConverterEntry entry;
    entry.m_strFileName = "full.dll";
    EXPECT_EQ(0, entry.Load());
    EXPECT_NE(nullptr, entry.m_hModule);
    EXPECT_STREQ("full", entry.m_strName);

    ConverterEntry missing;
    missing.m_strFileName = "missing.dll";
    EXPECT_EQ(0, missing.Load());
    EXPECT_EQ(nullptr, missing.m_hModule);
    EXPECT_EQ(nullptr, missing.m_pfnConv);
}

// A folder at a drive root must be searched as well. The fixture is deleted only after the block,
// once the table has freed the library, because Windows does not delete the file of a loaded
// library.
TEST_F(LoaderTest, DriveRootFolderIsSearched) {
    // The test prefix maps R: to an empty folder of its own.
    if (!FolderExists("R:\\"))
        GTEST_SKIP() << "no test drive R: in this prefix";
    CopyFixture("fx_full.dll", "R:\\full.dll");
    {
        CurrentFolderScope here("R:\\");
        ConverterTable table;
        EXPECT_EQ(0, table.LoadConverters());
        ASSERT_EQ(1, table.m_nCount);
        EXPECT_NE(nullptr, table.m_pEntries[0].m_hModule);
        EXPECT_STREQ("full", table.m_pEntries[0].m_strName);
    }
    DeleteFileA("R:\\full.dll");
}

} // namespace
