#include "AutoToUtf8.h"

#include "DecoderSinks.h"
#include "PlainBytes.h"
#include "Utf16Guess.h"

#include <cstring>
#include <new>

namespace {

const std::size_t kMaxReadSize = 64 * 1024 * 1024;

// Room before each read for the start of the source that came in earlier
// reads: a byte-order mark, or as much as tells UTF-16 without one.
const std::size_t kStartRoom = kUtf16GuessBytes;

// Each input byte becomes at most three output bytes, the bytes of a
// character begun in the last piece at most four, and the last character
// stored writes up to three bytes beyond its own.
const std::size_t kBytesPerByte = 3;
const std::size_t kOutputSlack = 16;

// The candidates decode and weigh held bytes this many at a time, and the
// encoding is settled between two slices: a source in one big read is not
// weighed far past the point where only one candidate is left.
const std::size_t kSliceSize = 4096;

std::size_t ClampedReadSize(std::size_t readSize) {
    return readSize < 1 ? 1 : readSize > kMaxReadSize ? kMaxReadSize : readSize;
}

unsigned char* Allocate(std::size_t size) {
    return new (std::nothrow) unsigned char[size];
}

TextEncoding EncodingOf(int candidate) {
    static const TextEncoding encodings[] = {TextEncoding::Utf8, TextEncoding::Cp932, TextEncoding::EucJp,
                                             TextEncoding::Iso2022Jp, TextEncoding::Unknown};
    return encodings[candidate];
}

bool AnyHighByte(const unsigned char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] >= 0x80)
            return true;
    }
    return false;
}

} // namespace

AutoToUtf8::AutoToUtf8(const JapaneseTables& tables, std::size_t readSize, std::size_t holdMemory,
                       SpillStore* spill)
    : m_tables(tables), m_readSize(ClampedReadSize(readSize)), m_input(Allocate(kStartRoom + m_readSize)),
      m_output(Allocate(kBytesPerByte * (kStartRoom + m_readSize) + kOutputSlack)), m_held(holdMemory, spill),
      m_cp932(tables.Cp932(), tables.AsciiIsItself()), m_eucJp(tables.Cp932()), m_iso2022Jp(tables.Cp932()) {}

void AutoToUtf8::Start() {
    m_recognised = TextEncoding::Unknown;
    m_reachedEnd = false;
    m_startCount = 0;
    m_startSeen = false;
    m_holding = false;
    m_heldHigh = false;
    m_heldCount = 0;
    m_lastPlain = '\n';
    for (bool& alive : m_alive)
        alive = true;
    StartScores('\n');
    m_utf8.Reset();
    m_utf16Le.Reset();
    m_utf16Be.Reset();
    m_cp932.Reset();
    m_eucJp.Reset();
    m_iso2022Jp.Reset();
    m_windows1252.Reset();
}

namespace {

// Which models weigh a reading: the legacy encodings carry Japanese, code
// page 1252 European text, UTF-8 either.
bool WeighedAsJapanese(int candidate) {
    return candidate != 4;
}
bool WeighedAsEuropean(int candidate) {
    return candidate == 0 || candidate == 4;
}

// UTF-8 is Japanese or European text, one bit for the choice.
const long long kLanguageChoiceCost = 8;

// What a run of half-width katakana beginning costs on top in each reading:
// nothing in code page 932 (1), EUC-JP's own cost in EUC-JP (2).
unsigned HalfWidthEntryOf(int candidate) {
    return candidate == 1 ? 0 : candidate == 2 ? kEucJpHalfWidthEntryCost : kRareHalfWidthEntryCost;
}

} // namespace

void AutoToUtf8::StartScores(std::uint32_t after) {
    const TextModel& model = m_tables.Model();
    for (int candidate = 0; candidate < kCandidateCount; ++candidate) {
        // Plain ASCII counts in full: ISO-2022-JP may make Japanese of it.
        m_japanese[candidate].Start(model, TextLanguage::Japanese, true, HalfWidthEntryOf(candidate));
        m_european[candidate].Start(model, TextLanguage::European, true);
        m_japanese[candidate].StartAfter(after);
        m_european[candidate].StartAfter(after);
    }
}

long long AutoToUtf8::CostOf(int candidate) const {
    const bool japanese = WeighedAsJapanese(candidate), european = WeighedAsEuropean(candidate);
    const long long choice = japanese && european ? kLanguageChoiceCost : 0;
    const long long asJapanese = m_japanese[candidate].Cost(), asEuropean = m_european[candidate].Cost();
    if (japanese && european)
        return choice + (asJapanese < asEuropean ? asJapanese : asEuropean);
    return japanese ? asJapanese : kUnconvertedEncodingCost + asEuropean;
}

