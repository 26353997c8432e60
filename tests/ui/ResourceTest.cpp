// The resources inside the built Varno.exe (and VarnoCmd.exe's manifest), read as data.
#include "Texts.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

namespace {

// Every lookup through Resource asks for exactly this language, so a resource compiled only under
// another language counts as missing and comes back empty.
const WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// Each test gets Varno.exe mapped as a data file in SetUp and released in TearDown, so resources
// can be read from the built program without running it.
class VarnoResources : public testing::Test {
protected:
    void SetUp() override {
        path = ProgramFolder() + "..\\bin\\Varno.exe";
        module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        // When this fails, module stays null and TearDown skips FreeLibrary.
        ASSERT_NE(nullptr, module) << path;
    }
    void TearDown() override {
        if (module)
            FreeLibrary(module);
    }
    // The bytes of a resource in Japanese; empty when there is none.
    std::vector<unsigned char> Resource(LPCSTR type, int id) {
        // With no Japanese version of the type and id, FindResourceExA returns null and the caller
        // gets an empty vector, which the tests assert against before parsing.
        HRSRC found = FindResourceExA(module, type, MAKEINTRESOURCEA(id), kJapanese);
        if (!found)
            return {};
        // The bytes are copied into a vector so that they can be parsed apart from the module's
        // mapping.
        auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
        return std::vector<unsigned char>(bytes, bytes + SizeofResource(module, found));
    }

