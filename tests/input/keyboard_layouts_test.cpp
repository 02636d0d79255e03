// The keyboard layout table, the key names with the current layout's glyphs and translation, and
// moving the keyboard bindings to the system's layout by physical key.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/platform/deskhook.h"
#include "engine/platform/extension_interface.h"
#include "src/input/actions/hotkeys.h"
#include "src/input/keyboard/keyboard_layouts.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "tests/core/log/debug_capture.h"
#include "tests/input/input_fixture.h"

namespace skirmada::testing {
namespace {

using namespace engine;
namespace fs = std::filesystem;

// A desktop helper that reports the system layout id it is given.
const YYRunnerInterface* g_runner = nullptr;
std::string g_klid;
int g_asked = 0;
extern "C" void kl_init(const YYRunnerInterface* r, uint64_t) { g_runner = r; }
extern "C" void kl_klid(RValue& result, CInstance*, CInstance*, int, RValue*) {
  ++g_asked;
  g_runner->YYCreateString(&result, g_klid.c_str());
}

// "kbdus" and "kbdxx": xx swaps the physical keys of W and Z (scan codes 11 and 2c), gives the
// semicolon key a glyph, names a key the US layout lacks, and has a vkToSc of its own (ignored).
constexpr const char* kTable = R"({
  "scToVk": {"kbdus": {"11": 87, "2c": 90, "27": 186, "1e": 65, "30": 66},
             "kbdxx": {"11": 90, "2c": 87, "27": 186, "1e": 65, "56": 226, "57": 226}},
  "klidDrivers": {"00000409": "kbdus", "0000abcd": "kbdxx"},
  "vkToGlyphOverrides": {"kbdxx": {"186": "Ö", "226": "<"}},
  "vkToSc": {"kbdus": {"1": "zz"}, "kbdother": {}}
})";

