#include "UnfinishedFile.h"

#include "RunScratch.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

// Not a switch of the command line that users are told of: the first word
// of the remover's own command line.
const wchar_t kRemoverWord[] = L"/~remove-unfinished";

// A file's volume and index, which no other file shares while it exists.
struct FileIdentity {
    unsigned long long volume = 0;
    unsigned long long index = 0;
};

bool IdentityOf(HANDLE file, FileIdentity* identity) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info))
        return false;
    identity->volume = info.dwVolumeSerialNumber;
    identity->index = static_cast<unsigned long long>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
    return true;
}

// Opening for the attributes alone is allowed whatever the plug-in denies.
// A folder opens too.
HANDLE OpenFile(const std::wstring& path, DWORD access) {
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Removes the file or folder at path once it is known to be the one wanted.
bool RemoveIfStill(const std::wstring& path, const FileIdentity& wanted) {
    HANDLE file = OpenFile(path, DELETE | FILE_READ_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
    FileIdentity found;
    BY_HANDLE_FILE_INFORMATION info;
    bool same = IdentityOf(file, &found) && found.volume == wanted.volume && found.index == wanted.index &&
                GetFileInformationByHandle(file, &info);
    if (same && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        CloseHandle(file);
        RemoveFolderTree(path);
        return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES;
    }
    FILE_DISPOSITION_INFO disposition = {TRUE};
    bool removed =
        same && SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
    CloseHandle(file);
    return removed;
}

} // namespace

bool RemoveWhenThisProgramEnds(const std::vector<std::wstring>& paths) {
    std::wstring targets;
    for (const std::wstring& path : paths) {
        FileIdentity identity;
        HANDLE file = OpenFile(path, FILE_READ_ATTRIBUTES);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        bool known = IdentityOf(file, &identity);
        CloseHandle(file);
        if (!known)
            continue;
        wchar_t numbers[80];
        std::swprintf(numbers, 80, L" %llu %llu ", identity.volume, identity.index);
        targets += numbers + (L"\"" + path + L"\"");
    }
    if (targets.empty())
        return false;

    wchar_t program[MAX_PATH * 4];
    DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH * 4);
    HANDLE self = nullptr;
    if (length == 0 || length >= MAX_PATH * 4 ||
        !DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self, SYNCHRONIZE,
                         TRUE, 0))
        return false;
    wchar_t handle[40];
    std::swprintf(handle, 40, L" %llu", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(self)));
    std::wstring line = L"\"" + std::wstring(program) + L"\" " + kRemoverWord + handle + targets;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    // Apart from the console that is going away; it inherits the handle of
    // this process, to wait for its end.
    bool started = CreateProcessW(program, &line[0], nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                                  nullptr, &startup, &process) != FALSE;
    if (started) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(self);
    return started;
}

// The word, the program's handle, then the volume, index and path of each
// file or folder.
bool IsRemoverCommand(const std::vector<std::wstring>& words) {
    return words.size() >= 5 && (words.size() - 2) % 3 == 0 && words[0] == kRemoverWord;
}

int RunRemover(const std::vector<std::wstring>& words) {
    HANDLE program =
        reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(std::wcstoull(words[1].c_str(), nullptr, 10)));
    // The system ends the program seconds after its console closed.
    if (WaitForSingleObject(program, 60000) != WAIT_OBJECT_0)
        return 1;
    CloseHandle(program);
    bool removed = true;
    for (size_t i = 2; i + 2 < words.size(); i += 3) {
        FileIdentity wanted;
        wanted.volume = std::wcstoull(words[i].c_str(), nullptr, 10);
        wanted.index = std::wcstoull(words[i + 1].c_str(), nullptr, 10);
        removed = RemoveIfStill(words[i + 2], wanted) && removed;
    }
    return removed ? 0 : 1;
}
