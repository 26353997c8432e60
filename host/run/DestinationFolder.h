// What the run can tell of a destination before a converter writes it. A
// converter writes the path it is given: through a symbolic link or a
// junction that path leads out of the destination folder, a device or a
// pipe takes the text and keeps nothing, and a file that shares its data
// with another name (a hard link) changes under that name too. Such a
// destination is never handed over; the converters check the file they open
// as well, which also catches a link made after this look.
//
// How the system shows such entries, here and under Wine, which maps Unix
// symbolic links onto its own files:
//   - On Windows a link is a reparse point whose tag is a name surrogate
//     (a symbolic link, a junction): its attributes and a search say so, and
//     it opens as itself with FILE_FLAG_OPEN_REPARSE_POINT.
//   - Wine shows a link to a folder as a folder with the reparse-point
//     attribute and no tag; it follows every link when it opens one.
//   - Wine shows a link to a file as that file (its attributes, identity and
//     link count); only the name of the file opened through it, the
//     target's, tells it apart.
//   - Wine shows a device or a FIFO (or a link to one) in a search as a
//     file, but it has no attributes (ERROR_INVALID_PARAMETER) and opens
//     as a character device or a pipe.
//   - Wine leaves a link whose target is missing, and a loop of links, out
//     of every search, and the name has no attributes (not found). A path
//     through such a name fails otherwise than a path through a missing
//     one, which is what gives it away.
#pragma once

#include "RunFailureReport.h"

#include <windows.h>

#include <string>
#include <unordered_map>

// The destination folder of one source folder in a walk, looked at once for
// the files it already has.
class DestinationFolder {
public:
    // folder: its "\\?\" path with a final backslash. madeNow: the walk has
    // just created it, so that it holds nothing yet.
    DestinationFolder(const std::wstring& folder, bool madeNow);

    // SKIP_NONE when a converter may write the file of that name in the
    // folder; otherwise why not (SKIP_DEST_LINK, SKIP_DEST_DEVICE,
    // SKIP_DEST_HARD_LINK). exists tells whether the folder has an entry of
    // that name.
    SkipReason Check(const std::wstring& name, bool* exists);
    // Check without its look behind a name that no search of the folder
    // shows (a link whose target is missing, or a loop of links): that
    // look costs more than copying a small file, and most names a run
    // writes are new. The caller makes such a file only with CREATE_NEW,
    // which fails on any entry of the name, and then asks CheckTaken.
    SkipReason CheckListed(const std::wstring& name, bool* exists);
    // For a name that CREATE_NEW found taken, although no search showed
    // it: a link (SKIP_DEST_LINK), another kind that must not be written,
    // or SKIP_NONE for a plain file made since the folder was listed.
    SkipReason CheckTaken(const std::wstring& name);

private:
    struct Entry {
        DWORD attributes;
        DWORD reparseTag;
    };
    void List();
    SkipReason Examine(const std::wstring& name, DWORD attributes, DWORD reparseTag);
    // The folder's path as the file system names it, without the volume
    // (empty when it cannot be had): a file opened in it names itself with
    // this path and its own name, unless a link led elsewhere.
    const std::wstring& NameOnVolume();

    std::wstring m_folder;
    bool m_madeNow;
    bool m_listed = false;
    // Every entry a search of the folder shows, by its case-blind key.
    std::unordered_map<std::wstring, Entry> m_entries;
    bool m_named = false;
    std::wstring m_nameOnVolume;
};

// True when the destination subfolder at the "\\?\" path (with a final
// backslash or without) is a link: a symbolic link, a junction, one whose
// target is missing, or a loop of links. The walk must not write below it.
bool IsFolderLink(const std::wstring& folder);