class KeyboardLayouts : public InputTables {
 protected:
  void SetUp() override {
    InputTables::SetUp();
    dir_ = fs::temp_directory_path() / ("skirmada_kbl_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "kblayouts");
    std::ofstream(dir_ / "kblayouts/kblayouts.json") << kTable;
    file_set_included_area(dir_.string());
    KEYBOARD_LAYOUT_CURRENT = "kbdus";
    KEY_DISPLAYS = struct_create();
    // The mouse buttons' names, as the languages' start-up registers them.
    loctext_setup("left_mouse", "Left Mouse");
    loctext_setup("right_mouse", "Right Mouse");
    init_keyboard_layouts();
    g_klid = "";
    g_asked = 0;
    engine::detail::deskhook_bind([](const char* name) -> void* {
      const std::string n = name;
      if (n == "YYExtensionInitialise") return reinterpret_cast<void*>(&kl_init);
      if (n == "deskhook_get_current_keyboard_klid") return reinterpret_cast<void*>(&kl_klid);
      return nullptr;
    });
    input_group_create("g", "g");
  }
  void TearDown() override {
    engine::detail::deskhook_unbind();
    file_set_included_area("");
    fs::remove_all(dir_);
    KEYBOARD_LAYOUT_CURRENT = "kbdus";
    InputTables::TearDown();
  }
  static std::string display(double code) { return string(get_key_display(code)); }
  static InputHandler& rec(const char* id) { return *detail::input_record_quiet(id); }
  fs::path dir_;
};

TEST_F(KeyboardLayouts, KeyNamesWithTheCurrentLayoutsGlyphs) {
  EXPECT_EQ(struct_names_count(KEY_DISPLAYS), 102);
  const std::pair<double, const char*> names[] = {
      {65, "A"},   {90, "Z"},   {48, "0"},   {112, "F1"},        {123, "F12"},       {96, "N0"},
      {105, "N9"}, {220, "\\"}, {8, "Bk"},   {32, "--"},         {13, "--"},         {37, "--"},
      {186, ";"},  {226, "--"}, {107, "N+"}, {-3, "Left Mouse"}, {-2, "Right Mouse"}};
  for (const auto& [code, name] : names) EXPECT_EQ(display(code), name) << code;
  KEYBOARD_LAYOUT_CURRENT = "kbdxx";
  EXPECT_EQ(display(186), "Ö");
  EXPECT_EQ(display(226), "<");  // a key the names lack
  KEYBOARD_LAYOUT_CURRENT = "kbdus";
  EXPECT_EQ(display(186), ";");

  // A language without the mouse key shows the bare key; with the flag off, the English text.
  LOCTEXT->current_language = 3;
  EXPECT_EQ(display(-3), "left_mouse");
  EXPECT_EQ(display(27), "Esc");
  LOCTEXT->current_language = 0;
  EXPECT_EQ(get_key_display_font(65), FONT_HEADER);

  // vkToSc is the inverse of scToVk alone: the file's own entries are gone, and of two scan
  // codes giving one code the last visited stays.
  const Value inverse = struct_get(KEYBOARD_LAYOUTS, "vkToSc");
  EXPECT_EQ(struct_names_count(inverse), 2);
  EXPECT_FALSE(struct_exists(struct_get(inverse, "kbdus"), "1"));
  EXPECT_EQ(struct_get(struct_get(inverse, "kbdxx"), "226"), Value("57"));
  EXPECT_EQ(_keyboard_vk_get_scancode(87, "kbdus"), Value("11"));
  EXPECT_TRUE(_keyboard_scancode_get_vk("99", "kbdus").is_undefined());
}

TEST_F(KeyboardLayouts, AMissingOrDamagedFileKeepsTheKeyNamesAndNamesNoLayout) {
  for (const char* text : {"", "{\"scToVk\": {", "[1, 2]"}) {
    SCOPED_TRACE(text);
    std::ofstream(dir_ / "kblayouts/kblayouts.json") << text;
    if (!*text) fs::remove(dir_ / "kblayouts/kblayouts.json");
    init_keyboard_layouts();
    EXPECT_TRUE(struct_names_count(KEYBOARD_LAYOUTS) == 0);
    EXPECT_EQ(display(65), "A");
    EXPECT_TRUE(keyboard_klid_to_layout("00000409").is_undefined());
    g_klid = "00000409";
    keyboard_layout_refresh();
    EXPECT_EQ(KEYBOARD_LAYOUT_CURRENT, Value("kbdus"));
  }
  // Either conversion needs a table.
  EXPECT_EQ(failure_of([] { _keyboard_vk_get_scancode(65, "kbdus"); }), "Error: Assertion failed.");
  EXPECT_EQ(failure_of([] { _keyboard_scancode_get_vk("30", "kbdus"); }),
            "Error: Assertion failed.");
}

TEST_F(KeyboardLayouts, BindingsFollowTheSystemLayoutByPhysicalKey) {
  input_create("up", "up", "g", 'W');
  input_create("none", "none", "g", 'N');
  rec("none").keyboard = -1;
  input_create("left", "left", "g", 'A');
  input_create("back", "back", "g", 'B');  // B's scan code has no key in kbdxx
  input_create("down", "down", "g", 'Z');

  DebugCapture capture;
  g_klid = "0000ABCD";  // upper case finds the same entry
  keyboard_layout_refresh();
  EXPECT_EQ(g_asked, 1);
  EXPECT_EQ(KEYBOARD_LAYOUT_CURRENT, Value("kbdxx"));
  EXPECT_EQ(rec("up").keyboard, Value('Z'));
  EXPECT_EQ(rec("down").keyboard, Value('W'));
  EXPECT_EQ(rec("none").keyboard, Value(-1));
  EXPECT_EQ(rec("left").keyboard, Value('A'));
  EXPECT_EQ(rec("back").keyboard, Value('B'));
  const auto logged = [&capture](const std::string& text) {
    for (const std::string& l : capture.lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(logged("Changing keyboard layout from kbdus to kbdxx"));
  EXPECT_TRUE(logged("Changing input up from 87 to 90"));
  EXPECT_TRUE(logged("Changing input back from 66 to undefined"));
  EXPECT_FALSE(logged("Changing input left"));
  EXPECT_TRUE(logged("Checking for input conflicts after changing keyboard layout..."));
  EXPECT_TRUE(logged("Found 0 overlapping inputs."));
  // In order: the layout, each binding that changes in registration order, then the check.
  std::vector<std::string> ordered;
  for (const std::string& line : capture.lines) {
    const std::string m = skirmada::testing::echo_message(line);
    if (m.starts_with("Changing") || m.starts_with("Checking") || m.starts_with("Found")) {
      ordered.push_back(m);
    }
  }
  EXPECT_EQ(ordered,
            (std::vector<std::string>{
                "Changing keyboard layout from kbdus to kbdxx ", "Changing input up from 87 to 90 ",
                "Changing input back from 66 to undefined ", "Changing input down from 90 to 87 ",
                "Checking for input conflicts after changing keyboard layout... ",
                "Found 0 overlapping inputs. "}));

  // The same layout again changes and logs nothing; an unknown id leaves everything.
  capture.lines.clear();
  keyboard_layout_refresh();
  g_klid = "00000000";
  keyboard_layout_refresh();
  EXPECT_TRUE(capture.lines.empty());

  // Back to the US layout: the keys that exist in both come back.
  keyboard_layout_set("kbdus");
  EXPECT_EQ(rec("up").keyboard, Value('W'));
  EXPECT_EQ(rec("down").keyboard, Value('Z'));
  EXPECT_EQ(rec("back").keyboard, Value('B'));

  // The defaults land on the same physical keys under the system's layout; the saved record
  // then names that layout and holds the keys that moved.
  g_klid = "0000abcd";
  set_hotkeys_to_default();
  EXPECT_EQ(rec("up").keyboard, Value('Z'));
  const Value saved = hotkeys_to_save_struct();
  EXPECT_EQ(struct_get(saved, "_keyboard_layout"), Value("kbdxx"));
  EXPECT_EQ(struct_get(struct_get(saved, "up"), "keyboard"), Value('Z'));
  EXPECT_FALSE(struct_exists(saved, "left"));

  // Bindings saved under another layout than the system's: the saved ones and the defaults alike
  // end on their own physical keys, each moved once. The record's "down" is W in the US layout,
  // the key the system's layout calls Z.
  const Value us_record = struct_create({{"_keyboard_layout", "kbdus"}});
  struct_set(us_record, "down", struct_create({{"keyboard", 'W'}}));
  hotkeys_load(us_record);
  EXPECT_EQ(KEYBOARD_LAYOUT_CURRENT, Value("kbdxx"));
  EXPECT_EQ(rec("up").keyboard, Value('Z'));
  EXPECT_EQ(rec("down").keyboard, Value('Z'));
  EXPECT_EQ(rec("left").keyboard, Value('A'));
  // Saved under the system's own layout: nothing moves.
  const Value own_record = struct_create({{"_keyboard_layout", "kbdxx"}});
  struct_set(own_record, "down", struct_create({{"keyboard", 'A'}}));
  hotkeys_load(own_record);
  EXPECT_EQ(rec("up").keyboard, Value('Z'));
  EXPECT_EQ(rec("down").keyboard, Value('A'));
  // Saved on the US system, loaded there again.
  g_klid = "00000409";
  hotkeys_load(us_record);
  EXPECT_EQ(KEYBOARD_LAYOUT_CURRENT, Value("kbdus"));
  EXPECT_EQ(rec("up").keyboard, Value('W'));
  EXPECT_EQ(rec("down").keyboard, Value('W'));
  g_klid = "0000abcd";

  // Away from a desktop or Android system the helper is never asked.
  g_asked = 0;
  platform_set_os_type(21);
  keyboard_layout_refresh();
  EXPECT_EQ(g_asked, 0);
}

}  // namespace
}  // namespace skirmada::testing
