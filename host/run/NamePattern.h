// File-name patterns matched by the program itself, by the rules of the
// system's folder search: case-blind, "*" for any run of characters (none
// and dots included), "?" for one character, and "*.*" for every name, also
// one without a dot. A walk that matches names itself searches each folder
// once, however many patterns and actions it serves.
#pragma once

#include <string>
#include <vector>

// The pieces of a pattern text, split at every ";", empty ones too.
std::vector<std::wstring> PatternsOf(const std::wstring& text);

// Patterns prepared once for many names: their case-blind keys, the pieces
// that name no file of the folder (empty ones, and any that holds a path
// separator or a drive) left out.
class NamePatterns {
public:
    explicit NamePatterns(const std::vector<std::wstring>& patterns);

    // True when any of the patterns matches the name.
    bool Match(const std::wstring& name) const;

private:
    std::vector<std::wstring> m_keys;
};

// True when the pattern matches the whole name; both are case-blind keys
// (CaseBlindKey) or compared as they are.
bool WildcardMatch(const std::wstring& pattern, const std::wstring& name);
