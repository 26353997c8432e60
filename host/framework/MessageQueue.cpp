#include "MessageQueue.h"

#include "InputMessages.h"

void PeekAtMessageQueue() {
    MSG message;
    ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

void DropPendingInput() {
    MSG message;
    for (const MessageRange& range : kInputMessageRanges)
        while (::PeekMessageA(&message, nullptr, range.first, range.last, PM_REMOVE)) {
        }
}
