// A conversion of one text stream into another, as the text converter
// plug-ins make it: a source's bytes in, the converted bytes out, one read
// at a time. ConvertTextFile.h runs one between two files.
#pragma once

#include "ByteStreams.h"

#include <cstddef>

// What Run returns besides a converter's own refusals (the negative codes
// of its plug-in, such as -7 for a source that is not the expected text).
enum TextRunResult {
    TEXT_RUN_OK = 0,
    TEXT_RUN_READ_FAILED = -4,
    TEXT_RUN_WRITE_FAILED = -5,
    // A fault ended the work of the conversion's second thread; its
    // exception code is kept for this thread (ThreadFaults.h). Never a
    // plug-in's result: ConvertTextFile raises the fault instead.
    TEXT_RUN_WORKER_FAULTED = -1000,
};

class TextConversion {
public:
    virtual ~TextConversion() = default;

    // Makes ready for a source of sourceSize bytes, to be read in reads of
    // at most readSize bytes (at least 1). False when the memory for that
    // cannot be had; Run must not be called then.
    virtual bool Prepare(unsigned long long sourceSize, std::size_t readSize) = 0;

    // The most bytes that sourceSize bytes can become: what an existing
    // destination's new contents may need to wait for.
    virtual unsigned long long MostOutput(unsigned long long sourceSize) const = 0;

    // Converts the whole input: TEXT_RUN_OK, TEXT_RUN_READ_FAILED,
    // TEXT_RUN_WRITE_FAILED, TEXT_RUN_WORKER_FAULTED or a refusal of the
    // converter's own. What was written before a failure is thrown away by
    // the caller.
    virtual int Run(ByteReader& reader, ByteWriter& writer) = 0;
};
