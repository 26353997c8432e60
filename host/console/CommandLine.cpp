#include "CommandLine.h"

#include "ConsoleStrings.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A switch is a word that starts with "/" or "-" and has a letter or "?"
// after it: "/S", "-s", "/A:x=y". Its letter in upper case, or 0.
char SwitchLetter(const std::string& word) {
    if (word.size() < 2 || (word[0] != '/' && word[0] != '-'))
        return 0;
    char letter = word[1];
    if (letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    return letter;
}

CString Formatted(unsigned id, const std::string& argument) {
    CString format;
    format.LoadString(id);
    CString text;
    text.Format(format, argument.c_str());
    return text;
}

} // namespace

std::vector<std::string> SplitCommandLine(const char* line, bool (*isLeadByte)(unsigned char)) {
    std::vector<std::string> words;
    const char* p = line;
    while (true) {
        while (IsBlank(*p))
            ++p;
        if (*p == '\0')
            break;
        std::string word;
        bool quoted = false;
        while (*p != '\0' && (quoted || !IsBlank(*p))) {
            if (*p == '\\') {
                size_t backslashes = 0;
                while (*p == '\\')
                    ++backslashes, ++p;
                if (*p == '"' && quoted && backslashes % 2 == 1 && (p[1] == '\0' || IsBlank(p[1]))) {
                    // "C:\folder\" would by the runtime's rule end in a
                    // quote and swallow the next word; no path holds a
                    // quote, so the backslashes are taken as typed.
                    word.append(backslashes, '\\');
                    quoted = false;
                    ++p;
                } else if (*p == '"') {
                    word.append(backslashes / 2, '\\');
                    if (backslashes % 2 == 1) {
                        word += '"';
                        ++p;
                    }
                } else {
                    word.append(backslashes, '\\');
                }
            } else if (*p == '"') {
                // Inside quotes, a doubled quote is a quote of the text.
                if (quoted && p[1] == '"') {
                    word += '"';
                    p += 2;
                } else {
                    quoted = !quoted;
                    ++p;
                }
            } else if (isLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') {
                word.append(p, 2);
                p += 2;
            } else {
                word += *p++;
            }
        }
        words.push_back(word);
    }
    return words;
}

bool ParseCommandLine(const std::vector<std::string>& words, ConsoleOptions* options, CString* error) {
    std::vector<std::string> folders;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        char letter = SwitchLetter(word);
        if (letter == 0) {
            folders.push_back(word);
            continue;
        }
        // A switch with a value takes it after a colon or as the next word.
        bool takesValue = letter == 'A' || letter == 'P';
        std::string value;
        if (takesValue) {
            if (word.size() > 2 && word[2] == ':') {
                value = word.substr(3);
            } else if (word.size() == 2 && i + 1 < words.size()) {
                value = words[++i];
            } else if (word.size() == 2) {
                *error = Formatted(IDS_CMD_MISSING_VALUE, word);
                return false;
            } else {
                *error = Formatted(IDS_CMD_UNKNOWN_SWITCH, word);
                return false;
            }
        } else if (word.size() != 2) {
            *error = Formatted(IDS_CMD_UNKNOWN_SWITCH, word);
            return false;
        }
        switch (letter) {
        case '?':
            options->help = true;
            break;
        case 'S':
            options->includeSubfolders = true;
            break;
        case 'N':
            options->dryRun = true;
            break;
        case 'L':
            options->listConverters = true;
            break;
        case 'P':
            options->pluginFolder = value.c_str();
            break;
        case 'A': {
            size_t equals = value.find('=');
            if (equals == std::string::npos || equals == 0) {
                *error = Formatted(IDS_CMD_BAD_CHOICE, value);
                return false;
            }
            ConverterChoice choice;
            choice.library = value.substr(0, equals).c_str();
            choice.patterns = value.substr(equals + 1).c_str();
            options->choices.push_back(choice);
            break;
        }
        default:
            *error = Formatted(IDS_CMD_UNKNOWN_SWITCH, word);
            return false;
        }
    }
    if (options->help || options->listConverters)
        return true;
    if (folders.size() > 2) {
        *error = Formatted(IDS_CMD_EXTRA_ARGUMENT, folders[2]);
        return false;
    }
    if (folders.size() < 2) {
        error->LoadString(IDS_CMD_MISSING_FOLDERS);
        return false;
    }
    options->source = folders[0].c_str();
    options->dest = folders[1].c_str();
    return true;
}
