/*
 * Fills five lookup tables with one byte per basic-plane code point from the generated tables, and
 * looks up frequent pairs. The constructor works in three steps, each overriding the one before.
 * It first sets classes and unseen costs by range, then gives first-level kanji found through code
 * page 932 their own unseen cost, and last sets the costs and backoffs of every character the
 * training text showed. If any allocation fails, only m_classes is released, because Ready checks
 * only it.
 */
#include "TextModel.h"

#include "JisCodes.h"

#include <algorithm>
#include <new>

namespace {

std::uint8_t* Allocate() {
    // 0x10000 entries, indexed directly by code point.
    return new (std::nothrow) std::uint8_t[0x10000];
}

} // namespace

TextModel::TextModel(const Cp932Table& table)
    : m_classes(Allocate()), m_japaneseCosts(Allocate()), m_europeanCosts(Allocate()),
      m_japaneseBackoff(Allocate()), m_europeanBackoff(Allocate()) {
    if (m_classes == nullptr || m_japaneseCosts == nullptr || m_europeanCosts == nullptr ||
        m_japaneseBackoff == nullptr || m_europeanBackoff == nullptr) {
        m_classes.reset();
        return;
    }
    for (const ModelClassRange& range : kModelClassRanges) {
        for (std::uint32_t point = range.first; point <= range.last; ++point) {
            m_classes[point] = range.modelClass;
            m_japaneseCosts[point] = kJapaneseUnseenCost[range.modelClass];
            m_europeanCosts[point] = kEuropeanUnseenCost[range.modelClass];
            m_japaneseBackoff[point] = 0;
            m_europeanBackoff[point] = 0;
        }
    }
    // The kanji of the first level (JIS X 0208 rows 16 to 47, code page 932
    // lead bytes 0x88 to 0x98) that the text never showed.
    for (unsigned lead = 0x88; lead <= 0x98; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const Cp932Table::Entry entry =
                table.Pair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
            // Two JIS rows share each lead byte, and the second starts at trail 0x9F: for lead
            // 0x88, trail 0x40 gives row 15 (skipped), while trail 0x9F gives (7*2)+1+1 = 16.
            const unsigned row = (lead - 0x81) * 2 + 1 + (trail >= 0x9F ? 1 : 0);
            if (entry == 0 || row < 16)
                continue;
            const std::uint32_t point = CodePointOf(entry);
            // Only points that the ranges class as kanji, so other characters keep their class's
            // unseen cost.
            if (point < 0x10000 && m_classes[point] == kKanjiClass) {
                m_japaneseCosts[point] = kJapaneseUnseenLevel1KanjiCost;
                m_europeanCosts[point] = kEuropeanUnseenLevel1KanjiCost;
            }
        }
    }
    for (const ModelCharacter& character : kModelCharacters) {
        m_japaneseCosts[character.point] = character.japaneseCost;
        m_europeanCosts[character.point] = character.europeanCost;
        m_japaneseBackoff[character.point] = character.japaneseBackoff;
        m_europeanBackoff[character.point] = character.europeanBackoff;
    }
}

int TextModel::PairCost(TextLanguage language, std::uint32_t first, std::uint32_t second) const {
    // A character with no fallback cost has no pairs either.
    if (first >= 0x10000 || second >= 0x10000 || Backoff(language, first) == 0)
        return -1;
    const bool japanese = language == TextLanguage::Japanese;
    const ModelPair* const begin = japanese ? kJapanesePairs : kEuropeanPairs;
    const ModelPair* const end = begin + (japanese ? kJapanesePairCount : kEuropeanPairCount);
    const ModelPair key = {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(second), 0};
    // The pair tables must be sorted by first and then second for lower_bound to find a pair.
    const ModelPair* found = std::lower_bound(begin, end, key, [](const ModelPair& a, const ModelPair& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    // lower_bound gives the first entry not below the key, so the match must be exact.
    if (found == end || found->first != first || found->second != second)
        return -1;
    return found->cost;
}
