// The conversion at the heart of AutoUtf8Dll, free of any platform call:
// a text's bytes in, in an encoding it recognises from them, and the
// text's UTF-8 bytes (without a byte-order mark) out, one read at a time.
//
// The encodings: UTF-8 (with or without a byte-order mark), UTF-16 little
// or big endian after its byte-order mark, code page 932, EUC-JP and
// ISO-2022-JP (TextDecoders.h, JisCodes.h). A text of bytes below 0x80
// with no escape of ISO-2022-JP is ASCII and comes out unchanged. Line
// ends, tabs, controls and every character keep their meaning; a UTF-8
// text loses only a byte-order mark at its start.
//
// How the encoding is found, reading the source once, with memory that
// does not grow with it:
//   - A byte-order mark at the start settles it (UTF-8, UTF-16 LE or BE).
//   - Without one, the start of the source is looked at as UTF-16
//     (Utf16Guess.h): when it reads clearly as UTF-16 it is taken so, and
//     when UTF-16 cannot be told from the other readings the source is
//     refused (AUTO_TO_UTF8_UNDECIDED).
//   - Otherwise every candidate (UTF-8, code page 932, EUC-JP and
//     ISO-2022-JP) decodes the bytes, side by side, and the text model
//     (TextModel.h) weighs each reading: Japanese for the legacy encodings,
//     Japanese or European for UTF-8. Beside them goes the reading in code
//     page 1252, which stands for the 8-bit encodings not converted here.
//     Bytes below 0x80 are the same characters in all of them: up to the
//     first byte that is not (one from 0x80 up, or ESC, SO or SI while
//     ISO-2022-JP is still a candidate) they are written at once. From that
//     byte on they wait in a HeldBytes, in memory and beyond it in a
//     scratch file.
//   - A candidate drops out at its first byte that is no character. When
//     one is left and its reading is clearly more likely than the one in
//     code page 1252 (by kDecisionMargin), the encoding is known: the held
//     bytes are converted with it and the rest of the source streams
//     through its decoder alone. When none is left, the source is no text.
//     When the source ends with more than one reading left, the most
//     likely one is taken if it is more likely than every other by
//     kDecisionMargin; if not, the source is refused
//     (AUTO_TO_UTF8_UNDECIDED) rather than guessed.
//   - A byte that makes the last candidate drop out later on is one that
//     no candidate takes: so the result is the one a decision on the whole
//     source would give. Real texts leave one candidate within a few
//     characters, so little is held; a long text that several encodings
//     take alike is held whole, in the scratch file.
//   - Held bytes of ASCII alone (an ESC that began no valid escape of
//     ISO-2022-JP) are written as they are once ISO-2022-JP has dropped out.
//
// Not text: a NUL byte anywhere outside UTF-16, a NUL character or a lone
// surrogate in UTF-16, an odd count of UTF-16 bytes, and bytes that no
// candidate takes (a character begun and not ended at the end counts as
// such). What was written before is then the caller's to throw away.
//
// Memory is fixed at construction: one read, what one read can become
// (three bytes for each byte at most) and the held bytes' buffer.
#pragma once

#include "ByteStreams.h"
#include "HeldBytes.h"
#include "JapaneseTables.h"
#include "TextConversion.h"
#include "TextDecoders.h"
#include "TextModel.h"
#include "Utf16Guess.h"
#include "Windows1252Decoder.h"

#include <cstddef>
#include <memory>

// The codes of AutoUtf8Dll's Conv.
enum AutoToUtf8Result {
    AUTO_TO_UTF8_OK = TEXT_RUN_OK,
    AUTO_TO_UTF8_READ_FAILED = TEXT_RUN_READ_FAILED,   // -4
    AUTO_TO_UTF8_WRITE_FAILED = TEXT_RUN_WRITE_FAILED, // -5, also when held bytes could not be stored
    AUTO_TO_UTF8_NOT_TEXT = -9,
    AUTO_TO_UTF8_UNDECIDED = -10, // no reading is clearly more likely than another
};

// How much more likely, in eighths of a bit, the reading taken must be
// than every other: 2^(kDecisionMargin / 8) times.
constexpr long long kDecisionMargin = 12 * 8;

// The reading in code page 1252 stands for the files in an 8-bit encoding
// that this converter does not know, which are few among those it is
// given: 1 in 256.
constexpr long long kUnconvertedEncodingCost = 8 * 8;

