#include "ConsoleFrontEnd.h"

#include "ConsoleStop.h"
#include "WideText.h"

#include <string>
#include <utility>

namespace {

// Columns a character takes on a console: two for the wide forms of East
// Asian scripts and the full-width forms, one for the rest.
int ColumnsOf(wchar_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                   (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||
                   (c >= 0xFFE0 && c <= 0xFFE6)
               ? 2
               : 1;
}

// The end of text that fits in columns, and the columns it takes: the end
// of a path says more than its beginning. Never starts inside a pair of
// surrogates.
std::wstring LastColumns(const std::wstring& text, int columns, int* width) {
    int used = 0;
    size_t from = text.size();
    while (from > 0) {
        size_t at = from - 1;
        int needed = ColumnsOf(text[at]);
        // A character beyond the first plane comes as two units; emoji and
        // the rarer ideographs there are wide.
        if (at > 0 && text[at] >= 0xDC00 && text[at] <= 0xDFFF) {
            --at;
            needed = 2;
        }
        if (used + needed > columns)
            break;
        used += needed;
        from = at;
    }
    *width = used;
    return text.substr(from);
}

} // namespace

ConsoleFrontEnd::ConsoleFrontEnd(ConsoleStream& out, ConsoleStream& err, std::vector<bool> ticked,
                                 std::vector<std::wstring> patterns, bool includeSubfolders, bool dryRun)
    : m_out(out), m_err(err), m_ticked(std::move(ticked)), m_patterns(std::move(patterns)),
      m_includeSubfolders(includeSubfolders), m_showProgress(out.IsConsole() && !dryRun) {}

bool ConsoleFrontEnd::IsRowTicked(int row) {
    return row >= 0 && row < static_cast<int>(m_ticked.size()) && m_ticked[row];
}

std::wstring ConsoleFrontEnd::RowPatternText(int row) {
    return row >= 0 && row < static_cast<int>(m_patterns.size()) ? m_patterns[row] : std::wstring();
}

void ConsoleFrontEnd::SetFileCountText(const char* text) {
    if (m_showProgress)
        m_count = WideFromCodePage(text);
}

void ConsoleFrontEnd::SetCurrentFileText(const wchar_t* text) {
    if (m_showProgress)
        m_currentFile = text;
}

void ConsoleFrontEnd::SetDestinationInWork(const wchar_t* path, bool isNew) {
    ConsoleStop::SetFileInWork(path != nullptr ? path : L"", isNew);
}

void ConsoleFrontEnd::SetScratchFolder(const wchar_t* path) {
    ConsoleStop::SetScratchFolder(path != nullptr ? path : L"");
}

void ConsoleFrontEnd::ShowProgress() {
    if (!m_showProgress || m_currentFile.empty())
        return;
    // One column is left free, so that the cursor never wraps to a new line.
    int columns = m_out.Columns() - 1;
    if (columns <= 0)
        return;
    int width = 0;
    std::wstring line = LastColumns(m_count + L" " + m_currentFile, columns, &width);
    if (width < m_shownWidth)
        line.append(static_cast<size_t>(m_shownWidth - width), L' ');
    m_shownWidth = width;
    m_out.Write(L"\r" + line);
}

void ConsoleFrontEnd::EndProgress() {
    if (m_shownWidth == 0)
        return;
    m_out.Write(L"\r" + std::wstring(static_cast<size_t>(m_shownWidth), L' ') + L"\r");
    m_shownWidth = 0;
}

void ConsoleFrontEnd::ShowMessage(unsigned textId, unsigned captionId) {
    EndProgress();
    m_err.Write(LoadWideString(captionId) + L": " + LoadWideString(textId) + L"\r\n");
}

void ConsoleFrontEnd::WouldConvert(const wchar_t* plugin, const wchar_t* source, const wchar_t* dest) {
    m_out.Write(std::wstring(plugin) + L": " + source + L" -> " + dest + L"\r\n");
}

bool ConsoleFrontEnd::StopRequested() {
    return ConsoleStop::Requested();
}
