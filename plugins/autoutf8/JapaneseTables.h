// Everything AutoUtf8Dll decodes and weighs with, made once per process:
// the code page 932 table (the system's, PlatformCp932Table.h, or a
// test's) and the text model that weighs the readings of a text.
#pragma once

#include "TextModel.h"
#include "Cp932Table.h"

class JapaneseTables {
public:
    // The table must outlive this object.
    explicit JapaneseTables(const Cp932Table& cp932)
        : m_cp932(cp932), m_asciiIsItself(cp932.AsciiIsItself()), m_model(cp932) {}
    // False when there was no memory for the model.
    bool Ready() const { return m_model.Ready(); }

    const Cp932Table& Cp932() const { return m_cp932; }
    // True when code page 932's bytes below 0x80 are ASCII, as on every
    // Japanese system: they are then copied without a look at the table.
    bool AsciiIsItself() const { return m_asciiIsItself; }
    const TextModel& Model() const { return m_model; }

private:
    const Cp932Table& m_cp932;
    const bool m_asciiIsItself;
    const TextModel m_model;
};
