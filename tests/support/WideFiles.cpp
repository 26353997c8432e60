/*
 * Gives wide-path versions of the ANSI file helpers, plus a scratch folder whose contents are
 * removed by wide calls. WideScratchFolder wraps a ScratchFolder and takes its wide path from it.
 * It empties the folder before the wrapped object's destructor removes what is left.
 */
#include "WideFiles.h"

#include "WideText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

std::wstring Extended(const std::wstring& fullPath) {
    return L"\\\\?\\" + fullPath;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    // The write counts only when every byte went out, so a short write is reported like a failed
    // open.
    bool done = file != INVALID_HANDLE_VALUE &&
                WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                written == bytes.size();
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (!done)
        ADD_FAILURE() << "cannot write " << testing::PrintToString(path) << ", error " << GetLastError();
}

std::string ReadFileBytes(const std::wstring& path) {
    // Other handles may keep the file open for reading or writing while it is read here.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string bytes;
    char block[64 * 1024];
    DWORD got = 0;
    // Reads 64 KiB blocks until ReadFile fails or returns zero bytes at the end of the file.
    while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0)
        bytes.append(block, got);
    CloseHandle(file);
    return bytes;
}

bool FileExists(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::wstring> NamesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    std::wstring pattern = folder.empty() || folder.back() != L'\\' ? folder + L"\\*" : folder + L"*";
    HANDLE search = FindFirstFileW(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    // Sorted, so callers see the same order whatever order the search returned.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// Removes everything below a folder given in the "\\?\" form.
void RemoveContents(const std::wstring& folder) {
    for (const std::wstring& name : NamesIn(folder)) {
        std::wstring child = folder + (folder.back() == L'\\' ? L"" : L"\\") + name;
        DWORD attributes = GetFileAttributesW(child.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            RemoveContents(child);
            RemoveDirectoryW(child.c_str());
        } else {
            // Clearing the read-only attribute first lets DeleteFileW remove such files.
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(child.c_str());
        }
    }
}

} // namespace

// m_path is built from m_folder, which works because m_folder is declared first and so is
// constructed first.
WideScratchFolder::WideScratchFolder() : m_path(WideFromCodePage(m_folder.Path().c_str())) {}

WideScratchFolder::~WideScratchFolder() {
    // What is left, ScratchFolder removes with the folder itself.
    RemoveContents(Extended(m_path));
}
