// The console program's command line: splitting it into words, and what
// the words ask for.
#include "CommandLine.h"
#include "Mbcs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

TEST(CommandLineTest, SplitsWordsAsTheRuntimeDoesButKeepsDoubleByteCharactersWhole) {
    struct Case {
        const char* line;
        Words words;
    } cases[] = {
        {"prog a  b\tc", {"prog", "a", "b", "c"}},
        {"prog \"a b\" c", {"prog", "a b", "c"}},
        {"prog \"\" x", {"prog", "", "x"}},
        {"prog a\\b\\\\c", {"prog", "a\\b\\\\c"}},
        {"prog \"C:\\dir\\\\\" x", {"prog", "C:\\dir\\", "x"}},
        {"prog a\\\"b", {"prog", "a\"b"}},
        // A quoted folder that ends in a backslash stays one.
        {"prog \"C:\\my dir\\\" \"D:\\out\\\"", {"prog", "C:\\my dir\\", "D:\\out\\"}},
        {"prog \"a\\\"b\"", {"prog", "a\"b"}},
        {"prog \"say \"\"hi\"\"\"", {"prog", "say \"hi\""}},
        {"prog pre\"quoted part\"post", {"prog", "prequoted partpost"}},
        // "表" is 0x95 0x5C: its second byte is no backslash, so the quote
        // after it ends the quoted text.
        {"prog \"C:\\\x95\\\" x", {"prog", "C:\\\x95\\", "x"}},
        {"prog \x95\\\"a b\"", {"prog", "\x95\\a b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.words, SplitCommandLine(c.line, Mbcs::IsLeadByte)) << c.line;
}

TEST(CommandLineTest, ReadsSwitchesInEitherFormAndTheirValues) {
    ConsoleOptions options;
    CString error;
    ASSERT_TRUE(ParseCommandLine(
        {"src", "-s", "/a", "Q.dll=*.c;*.h", "/A:full=*.txt", "/n", "-P:plugins", "dst"}, &options, &error))
        << static_cast<const char*>(error);
    EXPECT_STREQ("src", options.source);
    EXPECT_STREQ("dst", options.dest);
    EXPECT_TRUE(options.includeSubfolders);
    EXPECT_TRUE(options.dryRun);
    EXPECT_FALSE(options.listConverters);
    EXPECT_STREQ("plugins", options.pluginFolder);
    ASSERT_EQ(2u, options.choices.size());
    EXPECT_STREQ("Q.dll", options.choices[0].library);
    EXPECT_STREQ("*.c;*.h", options.choices[0].patterns);
    EXPECT_STREQ("full", options.choices[1].library);
    EXPECT_STREQ("*.txt", options.choices[1].patterns);

    ConsoleOptions list;
    EXPECT_TRUE(ParseCommandLine({"/L"}, &list, &error));
    EXPECT_TRUE(list.listConverters);
    ConsoleOptions help;
    EXPECT_TRUE(ParseCommandLine({"a", "-?"}, &help, &error));
    EXPECT_TRUE(help.help);
}

TEST(CommandLineTest, RefusesWhatItCannotRead) {
    const Words invalid[] = {
        {},                           // no folders
        {"src"},                      // one folder
        {"a", "b", "c"},              // one too many
        {"a", "b", "/X"},             // unknown switch
        {"a", "b", "/SX"},            // a letter with more after it
        {"a", "b", "/A"},             // a value missing
        {"a", "b", "/A", "full.dll"}, // no patterns
        {"a", "b", "/A", "=*.c"},     // no library
        {"a", "b", "/P"},             // a value missing
    };
    for (const Words& words : invalid) {
        ConsoleOptions options;
        CString error;
        EXPECT_FALSE(ParseCommandLine(words, &options, &error)) << testing::PrintToString(words);
        EXPECT_FALSE(error.IsEmpty()) << testing::PrintToString(words);
    }
}

} // namespace
