// Stands in for the main window in run tests: rows, option and owner are
// set by the test; every text the run sets and every message it shows is
// recorded in order.
#pragma once

#include "RunFrontEnd.h"
#include "WideText.h"

#include <string>
#include <utility>
#include <vector>

class RecordingWindow : public RunFrontEnd {
public:
    struct Row {
        bool ticked;
        std::string patterns;
    };
    std::vector<Row> rows;
    bool includeSubfolders = false;
    HWND owner = reinterpret_cast<HWND>(0x1234);

    std::vector<std::string> fileCountTexts;
    // In the code page where it holds them, for comparing with the paths
    // the code page fixtures log; currentFileTextsW holds them exactly.
    std::vector<std::string> currentFileTexts{"previous"};
    std::vector<std::wstring> currentFileTextsW{L"previous"};
    std::vector<std::string> statusTexts;
    std::vector<std::pair<unsigned, unsigned>> messages; // text id, caption id
    std::vector<int> rowsRead;
    std::vector<std::wstring> reports;
    // Report i in the code page, for comparing with the code page formats.
    std::string Report(size_t i) const { return static_cast<const char*>(CodePageForDisplay(reports.at(i))); }
    std::vector<std::wstring> wouldConvert; // "plugin: source -> dest" of a dry run
    int progressShown = 0;
    // The user asks to stop once this many files have been handed over;
    // -1 never.
    int stopAfterFiles = -1;

    HWND OwnerWindow() override { return owner; }
    bool IsRowTicked(int row) override {
        rowsRead.push_back(row);
        return row < static_cast<int>(rows.size()) && rows[row].ticked;
    }
    std::wstring RowPatternText(int row) override { return WideFromCodePage(rows.at(row).patterns.c_str()); }
    bool IncludeSubfolders() override { return includeSubfolders; }
    void SetFileCountText(const char* text) override { fileCountTexts.push_back(text); }
    void SetCurrentFileText(const wchar_t* text) override {
        currentFileTexts.push_back(static_cast<const char*>(CodePageForDisplay(text)));
        currentFileTextsW.push_back(text);
    }
    void SetStatusText(const char* text) override { statusTexts.push_back(text); }
    void ShowMessage(unsigned textId, unsigned captionId) override {
        messages.emplace_back(textId, captionId);
    }
    void ShowReport(const wchar_t* text) override { reports.push_back(text); }
    void WouldConvert(const wchar_t* plugin, const wchar_t* source, const wchar_t* dest) override {
        wouldConvert.push_back(std::wstring(plugin) + L": " + source + L" -> " + dest);
    }
    void ShowProgress() override { ++progressShown; }
    bool StopRequested() override {
        // The count's texts: "0" when the run starts, then one per file.
        return stopAfterFiles >= 0 && static_cast<int>(fileCountTexts.size()) - 1 >= stopAfterFiles;
    }
};
