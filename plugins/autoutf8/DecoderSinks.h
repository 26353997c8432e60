// Where the decoders of TextDecoders.h put the characters they decode:
// OutputSink writes their UTF-8 bytes, ScoreSink weighs them under the
// text models (TextModel.h). Each takes
//   AsciiRun(in, end)         the run of bytes from 0x01 to 0x7F at in,
//                             which stand for themselves; returns its length
//   Ascii(in, count)          count such bytes
//   Entry(entry)              a character as a Cp932Table entry
//   Utf8(bytes, length, point) a character as its UTF-8 bytes
//   CodePoint(point)          a character by its code point
#pragma once

#include "AsciiRun.h"
#include "Cp932Table.h"
#include "JisCodes.h"
#include "TextModel.h"

#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "an entry's bytes are stored lowest first");

// Writes into a buffer with room for three bytes for every byte decoded and
// a few more: a character is stored four bytes at once.
class OutputSink {
public:
    explicit OutputSink(unsigned char* out) : m_out(out) {}
    unsigned char* End() const { return m_out; }

    std::size_t AsciiRun(const unsigned char* in, const unsigned char* end) {
        const std::size_t run = CopyAsciiRun<true>(in, end, m_out);
        m_out += run;
        return run;
    }
    void Ascii(const unsigned char* in, std::size_t count) {
        std::memcpy(m_out, in, count);
        m_out += count;
    }
    void Entry(Cp932Table::Entry entry) {
        std::memcpy(m_out, &entry, 4);
        m_out += Cp932Table::Length(entry);
    }
    void Utf8(const unsigned char* bytes, std::size_t length, std::uint32_t) {
        m_out[0] = bytes[0];
        m_out[1] = bytes[1];
        if (length > 2) {
            m_out[2] = bytes[2];
            if (length > 3)
                m_out[3] = bytes[3];
        }
        m_out += length;
    }
    void CodePoint(std::uint32_t point) { m_out += EncodeUtf8(point, m_out); }

private:
    unsigned char* m_out;
};

class ScoreSink {
public:
    // second may be null: a reading weighed under one model only.
    ScoreSink(ModelScore* first, ModelScore* second) : m_first(first), m_second(second) {}

    std::size_t AsciiRun(const unsigned char* in, const unsigned char* end) {
        const unsigned char* at = in;
        for (; at < end && *at < 0x80 && *at != 0; ++at)
            CodePoint(*at);
        return static_cast<std::size_t>(at - in);
    }
    void Ascii(const unsigned char* in, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            CodePoint(in[i]);
    }
    void Entry(Cp932Table::Entry entry) { CodePoint(CodePointOf(entry)); }
    void Utf8(const unsigned char*, std::size_t, std::uint32_t point) { CodePoint(point); }
    void CodePoint(std::uint32_t point) {
        m_first->Add(point);
        if (m_second != nullptr)
            m_second->Add(point);
    }

private:
    ModelScore* m_first;
    ModelScore* m_second;
};
