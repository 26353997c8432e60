// Whether a test runs under qemu's user-mode emulator: the 32-bit build on a
// machine whose kernel runs no 32-bit program (scripts/setup.sh). Two of
// the emulator's own defects, not Varno's, make a few assertions meaningless
// there:
//   - a fault reaches Wine with a placeholder trap number, so its exception
//     code is not the processor's: an access violation comes as 0xC000001D,
//     an integer division by zero as 0xC0000090;
//   - unmasked floating-point exceptions (SSE and x87) never trap.
// The crash itself is caught and reported all the same. The tests that
// assert such codes or traps leave out just those assertions there, and say
// so in their output; natively they check everything.
#pragma once

#include <string>

// The processor's brand string (CPUID) under the emulator: "QEMU TCG CPU ...".
bool UnderUserModeEmulator();

// The exception code a test expects of a fault: exact natively; under the
// emulator the code seen, after saying so in the test's output.
unsigned long ExpectedFaultCode(unsigned long exact, unsigned long seen);

// The first exception code in a report ("0x" and eight hex digits), or 0.
unsigned long FaultCodeIn(const std::string& text);

// Says in the test's output that what is named is not checked under the
// emulator, and why.
void SayNotCheckedUnderEmulator(const std::string& what, const std::string& why);
