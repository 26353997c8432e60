/*
 * Turns the console program's wide command line into words, then into ConsoleOptions.
 * SplitCommandLine walks the line one character at a time, tracking whether it is inside quotes
 * and handling each run of backslashes as a whole. ParseCommandLine then walks the words once,
 * sorting them into switches and folders, and afterwards checks that the combination is complete.
 * Each error is a string-table format filled in with the offending word.
 */
#include "CommandLine.h"

#include "ConsoleStrings.h"
#include "WideText.h"

namespace {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// A switch is a word that starts with "/" or "-" and has a letter or "?"
// after it: "/S", "-s", "/A:x=y". Its letter in upper case, or 0.
wchar_t SwitchLetter(const std::wstring& word) {
    // A lone "/" or "-" counts as a folder. The second character is not checked to be a letter, so
    // "/1" yields '1' and later fails as an unknown switch.
    if (word.size() < 2 || (word[0] != L'/' && word[0] != L'-'))
        return 0;
    wchar_t letter = word[1];
    if (letter >= L'a' && letter <= L'z')
        letter = static_cast<wchar_t>(letter - L'a' + L'A');
    return letter;
}

std::wstring Loaded(unsigned id) {
    return LoadWideString(id);
}

} // namespace

std::vector<std::wstring> SplitCommandLine(const wchar_t* line) {
    std::vector<std::wstring> words;
    const wchar_t* p = line;
    while (true) {
        while (IsBlank(*p))
            ++p;
        if (*p == L'\0')
            break;
        std::wstring word;
        bool quoted = false;
        while (*p != L'\0' && (quoted || !IsBlank(*p))) {
            if (*p == L'\\') {
                size_t backslashes = 0;
                while (*p == L'\\')
                    ++backslashes, ++p;
                if (*p == L'"' && quoted && backslashes % 2 == 1 && (p[1] == L'\0' || IsBlank(p[1]))) {
                    // "C:\folder\" would by the runtime's rule end in a
                    // quote and swallow the next word; no path holds a
                    // quote, so the backslashes are taken as typed.
                    word.append(backslashes, L'\\');
                    quoted = false;
                    ++p;
                } else if (*p == L'"') {
                    word.append(backslashes / 2, L'\\');
                    if (backslashes % 2 == 1) {
                        word += L'"';
                        ++p;
                    }
                } else {
                    // Backslashes not followed by a quote are copied as typed, so C:\dir stays
                    // unchanged.
                    word.append(backslashes, L'\\');
                }
            } else if (*p == L'"') {
                // Inside quotes, a doubled quote is a quote of the text.
                if (quoted && p[1] == L'"') {
                    word += L'"';
                    p += 2;
                } else {
                    quoted = !quoted;
                    ++p;
                }
            } else {
                word += *p++;
            }
        }
        // A word made only of "" is kept as an empty word.
        words.push_back(word);
    }
    return words;
}

bool ParseCommandLine(const std::vector<std::wstring>& words, ConsoleOptions* options, std::wstring* error) {
    std::vector<std::wstring> folders;
    // The first word of a switch other than /P, for /L's refusal.
    std::wstring beside;
    bool switchesEnded = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::wstring& word = words[i];
        // "--" ends the switches: a folder may then start with "-" or "/".
        if (word == L"--" && !switchesEnded) {
            switchesEnded = true;
            continue;
        }
        // After "--" every word, even /S, is a folder.
        wchar_t letter = switchesEnded ? 0 : SwitchLetter(word);
        if (letter == 0) {
            folders.push_back(word);
            continue;
        }
        // Example: for /L /S, beside holds "/S", so the /L check names /S; /P may go with /L.
        if (letter != L'P' && letter != L'L' && letter != L'?' && beside.empty())
            beside = word;
        // A switch with a value takes it after a colon or as the next word.
        bool takesValue = letter == L'A' || letter == L'P';
        std::wstring value;
        if (takesValue) {
            // /A:x=y gives the value x=y; "/A:" gives an empty value, which the /A check below
            // refuses.
            if (word.size() > 2 && word[2] == L':') {
                value = word.substr(3);
            } else if (word.size() == 2 && i + 1 < words.size()) {
                // The next word is taken even when it looks like a switch, as in /P /S.
                value = words[++i];
            } else if (word.size() == 2) {
                *error = LoadedWithText(IDS_CMD_MISSING_VALUE, word);
                return false;
            } else {
                *error = LoadedWithText(IDS_CMD_UNKNOWN_SWITCH, word);
                return false;
            }
        } else if (word.size() != 2) {
            *error = LoadedWithText(IDS_CMD_UNKNOWN_SWITCH, word);
            return false;
        }
        switch (letter) {
        case L'?':
            options->help = true;
            break;
        case L'S':
            options->includeSubfolders = true;
            break;
        case L'C':
            options->chainActions = true;
            break;
        case L'R':
            options->copyRest = true;
            break;
        case L'N':
            options->dryRun = true;
            break;
        case L'L':
            options->listConverters = true;
            break;
        case L'P':
            options->pluginFolder = value;
            break;
        case L'A': {
            size_t equals = value.find(L'=');
            // A value with no "=" or with an empty library name, such as =y, is refused; x= is
            // accepted with empty patterns.
            if (equals == std::wstring::npos || equals == 0) {
                *error = LoadedWithText(IDS_CMD_BAD_CHOICE, value);
                return false;
            }
            ConverterChoice choice;
            choice.library = value.substr(0, equals);
            choice.patterns = value.substr(equals + 1);
            options->choices.push_back(choice);
            break;
        }
        default:
            *error = LoadedWithText(IDS_CMD_UNKNOWN_SWITCH, word);
            return false;
        }
    }
    // Help ends parsing before any check, even when folders are missing.
    if (options->help)
        return true;
    if (options->listConverters) {
        if (!folders.empty() || !beside.empty()) {
            *error = LoadedWithText(IDS_CMD_LIST_ALONE, folders.empty() ? beside : folders[0]);
            return false;
        }
        return true;
    }
    if (folders.size() > 2) {
        *error = LoadedWithText(IDS_CMD_EXTRA_ARGUMENT, folders[2]);
        return false;
    }
    if (folders.size() < 2) {
        *error = Loaded(IDS_CMD_MISSING_FOLDERS);
        return false;
    }
    if (options->choices.empty()) {
        *error = Loaded(IDS_CMD_NO_CONVERTER);
        return false;
    }
    options->source = folders[0];
    options->dest = folders[1];
    return true;
}
