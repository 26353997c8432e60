// The hidden folder where a run keeps the files between the steps of a
// chain and the copies being made: inside the destination folder, so on its
// volume (a finished file is renamed into place, never copied again) and
// nowhere outside the run's two folders. Its name is the run's own; it and
// everything in it are removed when the object goes, whatever ended the run.
#pragma once

#include <string>

class RunScratch {
public:
    RunScratch() = default;
    ~RunScratch();
    RunScratch(const RunScratch&) = delete;
    RunScratch& operator=(const RunScratch&) = delete;

    // Makes the folder and its slot folders in the destination folder, given
    // in its "\\?\" form with a final backslash. False when it cannot.
    bool Create(const std::wstring& destFolder);
    // Its name within the destination folder.
    const std::wstring& Name() const { return m_name; }
    // The slot folders' names: a chain's steps write into the two in turn,
    // a copy goes to the third.
    static const wchar_t* SlotName(int slot);

private:
    std::wstring m_path; // with a final backslash; empty until created
    std::wstring m_name;
};

// Removes the folder (its "\\?\" path, final backslash or none) and all
// that is in it; a link in it is removed, never followed.
void RemoveFolderTree(const std::wstring& folder);
