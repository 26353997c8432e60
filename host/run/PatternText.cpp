/*
 * Splits a narrow pattern text at each ";".
 */
#include "PatternText.h"

std::vector<std::string> SplitPatternText(const char* text, LeadByteTest isLeadByte) {
    std::vector<std::string> patterns;
    const char* pieceStart = text;
    const char* p = text;
    while (*p != '\0') {
        // A lead byte takes the byte after it along, so a ";" as a trail byte never splits.
        if (isLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') {
            p += 2;
        } else if (*p == ';') {
            patterns.emplace_back(pieceStart, p);
            pieceStart = ++p;
        } else {
            ++p;
        }
    }
    // Keeps the last piece, which is empty after a final ";" or for empty text.
    patterns.emplace_back(pieceStart, p);
    return patterns;
}
