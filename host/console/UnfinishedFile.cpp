#include "UnfinishedFile.h"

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
HANDLE OpenFile(const std::wstring& path, DWORD access) {
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

} // namespace

bool RemoveWhenThisProgramEnds(const std::wstring& path) {
    FileIdentity identity;
    HANDLE file = OpenFile(path, FILE_READ_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool known = IdentityOf(file, &identity);
    CloseHandle(file);
    if (!known)
        return false;

    wchar_t program[MAX_PATH * 4];
    DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH * 4);
    HANDLE self = nullptr;
    if (length == 0 || length >= MAX_PATH * 4 ||
        !DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self, SYNCHRONIZE,
                         TRUE, 0))
        return false;
    wchar_t numbers[80];
    std::swprintf(numbers, 80, L" %llu %llu %llu ",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(self)), identity.volume,
                  identity.index);
    std::wstring line =
        L"\"" + std::wstring(program) + L"\" " + kRemoverWord + numbers + L"\"" + path + L"\"";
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

bool IsRemoverCommand(const std::vector<std::wstring>& words) {
    return words.size() == 5 && words[0] == kRemoverWord;
}

int RunRemover(const std::vector<std::wstring>& words) {
    HANDLE program =
        reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(std::wcstoull(words[1].c_str(), nullptr, 10)));
    FileIdentity wanted;
    wanted.volume = std::wcstoull(words[2].c_str(), nullptr, 10);
    wanted.index = std::wcstoull(words[3].c_str(), nullptr, 10);
    const std::wstring& path = words[4];
    // The system ends the program seconds after its console closed.
    if (WaitForSingleObject(program, 60000) != WAIT_OBJECT_0)
        return 1;
    CloseHandle(program);
    HANDLE file = OpenFile(path, DELETE | FILE_READ_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : 1;
    FileIdentity found;
    FILE_DISPOSITION_INFO disposition = {TRUE};
    bool removed = IdentityOf(file, &found) && found.volume == wanted.volume && found.index == wanted.index &&
                   SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
    CloseHandle(file);
    return removed ? 0 : 1;
}
