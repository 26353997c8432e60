/*
 * Builds AutoUtf8Dll's Japanese tables over the system's code page 932 table once, and returns the
 * same object on every later call.
 */
#include "PlatformJapaneseTables.h"

#include <memory>
#include <new>

const JapaneseTables* PlatformJapaneseTables(PlatformTable* state) {
    static std::unique_ptr<JapaneseTables> s_tables;
    if (s_tables != nullptr) {
        *state = PlatformTable::Ready;
        return s_tables.get();
    }
    const Cp932Table* cp932 = PlatformCp932Table(state);
    if (cp932 == nullptr)
        return nullptr;
    std::unique_ptr<JapaneseTables> tables(new (std::nothrow) JapaneseTables(*cp932));
    // A failed build leaves s_tables empty, so the next call tries again; when PlatformCp932Table
    // fails, it has set *state itself.
    if (tables == nullptr || !tables->Ready()) {
        *state = PlatformTable::NoMemory;
        return nullptr;
    }
    s_tables = std::move(tables);
    return s_tables.get();
}
