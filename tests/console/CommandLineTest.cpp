// The console program's command line: splitting it into words, and what
// the words ask for.
#include "CommandLine.h"
#include "WideText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::wstring>;

TEST(CommandLineTest, SplitsWordsAsTheRuntimeDoesAndKeepsEveryNameExactly) {
    struct Case {
        const wchar_t* line;
        Words words;
    } cases[] = {
        {L"prog a  b\tc", {L"prog", L"a", L"b", L"c"}},
        {L"prog \"a b\" c", {L"prog", L"a b", L"c"}},
        {L"prog \"\" x", {L"prog", L"", L"x"}},
        {L"prog a\\b\\\\c", {L"prog", L"a\\b\\\\c"}},
        {L"prog \"C:\\dir\\\\\" x", {L"prog", L"C:\\dir\\", L"x"}},
        {L"prog a\\\"b", {L"prog", L"a\"b"}},
        // A quoted folder that ends in a backslash stays one.
        {L"prog \"C:\\my dir\\\" \"D:\\out\\\"", {L"prog", L"C:\\my dir\\", L"D:\\out\\"}},
        {L"prog \"a\\\"b\"", {L"prog", L"a\"b"}},
        {L"prog \"say \"\"hi\"\"\"", {L"prog", L"say \"hi\""}},
        {L"prog pre\"quoted part\"post", {L"prog", L"prequoted partpost"}},
        // Names the code page cannot hold come through as they are: the yen
        // sign is no backslash, and 表's code page form ends in 0x5C.
        {L"prog \"C:\\\u8868\" ..\u00a5x caf\u00e9 \U0001F600",
         {L"prog", L"C:\\\u8868", L"..\u00a5x", L"caf\u00e9", L"\U0001F600"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.words, SplitCommandLine(c.line)) << Utf8FromWide(c.line);
}

TEST(CommandLineTest, ReadsSwitchesInEitherFormAndTheirValues) {
    ConsoleOptions options;
    std::wstring error;
    ASSERT_TRUE(ParseCommandLine(
        {L"src", L"-s", L"/a", L"Q.dll=*.c;*.h", L"/A:full=*.txt", L"/n", L"-P:plugins", L"dst"}, &options,
        &error))
        << Utf8FromWide(error);
    EXPECT_EQ(L"src", options.source);
    EXPECT_EQ(L"dst", options.dest);
    EXPECT_TRUE(options.includeSubfolders);
    EXPECT_TRUE(options.dryRun);
    EXPECT_FALSE(options.listConverters);
    EXPECT_EQ(L"plugins", options.pluginFolder);
    ASSERT_EQ(2u, options.choices.size());
    EXPECT_EQ(L"Q.dll", options.choices[0].library);
    EXPECT_EQ(L"*.c;*.h", options.choices[0].patterns);
    EXPECT_EQ(L"full", options.choices[1].library);
    EXPECT_EQ(L"*.txt", options.choices[1].patterns);

    ConsoleOptions list;
    EXPECT_TRUE(ParseCommandLine({L"/L", L"/P", L"plugins"}, &list, &error));
    EXPECT_TRUE(list.listConverters);
    ConsoleOptions afterHyphens;
    EXPECT_TRUE(ParseCommandLine({L"/A", L"q=*.c", L"--", L"-src", L"/dst"}, &afterHyphens, &error))
        << Utf8FromWide(error);
    EXPECT_EQ(L"-src", afterHyphens.source);
    EXPECT_EQ(L"/dst", afterHyphens.dest);
    ConsoleOptions help;
    EXPECT_TRUE(ParseCommandLine({L"a", L"-?"}, &help, &error));
    EXPECT_TRUE(help.help);
}

TEST(CommandLineTest, RefusesWhatItCannotRead) {
    const Words invalid[] = {
        {},                                          // no folders
        {L"src"},                                    // one folder
        {L"a", L"b", L"c"},                          // one too many
        {L"a", L"b", L"/X"},                         // unknown switch
        {L"a", L"b", L"/SX"},                        // a letter with more after it
        {L"a", L"b", L"/A"},                         // a value missing
        {L"a", L"b", L"/A", L"full.dll"},            // no patterns
        {L"a", L"b", L"/A", L"=*.c"},                // no library
        {L"a", L"b", L"/P"},                         // a value missing
        {L"a", L"b"},                                // no converter
        {L"/L", L"a"},                               // a folder beside /L
        {L"/L", L"/N"},                              // a switch beside /L
        {L"/A", L"q=*.c", L"--", L"a", L"/S", L"b"}, // after "--", /S is a third folder
    };
    for (const Words& words : invalid) {
        ConsoleOptions options;
        std::wstring error;
        EXPECT_FALSE(ParseCommandLine(words, &options, &error)) << words.size() << " words";
        EXPECT_FALSE(error.empty()) << words.size() << " words";
    }
}

} // namespace
