/*
 * Removes queued messages of each input range in turn until none remain.
 */
#include "MessageQueue.h"

#include "InputMessages.h"

void DropPendingInput() {
    MSG message;
    for (const MessageRange& range : kInputMessageRanges)
        while (::PeekMessageA(&message, nullptr, range.first, range.last, PM_REMOVE)) {
        }
}
