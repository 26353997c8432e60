/*
 * Builds the listing block by block in the table's order, taking each entry's file name, its
 * action name only when asked for and not empty, and its description.
 */
#include "ConverterInfoText.h"

#include "WideText.h"

namespace {

const wchar_t kInfoBullet[] = L"\u30fb"; // "・", before each file name
const wchar_t kInfoLineBreak[] = L"\r\n";
const wchar_t kInfoSeparator[] = L"\r\n----------\r\n";

} // namespace

std::wstring ConverterInfoText(const ConverterTable& converters, bool withActionNames) {
    std::wstring text;
    for (int i = 0; i < converters.m_nCount; ++i) {
        const ConverterEntry& entry = converters.m_pEntries[i];
        text += kInfoBullet;
        // A wide file name, when set, is used as it is; otherwise the narrow one is converted.
        text += entry.m_wstrFileName.empty() ? WideFromCodePage(entry.m_strFileName) : entry.m_wstrFileName;
        if (withActionNames && !entry.m_strName.IsEmpty()) {
            text += L": ";
            text += WideFromCp932(entry.m_strName);
        }
        text += kInfoLineBreak;
        text += WideFromCp932(entry.m_strDescription);
        text += kInfoSeparator;
    }
    return text;
}
