// The semaphore the gated fixture plug-ins wait on before each file returns
// (VARNO_FIXTURE_GATE), shut at first: a program started while the object
// lives inherits its name, and the test lets the run on file by file.
#pragma once

#include <windows.h>

#include <string>

class ConvGate {
public:
    ConvGate() {
        static int made = 0;
        std::string name = "VarnoGate" + std::to_string(GetCurrentProcessId()) + "." + std::to_string(++made);
        m_semaphore = CreateSemaphoreA(nullptr, 0, kOpen, name.c_str());
        SetEnvironmentVariableA("VARNO_FIXTURE_GATE", name.c_str());
    }
    ~ConvGate() {
        SetEnvironmentVariableA("VARNO_FIXTURE_GATE", nullptr);
        Open();
        CloseHandle(m_semaphore);
    }
    ConvGate(const ConvGate&) = delete;
    ConvGate& operator=(const ConvGate&) = delete;

    void LetOneThrough() { LetThrough(1); }
    void LetThrough(LONG files) { ReleaseSemaphore(m_semaphore, files, nullptr); }
    // Lets every later file through at once.
    void Open() {
        if (!m_open)
            ReleaseSemaphore(m_semaphore, kOpen / 2, nullptr);
        m_open = true;
    }

private:
    static const LONG kOpen = 0x7FFFFFFF;
    HANDLE m_semaphore;
    bool m_open = false;
};
