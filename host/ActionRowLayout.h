// Where the action rows stand inside the action group box, in pixels of
// its client area. At 96 dots per inch, row i is a check box from x 10 to
// 305 and a pattern combo box from 305 to 455 at y = 18 + 20 * i; at any
// other resolution every one of these measures is that many times
// resolution / 96, rounded. That holds as long as it fits: a combo box
// that would reach past the group's right edge moves left, keeping its
// width, and the check box ends where it begins. When more rows exist
// than fit whole above the group's lower edge, a scroll bar at the right
// edge shows them a window's worth at a time, from a first row on, each
// shown row in the place of the row that many rows above it.
#pragma once

#include <windows.h>

class ActionRowLayout {
public:
    // The measures at 96 dots per inch.
    static const int kLeft = 10;
    static const int kTop = 18;
    static const int kPitch = 20;
    static const int kCheckHeight = 20;
    static const int kCheckRight = 305;
    static const int kComboRight = 455;
    static const int kComboWidth = kComboRight - kCheckRight;
    // The combo box's rectangle includes its drop-down list.
    static const int kComboHeight = 100;
    // Room kept free for the group's frame at its right and lower edges.
    static const int kFrame = 3;

    // Every row at its place, however large the group: where the rows are
    // made, before the group's size and the combo boxes' height are known.
    explicit ActionRowLayout(int dpi = 96);
    // rowHeight: the height a row takes on screen (the taller of the check
    // box and the closed combo box); scrollBarWidth: of a vertical scroll
    // bar; both in pixels at the resolution.
    ActionRowLayout(int clientWidth, int clientHeight, int rowHeight, int scrollBarWidth, int rowCount,
                    int dpi = 96);

    // From one row's top to the next's.
    int Pitch() const { return m_at.pitch; }
    int RowCount() const { return m_rowCount; }
    // How many rows fit whole, one at least.
    int VisibleRows() const { return m_visibleRows; }
    bool NeedsScrollBar() const { return m_rowCount > m_visibleRows; }
    // The first row brought within 0 .. the last first row that still fills the area.
    int ClampFirstRow(int firstRow) const;

    bool IsShown(int row, int firstRow) const;
    RECT CheckRect(int row, int firstRow) const;
    RECT ComboRect(int row, int firstRow) const;
    RECT ScrollBarRect() const;

private:
    // The measures at the resolution.
    struct Measures {
        explicit Measures(int dpi);
        int left, top, pitch, checkHeight, checkRight, comboRight, comboWidth, comboHeight, frame;
    };

    int Top(int row, int firstRow) const { return m_at.top + m_at.pitch * (row - firstRow); }

    Measures m_at;
    int m_rowCount = 0;
    int m_visibleRows = 1;
    int m_rowHeight;
    int m_comboLeft;
    int m_comboRight;
    RECT m_scrollBar = {};
};