// Whether the candidate's reading is more likely than every other alive
// one by the margin (of the others, only those that end whole when
// finishedOnly).
bool AutoToUtf8::LeadsBy(int candidate, long long margin, bool finishedOnly) const {
    const long long cost = CostOf(candidate);
    for (int other = 0; other < kCandidateCount; ++other) {
        if (other == candidate || !m_alive[other])
            continue;
        if (finishedOnly && other != kWindows1252Candidate && !Finished(EncodingOf(other)))
            continue;
        if (cost + margin > CostOf(other))
            return false;
    }
    return true;
}

int AutoToUtf8::Run(ByteReader& reader, ByteWriter& writer, bool untilKnown) {
    Start();
    if (!m_held.Clear())
        return AUTO_TO_UTF8_WRITE_FAILED;
    unsigned char* const readAt = m_input.get() + kStartRoom;
    for (;;) {
        const long got = reader.Read(reinterpret_cast<char*>(readAt), m_readSize);
        if (got < 0 || static_cast<unsigned long>(got) > m_readSize)
            return AUTO_TO_UTF8_READ_FAILED;
        const bool atEnd = got == 0;
        // The bytes of a possible byte-order mark kept from earlier reads
        // lie right before this one.
        const std::size_t size = m_startCount + static_cast<std::size_t>(got);
        const unsigned char* piece = readAt - m_startCount;
        m_startCount = 0;
        const int result = TakePiece(piece, size, atEnd, writer);
        if (result != AUTO_TO_UTF8_OK)
            return result;
        if (!atEnd) {
            if (untilKnown && m_recognised != TextEncoding::Unknown)
                return AUTO_TO_UTF8_OK;
            continue;
        }
        m_reachedEnd = true;
        if (m_recognised == TextEncoding::Unknown)
            return FinishUndecided(writer);
        return Finished(m_recognised) ? AUTO_TO_UTF8_OK : AUTO_TO_UTF8_NOT_TEXT;
    }
}

int AutoToUtf8::TakePiece(const unsigned char* piece, std::size_t size, bool atEnd, ByteWriter& writer) {
    if (!m_startSeen) {
        if (!atEnd && (size == 0 || size < kUtf16GuessBytes)) {
            // Kept right before the next read, until there is enough of
            // the start to tell a byte-order mark or UTF-16 without one.
            std::memmove(m_input.get() + kStartRoom - size, piece, size);
            m_startCount = size;
            return AUTO_TO_UTF8_OK;
        }
        m_startSeen = true;
        std::size_t mark = 0;
        if (size >= 3 && piece[0] == 0xEF && piece[1] == 0xBB && piece[2] == 0xBF) {
            m_recognised = TextEncoding::Utf8WithBom;
            mark = 3;
        } else if (size >= 2 && piece[0] == 0xFF && piece[1] == 0xFE) {
            m_recognised = TextEncoding::Utf16LittleEndian;
            mark = 2;
        } else if (size >= 2 && piece[0] == 0xFE && piece[1] == 0xFF) {
            m_recognised = TextEncoding::Utf16BigEndian;
            mark = 2;
        }
        piece += mark;
        size -= mark;
        if (mark == 0) {
            switch (GuessUtf16WithoutMark(m_tables, piece, size)) {
            case Utf16Verdict::LittleEndian:
                m_recognised = TextEncoding::Utf16LittleEndian;
                break;
            case Utf16Verdict::BigEndian:
                m_recognised = TextEncoding::Utf16BigEndian;
                break;
            case Utf16Verdict::CannotTell:
                return AUTO_TO_UTF8_UNDECIDED;
            case Utf16Verdict::NotUtf16:
                break;
            }
        }
    }
    if (m_recognised != TextEncoding::Unknown)
        return Convert(piece, size, writer);
    return TakeUndecided(piece, size, writer);
}

