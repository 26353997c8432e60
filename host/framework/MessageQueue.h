// The calling thread's message queue, for a thread that leaves its message
// loop for a while.
#pragma once

#include <windows.h>

// Removes the keyboard and mouse input waiting for the thread's windows,
// posted or from the devices; paint, timer and other posted messages stay.
void DropPendingInput();
