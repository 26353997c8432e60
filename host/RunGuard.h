// Whether a press of Execute is being carried out, and what the window and
// its controls refuse meanwhile. The run works on a thread of its own while
// the window's thread serves the messages that other threads and programs
// send to the window and its controls: every handler asks here first, so
// that nothing starts a second run, ends the program or changes what the
// run reads until it is over.
#pragma once

#include <windows.h>

class RunGuard {
public:
    RunGuard() = default;
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    bool IsRunning() const { return m_running; }

    // Marks a run in progress for the lifetime of the object.
    class Scope {
    public:
        explicit Scope(RunGuard& guard) : m_guard(guard), m_wasRunning(guard.m_running) {
            guard.m_running = true;
        }
        ~Scope() { m_guard.m_running = m_wasRunning; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RunGuard& m_guard;
        bool m_wasRunning;
    };

private:
    bool m_running = false;
};

// What the main window refuses during a run: every command (its buttons,
// Enter and Escape, its fields' notifications), a close request, the system
// menu's close and about commands, scrolling, and keyboard and mouse input.
// Other system commands (minimise, restore, move, the screen saver) and
// everything the platform needs to paint and run the window pass.
bool WindowRefusesDuringRun(UINT message, WPARAM wParam);

// A request to close the window: WM_CLOSE, the close command of the system
// menu (the close box, Alt+F4), and the Exit button's command (also
// Escape's). During a run it asks whether to stop the run.
bool IsCloseRequest(UINT message, WPARAM wParam);

// What a control whose state the run reads (a row's check box, its pattern
// field, the include-subfolders option) refuses during a run: keyboard and
// mouse input and every message that clicks, ticks, selects or retypes it.
bool ControlRefusesDuringRun(UINT message);