enum class TextEncoding {
    Unknown, // not (yet) recognised
    Ascii,
    Utf8,
    Utf8WithBom,
    Utf16LittleEndian,
    Utf16BigEndian,
    Cp932,
    EucJp,
    Iso2022Jp,
};

class AutoToUtf8 {
public:
    static constexpr std::size_t kDefaultReadSize = 256 * 1024;

    // readSize: the size of one read (at least 1). holdMemory: the held
    // bytes kept in memory; beyond them they go to spill (may be null:
    // then a source that needs more fails with AUTO_TO_UTF8_WRITE_FAILED).
    // The tables and the spill store must outlive the converter.
    AutoToUtf8(const JapaneseTables& tables, std::size_t readSize, std::size_t holdMemory, SpillStore* spill);

    // False when the buffers could not be allocated; Run must not be called.
    bool Ready() const { return m_input != nullptr && m_output != nullptr && m_held.Ready(); }

    // Converts the whole input; with untilKnown, only until the encoding
    // is known: then the rest of the input, after Carried(), is another's
    // to convert (KnownEncodingSpan.h), unless ReachedEnd(). May be called
    // again for another stream.
    int Run(ByteReader& reader, ByteWriter& writer, bool untilKnown = false);

    // What the last Run recognised the input as, as far as it got.
    TextEncoding Recognised() const { return m_recognised; }
    // Whether the last Run read the input to its end.
    bool ReachedEnd() const { return m_reachedEnd; }
    // The bytes of a character begun and not ended where Run stopped, which
    // come before the rest of the input; *count of them.
    const unsigned char* Carried(std::size_t* count) const;
    // The decoder of ISO-2022-JP, whose character set lasts from one byte
    // to the next.
    const Iso2022JpDecoder& Iso2022Jp() const { return m_iso2022Jp; }

private:
    // The readings weighed side by side; the last is never taken.
    enum Candidate {
        kUtf8Candidate,
        kCp932Candidate,
        kEucJpCandidate,
        kIso2022JpCandidate,
        kWindows1252Candidate,
        kCandidateCount
    };

    void Start();
    int TakePiece(const unsigned char* piece, std::size_t size, bool atEnd, ByteWriter& writer);
    int TakeUndecided(const unsigned char* piece, std::size_t size, ByteWriter& writer);
    int HoldSlice(const unsigned char* slice, std::size_t size, ByteWriter& writer);
    int Decide(TextEncoding encoding, ByteWriter& writer);
    int ReleaseHeldAscii(ByteWriter& writer);
    int Convert(const unsigned char* piece, std::size_t size, ByteWriter& writer);
    int FinishUndecided(ByteWriter& writer);
    void StartScores(std::uint32_t after);
    long long CostOf(int candidate) const;
    bool LeadsBy(int candidate, long long margin, bool finishedOnly) const;
    template <class Sink>
    bool Feed(TextEncoding encoding, const unsigned char* in, std::size_t size, Sink& sink);
    bool Finished(TextEncoding encoding) const;
    int Write(const unsigned char* data, std::size_t size, ByteWriter& writer);

    const JapaneseTables& m_tables;
    const std::size_t m_readSize;
    std::unique_ptr<unsigned char[]> m_input;  // the start of the source, then one read
    std::unique_ptr<unsigned char[]> m_output; // what one read becomes
    HeldBytes m_held;

    Utf8Decoder m_utf8;
    Utf16Decoder<false> m_utf16Le;
    Utf16Decoder<true> m_utf16Be;
    Cp932Decoder m_cp932;
    EucJpDecoder m_eucJp;
    Iso2022JpDecoder m_iso2022Jp;
    Windows1252Decoder m_windows1252;

    // The state of one Run.
    TextEncoding m_recognised = TextEncoding::Unknown; // settled once not Unknown
    bool m_reachedEnd = false;
    std::size_t m_startCount = 0;  // bytes at m_input that may begin a byte-order mark
    bool m_startSeen = false;      // the start has been looked at for a byte-order mark
    bool m_holding = false;        // bytes are held
    bool m_heldHigh = false;       // a held byte is 0x80 or more
    std::size_t m_heldCount = 0;   // bytes held since the start
    unsigned char m_lastPlain = 0; // the last byte written before the held ones
    bool m_alive[kCandidateCount];
    ModelScore m_japanese[kCandidateCount]; // each reading weighed as Japanese
    ModelScore m_european[kCandidateCount]; // and as European text
};
