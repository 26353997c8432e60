// AutoUtf8Dll's tables as its core tests and fuzz target use them: over
// the system's code page 932 in the Windows build, over glibc's in the
// native one (TestCp932Table.h).
#pragma once

#include "JapaneseTables.h"
#include "TestCp932Table.h"

#include <memory>

inline const JapaneseTables* TestJapaneseTables() {
    static const std::unique_ptr<JapaneseTables> tables(
        TestCp932Table() != nullptr ? new JapaneseTables(*TestCp932Table()) : nullptr);
    return tables != nullptr && tables->Ready() ? tables.get() : nullptr;
}
