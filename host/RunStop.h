// The user's stop of a run, between the window's thread, which asks the
// user whether to stop, and the run thread, which looks here between two
// files. While the question is open the run waits at its next file for
// the answer, so that yes stops it after the file that was being
// converted when the user asked.
#pragma once

#include <windows.h>

#include <atomic>

class RunStop {
public:
    RunStop();
    ~RunStop();
    RunStop(const RunStop&) = delete;
    RunStop& operator=(const RunStop&) = delete;

    // The window's thread: a new run, nothing asked; the question shows;
    // the user's answer.
    void Reset();
    void QuestionOpen();
    void Answer(bool stop);
    bool Stopping() const { return m_state.load() == kStopping; }

    // The run thread: true once the answer was yes. While the question is
    // open it waits for the answer, serving the messages sent to the run
    // thread's own windows meanwhile (a plug-in's), so that no thread that
    // sends to them waits for it in turn.
    bool Requested();

private:
    enum State { kGoingOn, kAsking, kStopping };
    std::atomic<int> m_state{kGoingOn};
    HANDLE m_hNoQuestion; // manual-reset event: set while no question is open
};