    std::string path;
    HMODULE module = nullptr;
};

// Reads an extended dialog template front to back.
class TemplateReader {
public:
    // Holds a reference to the bytes, so the vector must outlive the reader; reading starts at
    // offset 0 and only moves forward.
    explicit TemplateReader(const std::vector<unsigned char>& bytes) : m_bytes(bytes) {}
    // Reads in host byte order. A read that would pass the end yields a zero value but still
    // advances the offset, so a truncated template gives mismatches instead of reading out of
    // bounds: with 10 bytes at offset 8, Read<DWORD> returns 0 and the offset becomes 12.
    template <class T> T Read() {
        T value{};
        if (m_offset + sizeof value <= m_bytes.size())
            std::memcpy(&value, &m_bytes[m_offset], sizeof value);
        m_offset += sizeof value;
        return value;
    }
    // A text, or "#<n>" for an ordinal.
    std::string TextOrOrdinal() {
        // A 0xFFFF marker means an ordinal follows in the next WORD: the bytes FF FF 80 00 read
        // back as "#128". A lone zero WORD gives "", which is how an absent menu or class is
        // checked.
        if (Peek() == 0xFFFF) {
            Read<WORD>();
            return "#" + std::to_string(Read<WORD>());
        }
        return Text();
    }
    std::string Text() {
        std::wstring text;
        // Stops at the zero terminator; past the end Read returns 0, so the loop also ends there.
        for (WORD c; (c = Read<WORD>()) != 0 && m_offset <= m_bytes.size();)
            text += static_cast<wchar_t>(c);
        // The explicit length is passed so that the UTF-16 text is converted without relying on a
        // terminator.
        return Utf8(text.c_str(), static_cast<int>(text.size()));
    }
    // Rounds the offset up to a multiple of four, e.g. 38 becomes 40 and 40 stays 40, since each
    // control item in a template starts on a DWORD boundary.
    void AlignToDword() { m_offset = (m_offset + 3) & ~size_t(3); }

private:
    WORD Peek() const {
        // Looks at the next little-endian WORD without consuming it; at the end it gives 0, so
        // TextOrOrdinal falls through to Text and returns "".
        return m_offset + 2 <= m_bytes.size() ? m_bytes[m_offset] | m_bytes[m_offset + 1] << 8 : 0;
    }
    const std::vector<unsigned char>& m_bytes;
    size_t m_offset = 0;
};

// Walks the extended template of dialog 102: header, font, then every item in stored order, which
// is the order Tab moves through.
TEST_F(VarnoResources, MainDialogTemplateHoldsItsControlsWithTheirStylesInTabOrder) {
    std::vector<unsigned char> bytes = Resource(MAKEINTRESOURCEA(5), 102); // RT_DIALOG
    ASSERT_FALSE(bytes.empty());
    TemplateReader in(bytes);
    EXPECT_EQ(1, in.Read<WORD>());      // extended template, version 1
    EXPECT_EQ(0xFFFF, in.Read<WORD>()); // its signature
    EXPECT_EQ(0u, in.Read<DWORD>());    // help id
    // The extended style and then the style are compared as whole values, so any added or dropped
    // style bit fails here.
    EXPECT_EQ(0x00040000u, in.Read<DWORD>());
    EXPECT_EQ(0x90CA00C0u, in.Read<DWORD>());
    // The item count is kept and checked against the expected table before any item is read.
    WORD items = in.Read<WORD>();
    // Position and size in dialog units: x, y, width, height.
    EXPECT_EQ(0, in.Read<short>());
    EXPECT_EQ(0, in.Read<short>());
    EXPECT_EQ(305, in.Read<short>());
    EXPECT_EQ(259, in.Read<short>());
    EXPECT_EQ("", in.TextOrOrdinal()); // no menu
    EXPECT_EQ("", in.TextOrOrdinal()); // no class
    EXPECT_EQ("Varno", in.Text());
    EXPECT_EQ(9, in.Read<WORD>()); // points
    EXPECT_EQ(0, in.Read<WORD>()); // weight
    EXPECT_EQ(0, in.Read<BYTE>()); // italic
    EXPECT_EQ(1, in.Read<BYTE>()); // character set
    // Typeface name follows the character set; the reader is now at the end of the header.
    EXPECT_EQ("ＭＳ Ｐゴシック", in.Text());

    // Expected controls in the order they must appear in the template.
    static const struct {
        int id;
        const char* className; // "#128" button, "#130" static, "#133" combo box
        const char* text;
        short x, y, cx, cy;
        DWORD style;
    } controls[] = {
        {1006, "#128", "実行", 248, 19, 50, 14, 0x50010000},
        {1000, "#133", "", 7, 20, 190, 72, 0x50210042},
        {1002, "#133", "", 7, 53, 190, 72, 0x50210042},
        {1001, "#128", "参照...", 200, 19, 38, 14, 0x50010000},
        {1003, "#128", "参照...", 200, 52, 38, 14, 0x50010000},
        {1004, "#128", "Information...", 248, 36, 50, 14, 0x50010000},
        {2, "#128", "終了", 248, 52, 50, 14, 0x50010000},
        {-1, "#130", "変換元フォルダ：", 7, 7, 100, 8, 0x50020000},
        {-1, "#130", "変換先フォルダ：", 7, 40, 100, 8, 0x50020000},
        {1008, "#128", "変換アクション／変換対象ファイル", 7, 114, 291, 92, 0x50000007},
        {1009, "#128", "サブフォルダのファイルも変換する", 10, 75, 116, 10, 0x50010003},
        {1016, "#128", "一致した変換を続けて行う", 10, 87, 116, 10, 0x50010003},
        {1017, "#128", "変換しないファイルもコピーする", 10, 99, 116, 10, 0x50010003},
        {-1, "#130", "変換状況", 7, 211, 28, 8, 0x50020000},
        {1010, "#130", "", 71, 223, 227, 12, 0x50021200},
        {-1, "#130", "変換中ファイル：", 7, 225, 48, 8, 0x50020000},
        {-1, "#130", "変換ファイル数：", 7, 239, 48, 8, 0x50020000},
        {1011, "#130", "0", 71, 237, 74, 12, 0x50021202},
        {1013, "#130", "実行前", 147, 237, 151, 12, 0x50021201},
    };
    // Checked first so that a missing or extra control stops the test instead of reading every
    // later item misaligned.
    ASSERT_EQ(std::size(controls), items);
    for (const auto& c : controls) {
        SCOPED_TRACE(testing::Message() << "control " << c.id << " " << c.text);
        // The previous item ended after its creation-data WORD, which may leave the offset at 2
        // past a DWORD boundary.
        in.AlignToDword();
        EXPECT_EQ(0u, in.Read<DWORD>()); // help id
        EXPECT_EQ(0u, in.Read<DWORD>()); // extended style
        EXPECT_EQ(c.style, in.Read<DWORD>());
        EXPECT_EQ(c.x, in.Read<short>());
        EXPECT_EQ(c.y, in.Read<short>());
        EXPECT_EQ(c.cx, in.Read<short>());
        EXPECT_EQ(c.cy, in.Read<short>());
        // Extended items store the id as a DWORD, so an id of -1 is 0xFFFFFFFF and the cast turns
        // it back into -1.
        EXPECT_EQ(c.id, static_cast<int>(in.Read<DWORD>()));
        EXPECT_EQ(c.className, in.TextOrOrdinal());
        EXPECT_EQ(c.text, in.TextOrOrdinal());
        EXPECT_EQ(0, in.Read<WORD>()); // no creation data
    }
}

// The small dialogs are classic (not extended) templates.
struct ClassicControl {
    int id;
    const char* className; // "#128" button, "#129" edit, "#130" static
    const char* text;      // "#128": the icon resource 128
    short x, y, cx, cy;
    DWORD style;
};

// Classic templates differ from extended ones: style comes before extended style in the header and
// in each item, the font is only a point size and face, and the item id is a 16-bit field.
void ExpectClassicTemplate(const std::vector<unsigned char>& bytes, const char* caption, short cx, short cy,
                           const std::vector<ClassicControl>& controls) {
    ASSERT_FALSE(bytes.empty());
    TemplateReader in(bytes);
    // The reader assumes a point size and typeface follow the caption, so this style value is
    // checked before those fields are read.
    EXPECT_EQ(0x80C800C0u, in.Read<DWORD>()); // style
    EXPECT_EQ(0u, in.Read<DWORD>());          // extended style
    WORD items = in.Read<WORD>();
    EXPECT_EQ(0, in.Read<short>());
    EXPECT_EQ(0, in.Read<short>());
    EXPECT_EQ(cx, in.Read<short>());
    EXPECT_EQ(cy, in.Read<short>());
    EXPECT_EQ("", in.TextOrOrdinal()); // no menu
    EXPECT_EQ("", in.TextOrOrdinal()); // no class
    EXPECT_EQ(caption, in.Text());
    EXPECT_EQ(9, in.Read<WORD>()); // points
    EXPECT_EQ("ＭＳ Ｐゴシック", in.Text());
    ASSERT_EQ(controls.size(), items);
    for (const auto& c : controls) {
        SCOPED_TRACE(testing::Message() << "control " << c.id << " " << c.text);
        in.AlignToDword();
        EXPECT_EQ(c.style, in.Read<DWORD>());
        EXPECT_EQ(0u, in.Read<DWORD>()); // extended style
        EXPECT_EQ(c.x, in.Read<short>());
        EXPECT_EQ(c.y, in.Read<short>());
        EXPECT_EQ(c.cx, in.Read<short>());
        EXPECT_EQ(c.cy, in.Read<short>());
        // The 16-bit id reads 0xFFFF back as -1 through short.
        EXPECT_EQ(c.id, in.Read<short>());
        EXPECT_EQ(c.className, in.TextOrOrdinal());
        EXPECT_EQ(c.text, in.TextOrOrdinal());
        EXPECT_EQ(0, in.Read<WORD>()); // no creation data
    }
}

// Each block checks one classic dialog, with SCOPED_TRACE naming which dialog a failure came from.
TEST_F(VarnoResources, SmallDialogTemplatesHoldTheirControlsInTabOrder) {
    {
        SCOPED_TRACE("information dialog 129");
        ExpectClassicTemplate(Resource(MAKEINTRESOURCEA(5), 129), "Varno情報ダイアログ", 215, 165,
                              {
                                  {1, "#128", "OK", 158, 144, 50, 14, 0x50010001},
                                  {-1, "#130", "変換情報一覧", 7, 7, 42, 8, 0x50020000},
                                  {1005, "#129", "", 7, 18, 201, 120, 0x50B00804},
                              });
    }
    {
        SCOPED_TRACE("report box 130");
        // The report box has an empty caption in its template.
        ExpectClassicTemplate(Resource(MAKEINTRESOURCEA(5), 130), "", 300, 160,
                              {
                                  {1015, "#130", "", 7, 7, 20, 20, 0x50000003},
                                  {1014, "#129", "", 34, 7, 259, 127, 0x50A00804},
                                  {1, "#128", "OK", 243, 139, 50, 14, 0x50010001},
                              });
    }
    {
        SCOPED_TRACE("about box 100");
        ExpectClassicTemplate(
            Resource(MAKEINTRESOURCEA(5), 100), "Varnoのﾊﾞｰｼﾞｮﾝ情報", 250, 45,
            {
                {-1, "#130", "#128", 11, 11, 20, 21, 0x50000003},
                {-1, "#130", "汎用ファイルコンバータ：Varno Version 1.0", 40, 10, 150, 8, 0x50020080},
                {-1, "#130", "Copyright (C) Varno developers", 40, 25, 179, 8, 0x50020000},
                {1, "#128", "OK", 193, 7, 50, 14, 0x50030001},
            });
    }
}

// Checks the string table both as a Japanese resource block and through LoadStringW by id.
TEST_F(VarnoResources, StringTableHoldsTheMenuItemAndTheFolderMessages) {
    static const struct {
        UINT id;
        const char* text;
    } strings[] = {
        {101, "Varno のﾊﾞｰｼﾞｮﾝ情報(&A)..."},         {102, "フォルダ入力エラー"},
        {103, "変換元フォルダが指定されていません"}, {104, "変換先フォルダが指定されていません"},
        {105, "変換元フォルダが見つかりません"},     {106, "変換元と変換先が同一ではいけません"},
        {107, "変換先フォルダを作成できません"},     {110, "変換元がフォルダではありません"},
        {111, "変換先がフォルダではありません"},     {112, "変換結果"},
    };
    // Strings live in blocks of 16; ids 96..111 form block 7.
    ASSERT_FALSE(Resource(MAKEINTRESOURCEA(6), 101 / 16 + 1).empty()) << "no Japanese string block";
    for (const auto& s : strings) {
        wchar_t text[256];
        // The text is cut to 255 characters plus terminator; for an absent id LoadStringW returns
        // 0 and the text compares as empty.
        int length = LoadStringW(module, s.id, text, 256);
        EXPECT_EQ(s.text, Utf8(text, length)) << "string " << s.id;
    }
}

TEST_F(VarnoResources, IconHasA32And16PixelImageOf16Colours) {
    // A group icon is a 6-byte header followed by one 14-byte entry per image, so two images need
    // at least 34 bytes.
    std::vector<unsigned char> group = Resource(MAKEINTRESOURCEA(14), 128); // RT_GROUP_ICON
    ASSERT_GE(group.size(), 6u + 2 * 14);
    // The image count is the little-endian WORD at offset 4 of the header.
    ASSERT_EQ(2, group[4] | group[5] << 8);
    static const int sizes[] = {32, 16};
    for (int i = 0; i < 2; ++i) {
        // Within an entry: width, height and colour count are single bytes at 0 to 2, the bit
        // count is a WORD at 6, and the RT_ICON id is a WORD at 12.
        const unsigned char* entry = &group[6 + 14 * i];
        SCOPED_TRACE(testing::Message() << "image " << i);
        EXPECT_EQ(sizes[i], entry[0]);          // width
        EXPECT_EQ(sizes[i], entry[1]);          // height
        EXPECT_EQ(16, entry[2]);                // colours
        EXPECT_EQ(4, entry[6] | entry[7] << 8); // bits per pixel
        int imageId = entry[12] | entry[13] << 8;
        // An icon image starts with a BITMAPINFOHEADER, which is 40 bytes.
        std::vector<unsigned char> image = Resource(MAKEINTRESOURCEA(3), imageId); // RT_ICON
        ASSERT_GE(image.size(), 40u);
        BITMAPINFOHEADER header;
        std::memcpy(&header, image.data(), sizeof header);
        // Only the width is compared, because biHeight of an icon image counts both the colour and
        // the mask bitmaps.
        EXPECT_EQ(sizes[i], header.biWidth);
        EXPECT_EQ(4, header.biBitCount);
    }
}

TEST_F(VarnoResources, VersionTellsTheProgramsNumbersAndNames) {
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, data.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(MAKELONG(1, 0), fixed->dwFileVersionMS);
    EXPECT_EQ(MAKELONG(1, 0), fixed->dwFileVersionLS);
    EXPECT_EQ(MAKELONG(1, 0), fixed->dwProductVersionMS);
    EXPECT_EQ(0u, fixed->dwProductVersionLS);
    // Masking keeps only the flags the file declares as meaningful.
    EXPECT_EQ(static_cast<DWORD>(VS_FF_PRIVATEBUILD), fixed->dwFileFlags & fixed->dwFileFlagsMask);
    EXPECT_EQ(static_cast<DWORD>(VOS__WINDOWS32), fixed->dwFileOS);
    EXPECT_EQ(static_cast<DWORD>(VFT_APP), fixed->dwFileType);

    static const struct {
        const wchar_t* name;
        const char* text;
    } values[] = {
        {L"FileVersion", "0, 1, 0, 1"},
        {L"ProductVersion", "1.0"},
        {L"ProductName", "汎用ファイルコンバータ Varno"},
        {L"FileDescription", "Varnoｱﾌﾟﾘｹｰｼｮﾝ"},
        {L"InternalName", "Varno"},
        {L"OriginalFilename", "Varno.exe"},
        {L"Comments",
         "汎用のファイルコンバートツールです。ＤＬＬにより変換ロジックを追加することが可能です。"},
        {L"PrivateBuild", "02010601"},
        {L"SpecialBuild", ""},
    };
    std::vector<wchar_t> wide(size);
    // The string values are read from a wide copy of the version data, so Japanese text comes back
    // as UTF-16 through VerQueryValueW.
    ASSERT_TRUE(GetFileVersionInfoW(std::wstring(path.begin(), path.end()).c_str(), 0, size, wide.data()));
    for (const auto& v : values) {
        // 0411 is the same language id as kJapanese, and 04b0 is code page 1200, UTF-16.
        std::wstring key = std::wstring(L"\\StringFileInfo\\041104b0\\") + v.name;
        wchar_t* text = nullptr;
        UINT chars = 0;
        ASSERT_TRUE(VerQueryValueW(wide.data(), key.c_str(), reinterpret_cast<void**>(&text), &chars))
            << Utf8(v.name);
        // SpecialBuild must exist as a key and hold an empty text.
        EXPECT_EQ(v.text, Utf8(text)) << Utf8(v.name);
    }
}

// The value of an attribute in the first element of that name; "" when
// there is none.
std::string Attribute(const std::string& xml, const std::string& element, const std::string& name) {
    std::smatch tag, value;
    if (!std::regex_search(xml, tag, std::regex("<" + element + "\\s[^>]*")))
        return "";
    const std::string text = tag.str();
    // The leading \s keeps a name from matching the tail of a longer attribute name.
    if (!std::regex_search(text, value, std::regex("\\s" + name + "\\s*=\\s*\"([^\"]*)\"")))
        return "";
    return value[1];
}

// Each program asks to run as its invoker, which also keeps Windows from
// redirecting its writes into protected folders, names the build's
// architecture and the systems it was written for, Windows 7 to 11. Wine
// starts a program whatever its manifest holds (even one cut short), so the
// manifest is also handed to the system's parser here.
TEST(ProgramManifest, RequestsTheInvokersRightsForTheBuildsArchitectureOnWindows7To11) {
#if defined(_WIN64)
    const char* architecture = "amd64";
#else
    const char* architecture = "x86";
#endif
    for (const char* program : {"Varno.exe", "VarnoCmd.exe"}) {
        SCOPED_TRACE(program);
        std::string path = ProgramFolder() + "..\\bin\\" + program;
        // The manifest is copied into a string before FreeLibrary, after which the locked resource
        // memory is no longer valid.
        HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, module) << path;
        // Resource id 1 is the manifest the loader applies to an executable.
        HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)); // RT_MANIFEST
        std::string manifest;
        if (found)
            manifest.assign(static_cast<const char*>(LockResource(LoadResource(module, found))),
                            SizeofResource(module, found));
        FreeLibrary(module);
        ASSERT_FALSE(manifest.empty()) << "no manifest resource 1";

        EXPECT_EQ(architecture, Attribute(manifest, "assemblyIdentity", "processorArchitecture"));
        // Windows refuses to start a program whose identity has a version of
        // other than four numbers; Wine lets it pass.
        EXPECT_TRUE(std::regex_match(Attribute(manifest, "assemblyIdentity", "version"),
                                     std::regex("[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+")));
        EXPECT_EQ("asInvoker", Attribute(manifest, "requestedExecutionLevel", "level"));
        EXPECT_EQ("false", Attribute(manifest, "requestedExecutionLevel", "uiAccess"));
        // Matched as exact text, braces and self-closing tag included, so <supportedOS Id="{...}"
        // /> with a space before the slash would not count.
        for (const char* os : {"35138b9a-5d96-4fbd-8e2d-a2440225f93a",  // Windows 7
                               "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",  // Windows 8
                               "1f676c76-80e1-4239-95bb-83d0f6d0da78",  // Windows 8.1
                               "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}) // Windows 10 and 11
            EXPECT_NE(std::string::npos, manifest.find(std::string("<supportedOS Id=\"{") + os + "}\"/>"))
                << os;

        ACTCTXA context = {};
        context.cbSize = sizeof context;
        context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        context.lpSource = path.c_str();
        context.lpResourceName = MAKEINTRESOURCEA(1);
        // CreateActCtxA parses the manifest resource 1 of the file and returns
        // INVALID_HANDLE_VALUE when the system rejects it; the handle is released only when one
        // was made.
        HANDLE activation = CreateActCtxA(&context);
        EXPECT_NE(INVALID_HANDLE_VALUE, activation) << "error " << GetLastError();
        if (activation != INVALID_HANDLE_VALUE)
            ReleaseActCtx(activation);
    }
}

