// Japanese texts for tests, written readably in UTF-8 in the test's source.
#pragma once

#include <string>

// A UTF-8 text in code page 932, as Windows converts it.
std::string Cp932(const char* utf8);
