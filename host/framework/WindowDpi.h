// The resolution a window is drawn at, and lengths given for 96 dots per
// inch (100 % scaling) brought to it.
#pragma once

#include <windows.h>

const int kBaseDpi = 96;

// Dots per inch of the window: 96 at 100 % scaling, 144 at 150 %.
int WindowDpi(HWND hwnd);

// A length for 96 dots per inch at dpi, rounded to the nearest pixel.
inline int ScaledForDpi(int length, int dpi) {
    return MulDiv(length, dpi, kBaseDpi);
}
