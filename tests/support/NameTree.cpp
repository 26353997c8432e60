/*
 * Builds, on the Unix side through one shell script, a tree of names that a code page spelling
 * would alter, and records each file with the line it holds. The constructor fills m_cases and
 * sets m_made only when the script ran and a check of the results agrees. FilesOutside then walks
 * the whole root, skipping the named folders, so a test can see what a conversion wrote outside
 * them.
 */
#include "NameTree.h"

#include "TestFiles.h"
#include "WideFiles.h"
#include "WideText.h"

#include <windows.h>

// The script below writes these as src/CASE.c and src/case.c, and they stay out of m_cases.
const wchar_t* const NameTree::kTwins[2] = {L"CASE.c", L"case.c"};

namespace {

// A UTF-8 name as printf's octal escapes, for a shell script that the
// Windows command line carries unchanged.
std::string Octal(const std::wstring& name) {
    std::string text;
    // Each UTF-8 byte becomes a backslash and three octal digits, so 'a' (0x61) turns into \141
    // and the script carries only ASCII.
    for (unsigned char byte : Utf8FromWide(name)) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\%03o", byte);
        text += escape;
    }
    return text;
}

// Keys are paths relative to where the walk starts, such as d\x.c. A skip entry matches a whole
// relative path, and a matched folder is not entered.
void Walk(const std::wstring& folder, const std::wstring& relative, const std::vector<std::wstring>& skip,
          std::map<std::wstring, std::string>* files) {
    for (const std::wstring& name : NamesIn(folder)) {
        std::wstring path = relative + name;
        bool skipped = false;
        for (const std::wstring& s : skip)
            skipped = skipped || path == s;
        if (skipped)
            continue;
        std::wstring full = folder + name;
        DWORD attributes = GetFileAttributesW(full.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            Walk(full + L"\\", path + L"\\", skip, files);
        else
            (*files)[path] = ReadFileBytes(full);
    }
}

} // namespace

NameTree::NameTree(const std::wstring& root) : m_root(root) {
    std::wstring longFolder;
    // Adds 51-character segments until the source path passes MAX_PATH. For a 60-character root,
    // four segments give 64 + 204 = 268, still under 270, so a fifth makes 319.
    while (root.size() + 4 + longFolder.size() < MAX_PATH + 10)
        longFolder += std::wstring(50, L'l') + L"\\";
    const struct {
        std::wstring path;
        bool inCodePage;
    } files[] = {
        {L"..\u00a5x.c", false},     {L"..\u00a5d\\x.c", false},      {L"a\u00a5b.c", false},
        {L"a\\b.c", true},           {L"caf\u00e9.c", false},         {L"cafe.c", true},
        {L"na\u00efve\\n.c", false}, {L"naive\\n.c", true},           {L"\ud55c\uad6d.c", false},
        {L"\u6c49\u8bed.c", false},  {L"\U0001F600.c", false},        {L"\u8868.c", true},
        {L"dot.\\t.c", false},       {longFolder + L"long.c", false},
    };
    // The files, then what a best-fit spelling would reach outside the
    // source folder, all made by the Unix side.
    std::string unixRoot = UnixPath(std::string(CodePageForDisplay(root)));
    std::string script = "set -e; cd '" + unixRoot + "'; mkdir -p src d";
    int tag = 0;
    for (const auto& file : files) {
        std::string content = "file " + std::to_string(++tag) + "\n";
        m_cases.push_back({file.path, file.inCodePage, content});
        std::wstring path = file.path;
        // Backslashes become Unix folder separators, while ¥ and every other character stay part
        // of a name.
        for (wchar_t& c : path)
            if (c == L'\\')
                c = L'/';
        size_t slash = path.rfind(L'/');
        if (slash != std::wstring::npos)
            script += "; mkdir -p \"src/$(printf '" + Octal(path.substr(0, slash)) + "')\"";
        // Each file holds "file N" and a newline, the same bytes kept as its content in m_cases.
        script += "; printf '" + content.substr(0, content.size() - 1) + "\\n' > \"src/$(printf '" +
                  Octal(path) + "')\"";
    }
    script += "; printf 'twin upper\\n' > src/CASE.c; printf 'twin lower\\n' > src/case.c";
    script += "; printf 'outside\\n' > x.c; printf 'outside d\\n' > d/x.c";
    // An empty Unix root means the program is not under Wine, so nothing is made.
    bool ran = !unixRoot.empty() && RunUnixShell(script);
    // Sixteen entries in src are the fourteen first parts of the case paths plus both twins. A
    // file system that folded case or accents would fall short of that count.
    m_made = ran && FileExists(Extended(Source() + longFolder + L"long.c")) &&
             FileExists(Source() + kTwins[0]) && NamesIn(Source()).size() == 16;
}

std::map<std::wstring, std::string> NameTree::FilesOutside(const std::vector<std::wstring>& folders) const {
    std::map<std::wstring, std::string> files;
    Walk(Extended(m_root), L"", folders, &files);
    return files;
}
