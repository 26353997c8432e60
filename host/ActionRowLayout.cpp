/*
 * Scales the 96-dots-per-inch measures once, then derives from the group's client size how many
 * rows fit whole, whether a scroll bar is needed and where the combo boxes start and end; each
 * rectangle is then the row's offset from the first shown row times the pitch.
 */
#include "ActionRowLayout.h"

#include "WindowDpi.h"

#include <algorithm>
#include <climits>

ActionRowLayout::Measures::Measures(int dpi)
    : left(ScaledForDpi(kLeft, dpi)), top(ScaledForDpi(kTop, dpi)), pitch(ScaledForDpi(kPitch, dpi)),
      checkHeight(ScaledForDpi(kCheckHeight, dpi)), checkRight(ScaledForDpi(kCheckRight, dpi)),
      comboRight(ScaledForDpi(kComboRight, dpi)), comboWidth(comboRight - checkRight),
      comboHeight(ScaledForDpi(kComboHeight, dpi)), frame(ScaledForDpi(kFrame, dpi)) {}

// With an unlimited count of visible rows no scroll bar is needed and every row is shown at its
// own place.
ActionRowLayout::ActionRowLayout(int dpi)
    : m_at(dpi), m_visibleRows(INT_MAX), m_rowHeight(m_at.checkHeight), m_comboLeft(m_at.checkRight),
      m_comboRight(m_at.comboRight) {}

ActionRowLayout::ActionRowLayout(int clientWidth, int clientHeight, int rowHeight, int scrollBarWidth,
                                 int rowCount, int dpi)
    : m_at(dpi), m_rowCount(std::max(rowCount, 0)), m_rowHeight(std::max(rowHeight, m_at.checkHeight)) {
    int bottom = clientHeight - m_at.frame;
    // At 96 dpi, client height 200 and row height 21: (197 - 18 - 21) / 20 + 1 = 8 rows, the
    // eighth ending at 179.
    m_visibleRows = std::max(1, (bottom - m_at.top - m_rowHeight) / m_at.pitch + 1);

    int right = clientWidth - m_at.frame;
    if (NeedsScrollBar()) {
        m_scrollBar = {right - scrollBarWidth, m_at.top, right,
                       m_at.top + m_at.pitch * (m_visibleRows - 1) + m_rowHeight};
        right = m_scrollBar.left - 1;
    }
    m_comboRight = std::min(m_at.comboRight, right);
    // For a right edge of 400 at 96 dpi the combo box spans 250 to 400.
    m_comboLeft = std::max(m_at.left, std::min(m_at.checkRight, m_comboRight - m_at.comboWidth));
}

int ActionRowLayout::ClampFirstRow(int firstRow) const {
    // With 10 rows and 8 visible, the first row ranges over 0 to 2; with fewer rows than fit, it
    // stays 0.
    return std::max(0, std::min(firstRow, m_rowCount - m_visibleRows));
}

bool ActionRowLayout::IsShown(int row, int firstRow) const {
    return row >= firstRow && row - firstRow < m_visibleRows;
}

RECT ActionRowLayout::CheckRect(int row, int firstRow) const {
    int top = Top(row, firstRow);
    return {m_at.left, top, m_comboLeft, top + m_at.checkHeight};
}

RECT ActionRowLayout::ComboRect(int row, int firstRow) const {
    int top = Top(row, firstRow);
    return {m_comboLeft, top, m_comboRight, top + m_at.comboHeight};
}

RECT ActionRowLayout::ScrollBarRect() const {
    return m_scrollBar;
}
