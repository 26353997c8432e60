// A source tree of names that a code page spelling would change, made on
// the Unix side as users' files arrive there, with files outside the two
// folders that a wrong spelling would reach:
//
//   src\..¥x.c        "..\x.c" by best fit: root\x.c, outside the source
//   src\..¥d\x.c      a folder that best fit turns into the sibling root\d
//   src\a¥b.c         "a\b.c" by best fit: the file b.c of the folder a
//   src\a\b.c
//   src\café.c        "cafe.c" by best fit, beside the real cafe.c
//   src\cafe.c
//   src\naïve\n.c     beside src\naive\n.c
//   src\naive\n.c
//   src\한국.c, src\汉语.c, src\😀.c    nothing in the code page
//   src\表.c          in the code page, its second byte 0x5C
//   src\dot.\t.c      a folder whose plain path loses its dot
//   src\lll…\long.c   a path longer than MAX_PATH
//   src\CASE.c, src\case.c    two names that differ only in case
#pragma once

#include <map>
#include <string>
#include <vector>

struct NameCase {
    std::wstring path;   // below the source folder, exactly
    bool inCodePage;     // a converter of code page paths can be handed it
    std::string content; // the file's bytes: a line of its own
};

class NameTree {
public:
    // Makes the tree below root (a full path with a final backslash): the
    // source folder "src" and the files outside it.
    explicit NameTree(const std::wstring& root);

    bool Made() const { return m_made; }
    std::wstring Source() const { return m_root + L"src\\"; }
    // Every file but the two twins.
    const std::vector<NameCase>& Cases() const { return m_cases; }
    // The two names that differ only in case.
    static const wchar_t* const kTwins[2];

    // Every file below root outside the named folders, with its bytes.
    std::map<std::wstring, std::string> FilesOutside(const std::vector<std::wstring>& folders) const;

private:
    std::wstring m_root;
    std::vector<NameCase> m_cases;
    bool m_made = false;
};
