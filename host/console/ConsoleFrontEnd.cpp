#include "ConsoleFrontEnd.h"

#include "Mbcs.h"

#include <string>
#include <utility>

namespace {

// The end of text that fits in columns: a console shows a character of
// code page 932 in as many columns as it has bytes, and the end of a path
// says more than its beginning. Never starts inside a double-byte character.
std::string LastColumns(const char* text, int columns) {
    std::string line(text);
    if (static_cast<int>(line.size()) <= columns)
        return line;
    size_t from = line.size() - static_cast<size_t>(columns);
    size_t at = 0;
    while (at < from)
        at += static_cast<size_t>(Mbcs::CharLength(line.c_str() + at));
    return line.substr(at);
}

} // namespace

ConsoleFrontEnd::ConsoleFrontEnd(ConsoleStream& out, ConsoleStream& err, std::vector<bool> ticked,
                                 std::vector<CString> patterns, bool includeSubfolders, bool dryRun)
    : m_out(out), m_err(err), m_ticked(std::move(ticked)), m_patterns(std::move(patterns)),
      m_includeSubfolders(includeSubfolders), m_showProgress(out.IsConsole() && !dryRun) {}

bool ConsoleFrontEnd::IsRowTicked(int row) {
    return row >= 0 && row < static_cast<int>(m_ticked.size()) && m_ticked[row];
}

CString ConsoleFrontEnd::RowPatternText(int row) {
    return row >= 0 && row < static_cast<int>(m_patterns.size()) ? m_patterns[row] : CString();
}

void ConsoleFrontEnd::SetFileCountText(const char* text) {
    if (m_showProgress)
        m_count = text;
}

void ConsoleFrontEnd::SetCurrentFileText(const char* text) {
    if (!m_showProgress)
        return;
    m_currentFile = text;
    ShowProgressIfDue();
}

void ConsoleFrontEnd::ShowProgressIfDue() {
    DWORD now = GetTickCount();
    if (!m_throttle.IsDue(now))
        return;
    m_throttle.Painted(now);
    // One column is left free, so that the cursor never wraps to a new line.
    int columns = m_out.Columns() - 1;
    if (columns <= 0)
        return;
    std::string line = LastColumns(m_count + " " + m_currentFile, columns);
    int width = static_cast<int>(line.size());
    if (width < m_shownWidth)
        line.append(static_cast<size_t>(m_shownWidth - width), ' ');
    m_shownWidth = width;
    m_out.Write(("\r" + line).c_str());
}

void ConsoleFrontEnd::EndProgress() {
    if (m_shownWidth == 0)
        return;
    m_out.Write(("\r" + std::string(static_cast<size_t>(m_shownWidth), ' ') + "\r").c_str());
    m_shownWidth = 0;
}

void ConsoleFrontEnd::ShowMessage(unsigned textId, unsigned captionId) {
    EndProgress();
    CString caption;
    CString text;
    caption.LoadString(captionId);
    text.LoadString(textId);
    m_err.Write(caption + ": " + text + "\r\n");
}

void ConsoleFrontEnd::WouldConvert(const char* plugin, const char* source, const char* dest) {
    m_out.Write(CString(plugin) + ": " + source + " -> " + dest + "\r\n");
}
