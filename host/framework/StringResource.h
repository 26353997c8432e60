// The texts of the program's string table, read with the resource
// functions of kernel32 alone: a console program that needs no window
// then loads no window library at its start, and is ready for Ctrl+C
// sooner.
#pragma once

// The text of string resource id of the running program, as the table
// holds it (not terminated): false when it has none or an empty one.
bool FindStringResource(unsigned id, const wchar_t** text, int* length);
