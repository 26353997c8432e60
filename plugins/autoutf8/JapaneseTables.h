// Everything AutoUtf8Dll decodes and weighs with, made once per process:
// the code page 932 table (the system's, PlatformCp932Table.h, or a
// test's), the text model that weighs the readings of a text, and the
// table of EUC-JP's and ISO-2022-JP's pairs made from the code page 932
// table (JisPairTable.h).
#pragma once

#include "Cp932Table.h"
#include "JisPairTable.h"
#include "TextModel.h"

class JapaneseTables {
public:
    // The table must outlive this object.
    explicit JapaneseTables(const Cp932Table& cp932)
        : m_cp932(cp932), m_asciiIsItself(cp932.AsciiIsItself()), m_model(cp932), m_jisPairs(cp932) {}
    // False when there was no memory for the model or the pairs.
    bool Ready() const { return m_model.Ready() && m_jisPairs.Ready(); }

    const Cp932Table& Cp932() const { return m_cp932; }
    // True when code page 932's bytes below 0x80 are ASCII, as on every
    // Japanese system: they are then copied without a look at the table.
    bool AsciiIsItself() const { return m_asciiIsItself; }
    const TextModel& Model() const { return m_model; }
    const JisPairTable& JisPairs() const { return m_jisPairs; }

private:
    const Cp932Table& m_cp932;
    const bool m_asciiIsItself;
    const TextModel m_model;
    const JisPairTable m_jisPairs;
};