int AutoToUtf8::TakeUndecided(const unsigned char* piece, std::size_t size, ByteWriter& writer) {
    if (ContainsNul(piece, size))
        return AUTO_TO_UTF8_NOT_TEXT;
    while (size > 0) {
        if (!m_holding) {
            const std::size_t plain = PlainAsciiPrefix(piece, size, m_alive[kIso2022JpCandidate]);
            const int result = Write(piece, plain, writer);
            if (result != AUTO_TO_UTF8_OK)
                return result;
            if (plain > 0)
                m_lastPlain = piece[plain - 1];
            piece += plain;
            size -= plain;
            if (size == 0)
                break;
            m_holding = true;
            m_heldHigh = false;
            // The model looks at the character before: the held bytes
            // follow the last byte written.
            for (int candidate = 0; candidate < kCandidateCount; ++candidate) {
                m_japanese[candidate].StartAfter(m_lastPlain);
                m_european[candidate].StartAfter(m_lastPlain);
            }
        }
        const std::size_t room = kSliceSize - m_heldCount % kSliceSize;
        const std::size_t slice = size < room ? size : room;
        const int result = HoldSlice(piece, slice, writer);
        if (result != AUTO_TO_UTF8_OK)
            return result;
        piece += slice;
        size -= slice;
        if (m_recognised != TextEncoding::Unknown)
            return Convert(piece, size, writer);
    }
    return AUTO_TO_UTF8_OK;
}

int AutoToUtf8::HoldSlice(const unsigned char* slice, std::size_t size, ByteWriter& writer) {
    if (!m_held.Append(slice, size))
        return AUTO_TO_UTF8_WRITE_FAILED;
    m_heldHigh = m_heldHigh || AnyHighByte(slice, size);
    int alive = 0;
    m_heldCount += size;
    for (int candidate = 0; candidate < kCandidateCount; ++candidate) {
        if (!m_alive[candidate])
            continue;
        ScoreSink sink(WeighedAsJapanese(candidate) ? &m_japanese[candidate] : &m_european[candidate],
                       WeighedAsJapanese(candidate) && WeighedAsEuropean(candidate) ? &m_european[candidate]
                                                                                   : nullptr);
        m_alive[candidate] = candidate == kWindows1252Candidate
                                 ? FeedDecoder(m_windows1252, slice, slice + size, sink)
                                 : Feed(EncodingOf(candidate), slice, size, sink);
        if (m_alive[candidate] && candidate != kWindows1252Candidate)
            ++alive;
    }
    if (alive == 0)
        return AUTO_TO_UTF8_NOT_TEXT;
    // An encoding is taken once its reading is clearly more likely than
    // every other left, the one in an encoding not converted here too:
    // mostly the one encoding left, and ISO-2022-JP, whose bytes the other
    // readings take as ASCII to the end. Until then the bytes wait. The lead
    // is looked at only every kSliceSize held bytes, so that where the reads
    // end changes nothing. Held ASCII with valid escapes of ISO-2022-JP is
    // that or nothing (FinishUndecided).
    const bool isoOrNothing = !m_heldHigh && m_alive[kIso2022JpCandidate];
    if (m_heldCount % kSliceSize == 0) {
        for (int candidate = 0; candidate < kWindows1252Candidate; ++candidate) {
            if (isoOrNothing && candidate != kIso2022JpCandidate)
                continue;
            if (m_alive[candidate] && LeadsBy(candidate, kDecisionMargin, false))
                return Decide(EncodingOf(candidate), writer);
        }
    }
    if (!m_alive[kIso2022JpCandidate] && !m_heldHigh)
        return ReleaseHeldAscii(writer);
    return AUTO_TO_UTF8_OK;
}

int AutoToUtf8::Decide(TextEncoding encoding, ByteWriter& writer) {
    m_recognised = encoding;
    m_holding = false;
    m_utf8.Reset();
    m_cp932.Reset();
    m_eucJp.Reset();
    m_iso2022Jp.Reset();
    int result = m_held.ForEachPiece(m_readSize, [&](const unsigned char* data, std::size_t count) {
        return Convert(data, count, writer);
    });
    if (result == HELD_STORE_FAILED || (result == AUTO_TO_UTF8_OK && !m_held.Clear()))
        return AUTO_TO_UTF8_WRITE_FAILED;
    return result;
}

int AutoToUtf8::ReleaseHeldAscii(ByteWriter& writer) {
    m_holding = false;
    int result = m_held.ForEachPiece(m_readSize, [&](const unsigned char* data, std::size_t count) {
        m_lastPlain = data[count - 1];
        return Write(data, count, writer);
    });
    if (result == HELD_STORE_FAILED || (result == AUTO_TO_UTF8_OK && !m_held.Clear()))
        return AUTO_TO_UTF8_WRITE_FAILED;
    return result;
}

