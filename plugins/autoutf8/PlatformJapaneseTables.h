// AutoUtf8Dll's tables over the system's own code page 932
// (PlatformCp932Table.h), built once, on first use.
#pragma once

#include "JapaneseTables.h"
#include "PlatformCp932Table.h"

// Null when they cannot be had; then *state says why. Called on one thread
// at a time, as plug-ins are.
const JapaneseTables* PlatformJapaneseTables(PlatformTable* state);
