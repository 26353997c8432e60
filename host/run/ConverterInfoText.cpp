#include "ConverterInfoText.h"

namespace {

// "・" in code page 932, before each file name.
const char kInfoBullet[] = "\x81\x45";
const char kInfoLineBreak[] = "\r\n";
const char kInfoSeparator[] = "\r\n----------\r\n";

} // namespace

CString ConverterInfoText(const ConverterTable& converters, bool withActionNames) {
    CString text;
    for (int i = 0; i < converters.m_nCount; ++i) {
        const ConverterEntry& entry = converters.m_pEntries[i];
        text += kInfoBullet;
        text += entry.m_strFileName;
        if (withActionNames && !entry.m_strName.IsEmpty()) {
            text += ": ";
            text += entry.m_strName;
        }
        text += kInfoLineBreak;
        text += entry.m_strDescription;
        text += kInfoSeparator;
    }
    return text;
}