int AutoToUtf8::FinishUndecided(ByteWriter& writer) {
    if (!m_holding) {
        m_recognised = TextEncoding::Ascii;
        return AUTO_TO_UTF8_OK;
    }
    if (!m_heldHigh) {
        // Bytes below 0x80 read alike in every encoding but ISO-2022-JP,
        // whose escapes may make them Japanese. Bytes are held only from
        // an escape or a shift on, so when ISO-2022-JP still reads them
        // whole they hold its valid escapes, which plain text does not:
        // the text is then ISO-2022-JP when that reading is clearly the
        // more likely one, and refused when it is not, rather than written
        // out with the escapes as they are.
        if (m_alive[kIso2022JpCandidate] && Finished(TextEncoding::Iso2022Jp)) {
            if (CostOf(kIso2022JpCandidate) + kDecisionMargin <= CostOf(kCp932Candidate))
                return Decide(TextEncoding::Iso2022Jp, writer);
            return AUTO_TO_UTF8_UNDECIDED;
        }
        m_recognised = TextEncoding::Ascii;
        return ReleaseHeldAscii(writer);
    }
    int best = -1;
    for (int candidate = 0; candidate < kWindows1252Candidate; ++candidate) {
        if (!m_alive[candidate] || !Finished(EncodingOf(candidate)))
            continue;
        if (best < 0 || CostOf(candidate) < CostOf(best))
            best = candidate;
    }
    if (best < 0)
        return AUTO_TO_UTF8_NOT_TEXT;
    if (!LeadsBy(best, kDecisionMargin, true))
        return AUTO_TO_UTF8_UNDECIDED;
    return Decide(EncodingOf(best), writer);
}

int AutoToUtf8::Convert(const unsigned char* piece, std::size_t size, ByteWriter& writer) {
    if (size == 0)
        return AUTO_TO_UTF8_OK;
    OutputSink sink(m_output.get());
    if (!Feed(m_recognised, piece, size, sink))
        return AUTO_TO_UTF8_NOT_TEXT;
    return Write(m_output.get(), static_cast<std::size_t>(sink.End() - m_output.get()), writer);
}

template <class Sink>
bool AutoToUtf8::Feed(TextEncoding encoding, const unsigned char* in, std::size_t size, Sink& sink) {
    const unsigned char* const end = in + size;
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
        return FeedDecoder(m_utf8, in, end, sink);
    case TextEncoding::Utf16LittleEndian:
        return FeedDecoder(m_utf16Le, in, end, sink);
    case TextEncoding::Utf16BigEndian:
        return FeedDecoder(m_utf16Be, in, end, sink);
    case TextEncoding::Cp932:
        return FeedDecoder(m_cp932, in, end, sink);
    case TextEncoding::EucJp:
        return FeedDecoder(m_eucJp, in, end, sink);
    case TextEncoding::Iso2022Jp:
        return FeedDecoder(m_iso2022Jp, in, end, sink);
    default:
        return false;
    }
}

bool AutoToUtf8::Finished(TextEncoding encoding) const {
    switch (encoding) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
        return m_utf8.Finished();
    case TextEncoding::Utf16LittleEndian:
        return m_utf16Le.Finished();
    case TextEncoding::Utf16BigEndian:
        return m_utf16Be.Finished();
    case TextEncoding::Cp932:
        return m_cp932.Finished();
    case TextEncoding::EucJp:
        return m_eucJp.Finished();
    case TextEncoding::Iso2022Jp:
        return m_iso2022Jp.Finished();
    default:
        return true;
    }
}

int AutoToUtf8::Write(const unsigned char* data, std::size_t size, ByteWriter& writer) {
    if (size == 0 || writer.Write(reinterpret_cast<const char*>(data), size))
        return AUTO_TO_UTF8_OK;
    return AUTO_TO_UTF8_WRITE_FAILED;
}

const unsigned char* AutoToUtf8::Carried(std::size_t* count) const {
    const PendingBytes* pending = nullptr;
    switch (m_recognised) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
        pending = &m_utf8.pending;
        break;
    case TextEncoding::Utf16LittleEndian:
        pending = &m_utf16Le.pending;
        break;
    case TextEncoding::Utf16BigEndian:
        pending = &m_utf16Be.pending;
        break;
    case TextEncoding::Cp932:
        pending = &m_cp932.pending;
        break;
    case TextEncoding::EucJp:
        pending = &m_eucJp.pending;
        break;
    case TextEncoding::Iso2022Jp:
        pending = &m_iso2022Jp.pending;
        break;
    default:
        *count = 0;
        return nullptr;
    }
    *count = pending->count;
    return pending->bytes;
}
