// The calling thread's message queue, for work that keeps the thread from
// its message loop for a long time.
#pragma once

#include <windows.h>

// Looks at the queue without taking anything from it. Windows counts a
// thread that has not done so for about five seconds as not responding and
// shows a frozen ghost in place of its windows; this keeps it responding.
// Like every look at the queue it first delivers the messages that other
// threads and programs have sent to the thread's windows: their handlers
// run inside this call.
void PeekAtMessageQueue();

// Removes the keyboard and mouse input waiting for the thread's windows,
// posted or from the devices; paint, timer and other posted messages stay.
void DropPendingInput();
