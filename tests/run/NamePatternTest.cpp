// The walk's own name matching, held to the folder search's rules.
#include "NamePattern.h"

#include <gtest/gtest.h>

namespace {

TEST(NamePatternTest, MatchesAsTheFolderSearchDoes) {
    static const struct {
        const wchar_t* patterns;
        const wchar_t* name;
        bool matches;
    } cases[] = {
        {L"*.c", L"main.C", true},           // case-blind
        {L"*.c", L"main.cpp", false},        // the whole name
        {L"*.*", L"Makefile", true},         // also a name without a dot
        {L"*", L".hidden", true},
        {L"?.h", L"a.h", true},
        {L"?.h", L"ab.h", false},
        {L"a*b*c", L"aXbYbZc", true},        // a later star takes the rest
        {L"a*b*c", L"aXbYcZ", false},
        {L"*.c;*.h", L"x.h", true},          // any piece of the list
        {L";;", L"x", false},                // empty pieces match nothing
        {L" *.c", L"a.c", false},            // a leading space is part of the piece
        {L"sub\\*.c", L"a.c", false},        // a piece that names a folder
        {L"\x30c6\x30b9\x30c8*", L"\x30c6\x30b9\x30c8.txt", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.matches, NamePatterns(PatternsOf(c.patterns)).Match(c.name)) << c.patterns << " " << c.name;
}

} // namespace
