// The message ranges of keyboard and mouse input, posted or from the
// devices: keys and characters, mouse messages over client areas and over
// frames (the title bar, the close box).
#pragma once

#include <windows.h>

struct MessageRange {
    UINT first;
    UINT last;
};

inline constexpr MessageRange kInputMessageRanges[] = {
    {WM_KEYFIRST, WM_KEYLAST},
    {WM_MOUSEFIRST, WM_MOUSELAST},
    {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK},
};

inline bool IsInputMessage(UINT message) {
    for (const MessageRange& range : kInputMessageRanges)
        if (message >= range.first && message <= range.last)
            return true;
    return false;
}
