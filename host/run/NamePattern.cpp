#include "NamePattern.h"

#include "RunPaths.h"

namespace {

bool IsNamePiece(const std::wstring& pattern) {
    return !pattern.empty() && pattern.find_first_of(L"\\/:") == std::wstring::npos;
}

} // namespace

std::vector<std::wstring> PatternsOf(const std::wstring& text) {
    std::vector<std::wstring> patterns;
    size_t start = 0;
    for (size_t at = text.find(L';'); at != std::wstring::npos; at = text.find(L';', start)) {
        patterns.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    patterns.push_back(text.substr(start));
    return patterns;
}

NamePatterns::NamePatterns(const std::vector<std::wstring>& patterns) {
    for (const std::wstring& pattern : patterns)
        if (IsNamePiece(pattern))
            m_keys.push_back(CaseBlindKey(pattern));
}

bool NamePatterns::Match(const std::wstring& name) const {
    if (m_keys.empty())
        return false;
    std::wstring key = CaseBlindKey(name);
    for (const std::wstring& pattern : m_keys)
        if (WildcardMatch(pattern, key))
            return true;
    return false;
}

// The usual match with one way back: after a "*" fails further on, that
// "*" takes one character more. A later "*" makes an earlier one's choice
// free, so going back to the last "*" alone is enough.
bool WildcardMatch(const std::wstring& pattern, const std::wstring& name) {
    // "*.*" is every name, as the search takes it: the dot need not be there.
    if (pattern == L"*.*")
        return true;
    size_t p = 0, n = 0;
    size_t star = std::wstring::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            star = p++;
            resume = n;
        } else if (star != std::wstring::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}
