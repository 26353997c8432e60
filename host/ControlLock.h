// Keeps a control as it is while a run is in progress: the messages that
// would click, tick, select or retype it (ControlRefusesDuringRun) are
// refused then, from whatever thread or program they come; everything else
// passes, and between runs the control works as usual. A control with child
// windows (a drop-down combo box and its edit field) is locked with them.
// The lock lasts as long as the window.
#pragma once

#include "RunGuard.h"

#include <windows.h>

// The guard must outlive the control's window.
void LockDuringRuns(HWND control, const RunGuard& guard);
