// Varno at 100, 125, 150 and 200 % scaling: every text fits its control,
// no two controls overlap or reach out of their parent, and the action
// rows stand where the layout for 96 dots per inch puts them, scaled. Runs
// in a Wine prefix of its own (in-own-prefix.sh), whose resolution it sets
// before each start of Varno; Wine reads it when a program starts.
#include "ProbeLog.h"

#include <ostream>

// Found by argument lookup, as RECT is a global type.
static std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// The resolution of the programs started from now on, 96 again when the
// object goes.
class ResolutionSetting {
public:
    explicit ResolutionSetting(DWORD dpi) { Set(dpi); }
    ~ResolutionSetting() { Set(96); }
    ResolutionSetting(const ResolutionSetting&) = delete;
    ResolutionSetting& operator=(const ResolutionSetting&) = delete;

private:
    static void Set(DWORD dpi) {
        HKEY desktop;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                                                 KEY_SET_VALUE, nullptr, &desktop, nullptr));
        EXPECT_EQ(ERROR_SUCCESS, RegSetValueExW(desktop, L"LogPixels", 0, REG_DWORD,
                                                reinterpret_cast<const BYTE*>(&dpi), sizeof dpi));
        RegCloseKey(desktop);
    }
};

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

const ControlLook* Find(const WindowLook& look, int id) {
    for (const ControlLook& control : look.controls)
        if (control.id == id)
            return &control;
    return nullptr;
}

// The texts fit, the shown controls keep apart from their siblings and
// within their parent (the dialog's client area, or the group's frame).
void ExpectWellLaidOut(const WindowLook& look, const RECT& dialogClient) {
    SCOPED_TRACE("dialog " + look.caption);
    for (size_t i = 0; i < look.controls.size(); ++i) {
        const ControlLook& a = look.controls[i];
        if (!a.visible)
            continue;
        if (!a.text.empty()) {
            EXPECT_LE(a.need, a.room) << a.kind << " " << a.id << " \"" << a.text << "\" is cut off";
        }
        const ControlLook* parent = a.parent ? Find(look, a.parent) : nullptr;
        RECT outer = parent ? parent->rect : dialogClient;
        EXPECT_TRUE(Inside(a.rect, outer))
            << a.kind << " " << a.id << " \"" << a.text << "\" " << a.rect << " reaches out of " << outer;
        for (size_t j = i + 1; j < look.controls.size(); ++j) {
            const ControlLook& b = look.controls[j];
            RECT common;
            if (b.visible && b.parent == a.parent && IntersectRect(&common, &a.rect, &b.rect)) {
                ADD_FAILURE() << a.kind << " " << a.id << " \"" << a.text << "\" " << a.rect << " overlaps "
                              << b.kind << " " << b.id << " \"" << b.text << "\" " << b.rect;
            }
        }
    }
}

RECT ClientOf(const std::string& line) {
    RECT client = {};
    std::sscanf(Field(line, "client").c_str(), "%ld,%ld", &client.right, &client.bottom);
    return client;
}

class WindowAtScalingTest : public WindowTest {};

TEST_F(WindowAtScalingTest, TextsFitAndControlsKeepApartAndRowsScaleAtEachResolution) {
    std::string plugins = ProbedPluginFolder(folder);
    for (int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        ResolutionSetting resolution(dpi);
        log.Clear();
        VarnoProcess varno(plugins);
        ASSERT_NE(nullptr, varno.Main());

        std::string process = WaitForEvent("process");
        EXPECT_EQ(dpi, IntField(process, "dpi")) << process;
        EXPECT_EQ("1", Field(process, "aware")) << "drawn as a stretched bitmap: " << process;
        EXPECT_EQ("1", Field(process, "comctl6")) << "not the common controls of today's look: " << process;

        ASSERT_TRUE(WaitUntil([&] { return ReadLooks(log).size() == 1; }));
        LookAtDialog(varno, log, varno.Main(), WM_SYSCOMMAND, 0x0010);      // the about box
        LookAtDialog(varno, log, varno.Item(IDC_INFO_BUTTON), BM_CLICK, 0); // the information dialog
        PostMessageA(varno.Main(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(varno.WaitForExit());

        std::vector<std::string> windows = log.Events("window");
        std::vector<WindowLook> looks = ReadLooks(log);
        ASSERT_EQ(3u, looks.size());
        for (size_t i = 0; i < looks.size(); ++i)
            ExpectWellLaidOut(looks[i], ClientOf(windows[i]));

        // Three rows, each at its 96-dpi place scaled: x 10, 305 and 455,
        // y 18 + 20 * row, a check box 20 high.
        const WindowLook& main = looks[0];
        const ControlLook* group = Find(main, IDC_ACTION_GROUP);
        ASSERT_NE(nullptr, group);
        auto scaled = [&](int length) { return MulDiv(length, dpi, 96); };
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(testing::Message() << "row " << row);
            const ControlLook* check = Find(main, 3000 + row);
            const ControlLook* combo = Find(main, 3200 + row);
            ASSERT_TRUE(check && combo);
            int top = scaled(18) + scaled(20) * row;
            RECT checkRect = check->rect;
            OffsetRect(&checkRect, -group->rect.left, -group->rect.top);
            EXPECT_EQ(scaled(10), checkRect.left);
            EXPECT_EQ(top, checkRect.top);
            EXPECT_EQ(scaled(305), checkRect.right);
            EXPECT_EQ(top + scaled(20), checkRect.bottom);
            RECT comboRect = combo->rect;
            OffsetRect(&comboRect, -group->rect.left, -group->rect.top);
            EXPECT_EQ(scaled(305), comboRect.left);
            EXPECT_EQ(top, comboRect.top);
            EXPECT_EQ(scaled(455), comboRect.right);
        }
    }
}

} // namespace