// Varno asks for the common controls of today's look and draws itself at
// the system's resolution; the system's parser reads that setting back.
TEST(ProgramManifest, VarnoAsksForCommonControls6AndTheSystemResolution) {
    std::string path = ProgramFolder() + "..\\bin\\Varno.exe";
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, module) << path;
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24)); // RT_MANIFEST
    std::string manifest;
    if (found)
        manifest.assign(static_cast<const char*>(LockResource(LoadResource(module, found))),
                        SizeofResource(module, found));
    FreeLibrary(module);

    std::smatch dependency;
    // The non-greedy match takes only the first dependentAssembly block, so the attributes read
    // next belong to the dependency and not to the program's own identity.
    ASSERT_TRUE(std::regex_search(manifest, dependency,
                                  std::regex("<dependentAssembly>[\\s\\S]*?</dependentAssembly>")));
    std::string controls = dependency.str();
    EXPECT_EQ("Microsoft.Windows.Common-Controls", Attribute(controls, "assemblyIdentity", "name"));
    EXPECT_EQ("6.0.0.0", Attribute(controls, "assemblyIdentity", "version"));
    EXPECT_EQ("6595b64144ccf1df", Attribute(controls, "assemblyIdentity", "publicKeyToken"));

    ACTCTXA context = {};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = path.c_str();
    context.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE activation = CreateActCtxA(&context);
    // Asserted rather than expected, because the setting queries below need a valid context.
    ASSERT_NE(INVALID_HANDLE_VALUE, activation) << "error " << GetLastError();
    wchar_t value[32] = L"";
    SIZE_T written = 0;
    // dpiAware is asked for with no namespace, dpiAwareness under its own namespace; the same
    // 32-character buffer is reused for both answers.
    EXPECT_TRUE(QueryActCtxSettingsW(0, activation, nullptr, L"dpiAware", value, 32, &written));
    EXPECT_EQ("true", Utf8(value));
    EXPECT_TRUE(QueryActCtxSettingsW(0, activation, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                                     L"dpiAwareness", value, 32, &written));
    EXPECT_EQ("system", Utf8(value));
    ReleaseActCtx(activation);
}

} // namespace
