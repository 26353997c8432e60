/*
 * Detects qemu's user-mode emulator from the CPUID brand string and lets fault tests relax their
 * checks there, printing a line for each check left out.
 */
#include "Emulation.h"

#include <gtest/gtest.h>

#include <cpuid.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool UnderUserModeEmulator() {
    unsigned int brand[12] = {};
    // Without the extended leaves 0x80000002 to 0x80000004 there is no brand string, and the
    // machine counts as native.
    if (__get_cpuid_max(0x80000000u, nullptr) < 0x80000004u)
        return false;
    for (unsigned int leaf = 0; leaf < 3; ++leaf) {
        unsigned int* words = brand + 4 * leaf;
        __get_cpuid(0x80000002u + leaf, &words[0], &words[1], &words[2], &words[3]);
    }
    return std::strncmp(reinterpret_cast<const char*>(brand), "QEMU TCG CPU", 12) == 0;
}

unsigned long ExpectedFaultCode(unsigned long exact, unsigned long seen) {
    if (!UnderUserModeEmulator())
        return exact;
    char what[96];
    std::snprintf(what, sizeof what, "the exception code (0x%08lX here, 0x%08lX on a processor)", seen, exact);
    SayNotCheckedUnderEmulator(what, "faults reach Wine with a placeholder trap number");
    return seen;
}

unsigned long FaultCodeIn(const std::string& text) {
    for (std::size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2)) {
        // A match needs "0x" followed by at least eight upper-case hex digits. In "code 0xC000001D
        // here", the first non-hex byte after the prefix sits at +10, so the code is parsed.
        // Lower-case digits or shorter runs are passed over.
        if (text.size() - at >= 10 && text.find_first_not_of("0123456789ABCDEF", at + 2) >= at + 10)
            return std::strtoul(text.c_str() + at + 2, nullptr, 16);
    }
    return 0;
}

void SayNotCheckedUnderEmulator(const std::string& what, const std::string& why) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::printf("[ EMULATED ] %s%s not checked under qemu's user-mode emulator: %s\n",
                test ? (std::string(test->test_suite_name()) + "." + test->name() + ": ").c_str() : "",
                what.c_str(), why.c_str());
    std::fflush(stdout);
}
