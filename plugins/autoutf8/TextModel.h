// How likely a decoded text is, as a cost in eighths of a bit (-8 log2 of
// its probability): the numbers are counted from real text
// (make-model.py, TextModelTables.h), none is set by hand.
//
// Two models: Japanese text, and text of European languages (Latin,
// Greek, Cyrillic letters and their signs). Each gives a character the
// cost of its class after the class of the character before it, plus its
// own cost within its class. Each knows frequent pairs, which take the
// place of both: the Japanese model pairs of Japanese characters, the
// European one pairs of letters and signs beyond plain ASCII (ł after ó,
// « before „ hardly ever); a pair a model does not know costs the first
// character's fallback on top. A character that the training text
// never showed costs its class's share of the unseen.
//
// The costs of the readings of one text in different encodings compare as
// likelihoods: each reading decodes the same bytes, so the more likely
// reading is the likelier encoding. A character that takes several bytes
// in one reading and splits into several in another is one character's
// cost against several: this is why valid UTF-8 with several sequences
// soon outweighs the legacy readings of its bytes, with no head start.
//
// Runs of plain ASCII (letters, digits, signs, spaces, line ends) are the
// same characters in every reading: only where such a run meets another
// character does it cost anything, its class after that character's. So
// the ASCII of a file costs nothing where every reading shares it.
#pragma once

#include "Cp932Table.h"
#include "TextModelTables.h"

#include <cstdint>
#include <memory>

enum class TextLanguage { Japanese, European };

class TextModel {
public:
    // The unseen kanji of the first level of JIS X 0208 are found through
    // the code page 932 table.
    explicit TextModel(const Cp932Table& table);
    // False when the memory for the model could not be had.
    bool Ready() const { return m_classes != nullptr; }

    ModelClass ClassOf(std::uint32_t point) const {
        return point < 0x10000 ? static_cast<ModelClass>(m_classes[point]) : kOtherClass;
    }
    // The cost of the character within its class.
    unsigned CharacterCost(TextLanguage language, std::uint32_t point) const {
        if (point >= 0x10000)
            return language == TextLanguage::Japanese ? kJapaneseUnseenCost[kOtherClass]
                                                      : kEuropeanUnseenCost[kOtherClass];
        return (language == TextLanguage::Japanese ? m_japaneseCosts : m_europeanCosts)[point];
    }
    unsigned TransitionCost(TextLanguage language, ModelClass before, ModelClass current) const {
        return language == TextLanguage::Japanese ? kJapaneseTransitions[before][current]
                                                  : kEuropeanTransitions[before][current];
    }
    // The cost of second right after first: a known pair's own cost, or -1
    // when the pair is not a frequent one.
    int PairCost(TextLanguage language, std::uint32_t first, std::uint32_t second) const;
    // What an unknown pair costs on top, after first.
    unsigned Backoff(TextLanguage language, std::uint32_t first) const {
        if (first >= 0x10000)
            return 0;
        return (language == TextLanguage::Japanese ? m_japaneseBackoff : m_europeanBackoff)[first];
    }

private:
    std::unique_ptr<std::uint8_t[]> m_classes;       // the class of each code point of the basic plane
    std::unique_ptr<std::uint8_t[]> m_japaneseCosts; // the same, the costs
    std::unique_ptr<std::uint8_t[]> m_europeanCosts;
    std::unique_ptr<std::uint8_t[]> m_japaneseBackoff;
    std::unique_ptr<std::uint8_t[]> m_europeanBackoff;
};

// Half-width katakana are the katakana of some code page 932 text, which
// the model's numbers stand for (make-model.py, HALF_WIDTH_SHARE). UTF-8,
// which has every katakana at full width, and ISO-2022-JP, which needs
// ESC ( I before them, hardly ever have them: in those readings a run of
// them costs this much more (1 in 32 of the runs that code page 932 text
// has). EUC-JP has a cost of its own, counted from real EUC-JP text
// (kEucJpHalfWidthEntryCost).
const unsigned kRareHalfWidthEntryCost = 5 * 8;

// Whether a class is one of the plain ASCII ones that every reading shares.
inline bool IsPlainAsciiClass(ModelClass c) {
    return c <= kAsciiPunctuationClass;
}

// The cost of one reading of a text under one model, character by
// character.
class ModelScore {
public:
    // halfWidthEntry: the cost on top of a run of half-width katakana
    // beginning (HalfWidthEntryCost).
    void Start(const TextModel& model, TextLanguage language, bool scorePlainAscii = false,
               unsigned halfWidthEntry = 0) {
        m_model = &model;
        m_language = language;
        m_scorePlainAscii = scorePlainAscii;
        m_halfWidthEntry = halfWidthEntry;
        m_cost = 0;
        StartAfter('\n');
    }
    // The next character follows this one, whatever came before.
    void StartAfter(std::uint32_t point) {
        m_previous = point;
        m_previousClass = m_model->ClassOf(point);
    }

    void Add(std::uint32_t point) {
        const ModelClass current = m_model->ClassOf(point);
        if (IsPlainAsciiClass(current)) {
            // Counted in full, plain ASCII weighs as in Japanese text
            // whatever the reading's model: the same bytes then cost the
            // same in every reading but one that makes other characters
            // of them.
            if (!IsPlainAsciiClass(m_previousClass))
                m_cost += m_model->TransitionCost(m_language, m_previousClass, current);
            else if (m_scorePlainAscii)
                m_cost += m_model->TransitionCost(TextLanguage::Japanese, m_previousClass, current);
            if (m_scorePlainAscii)
                m_cost += m_model->CharacterCost(TextLanguage::Japanese, point);
        } else {
            m_cost += CostOf(point, current);
            if (current == kHalfWidthKatakanaClass && m_previousClass != kHalfWidthKatakanaClass)
                m_cost += m_halfWidthEntry;
        }
        m_previous = point;
        m_previousClass = current;
    }
    long long Cost() const { return m_cost; }

private:
    unsigned CostOf(std::uint32_t point, ModelClass current) const {
        const int pair = m_model->PairCost(m_language, m_previous, point);
        if (pair >= 0)
            return static_cast<unsigned>(pair);
        return m_model->TransitionCost(m_language, m_previousClass, current) +
               m_model->CharacterCost(m_language, point) + m_model->Backoff(m_language, m_previous);
    }

    const TextModel* m_model = nullptr;
    TextLanguage m_language = TextLanguage::Japanese;
    bool m_scorePlainAscii = false;
    unsigned m_halfWidthEntry = 0;
    long long m_cost = 0;
    std::uint32_t m_previous = '\n';
    ModelClass m_previousClass = kLineEndClass;
};
