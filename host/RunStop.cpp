#include "RunStop.h"

RunStop::RunStop() : m_hNoQuestion(::CreateEventW(nullptr, TRUE, TRUE, nullptr)) {}

RunStop::~RunStop() {
    if (m_hNoQuestion != nullptr)
        ::CloseHandle(m_hNoQuestion);
}

void RunStop::Reset() {
    m_state = kGoingOn;
    ::SetEvent(m_hNoQuestion);
}

// The event is reset before the state says so: a run thread that sees the
// question open finds the event unset until the answer.
void RunStop::QuestionOpen() {
    if (Stopping())
        return;
    ::ResetEvent(m_hNoQuestion);
    m_state = kAsking;
}

void RunStop::Answer(bool stop) {
    m_state = stop ? kStopping : kGoingOn;
    ::SetEvent(m_hNoQuestion);
}

bool RunStop::Requested() {
    while (m_state.load() == kAsking && m_hNoQuestion != nullptr) {
        DWORD woken = ::MsgWaitForMultipleObjects(1, &m_hNoQuestion, FALSE, INFINITE, QS_SENDMESSAGE);
        if (woken != WAIT_OBJECT_0 + 1)
            break;
        // Looking at the queue delivers the messages sent meanwhile.
        MSG message;
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return Stopping();
}
