/*
 * Keeps keyboard bindings on the same physical keys when the system layout changes, and turns key
 * codes into labels. init_keyboard_layouts loads the table and derives its inverse, which the
 * conversions need. A refresh then maps the system's layout id to a layout name and hands it to
 * keyboard_layout_set, which takes each binding from code to scan code in the old layout and back
 * to a code in the new one. Labels come from KEY_DISPLAYS with overrides from the current layout,
 * so they follow a switch without being rebuilt.
 */
#include "src/input/keyboard/keyboard_layouts.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/io/file.h"
#include "engine/platform/deskhook.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/data/json_helpers.h"
#include "src/core/data/struct_fields.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/input/actions/input_conflicts.h"
#include "src/input/actions/input_handler.h"
#include "src/platform/platform_checks.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

namespace {

// A code as a member name: its decimal text without a fraction.
std::string code_name(const Value& code) {
  if (!code.is_numeric()) return string(code);
  // Beyond any key code (or no number at all) the value names no key; its text names none either.
  const double rounded = std::floor(real(code) + 0.5);
  // Written as a negated comparison so that NaN takes this branch too; the cast below is undefined
  // for NaN and for values out of range.
  if (!(std::fabs(rounded) < 1e15)) return string(code);
  return std::to_string(static_cast<long long>(rounded));
}

struct KeyName {
  int code;
  std::string_view display;
};
// The key names beside the letters, digits, function keys and keypad digits, in load order.
constexpr KeyName kOtherNames[] = {
    {-3, "left_mouse"}, {-2, "right_mouse"}, {189, "-"},    {187, "="},    {219, "["},
    {221, "]"},         {186, ";"},          {222, "'"},    {188, ","},    {190, "."},
    {220, "\\"},        {191, "/"},          {164, "LAlt"}, {162, "LCtl"}, {165, "RAlt"},
    {163, "RCtl"},      {192, "~"},          {20, "Cap"},   {144, "Num"},  {176, "Nx"},
    {177, "Pr"},        {19, "Pause"},       {145, "Scr"},  {175, "VUp"},  {174, "VDn"},
    {179, "Pl"},        {178, "St"},         {173, "Mt"},   {91, "Win"},   {93, "Menu"},
    {17, "Ctl"},        {46, "Del"},         {45, "Ins"},   {36, "Hm"},    {35, "End"},
    {34, "PgDn"},       {33, "PgUp"},        {27, "Esc"},   {8, "Bk"},     {110, "N."},
    {111, "N/"},        {106, "N*"},         {109, "N-"},   {107, "N+"},
};

void key_display_add(int code, const std::string& display) {
  const std::string name = std::to_string(code);
  if (!struct_exists(KEY_DISPLAYS, name)) struct_set(KEY_DISPLAYS, name, Value(display));
}

void add_key_names() {
  if (!KEY_DISPLAYS.is_struct_value()) KEY_DISPLAYS = struct_create();
  for (int c = 65; c <= 90; ++c) key_display_add(c, std::string(1, static_cast<char>(c)));
  for (int c = 48; c <= 57; ++c) key_display_add(c, std::string(1, static_cast<char>(c)));
  // Codes 112 to 123 become F1 to F12, and 96 to 105 below become N0 to N9.
  for (int i = 0; i < 12; ++i) key_display_add(112 + i, "F" + std::to_string(i + 1));
  for (int i = 0; i < 10; ++i) key_display_add(96 + i, "N" + std::to_string(i));
  for (const KeyName& k : kOtherNames) key_display_add(k.code, std::string(k.display));
}

// The inverse of every layout's `scToVk`; of several scan codes giving one code, the last stays.
void rebuild_vk_to_sc() {
  const Value vk_to_sc = struct_create();
  // Stored before it is filled, so a table without scToVk still ends up with an empty vkToSc.
  struct_set(KEYBOARD_LAYOUTS, "vkToSc", vk_to_sc);
  const Value sc_to_vk = struct_get(KEYBOARD_LAYOUTS, "scToVk");
  if (!sc_to_vk.is_struct_value()) return;
  for (const std::string& layout : struct_get_names_list(sc_to_vk)) {
    const Value inverse = struct_create();
    struct_set(vk_to_sc, layout, inverse);
    const Value table = struct_get(sc_to_vk, layout);
    if (!table.is_struct_value()) continue;
    for (const std::string& scancode : struct_get_names_list(table)) {
      const Value vk = struct_get(table, scancode);
      // If scan-code key "a" maps to 186, the inverse gets "186" with the value "a"; entries that
      // are not numbers are left out.
      if (vk.is_numeric()) struct_set(inverse, code_name(vk), Value(scancode));
    }
  }
}

// Gives the sub-table of one layout, or undefined when the member, the layout name or the entry is
// missing, so callers need a single check.
Value layout_member(const char* member, const Value& layout) {
  const Value tables = struct_get(KEYBOARD_LAYOUTS, member);
  if (!tables.is_struct_value() || !layout.is_string()) return undefined;
  const Value table = struct_get(tables, string(layout));
  return table.is_struct_value() ? table : Value();
}

}  // namespace

void init_keyboard_layouts() {
  const std::string path = included_file_get_path("kblayouts/kblayouts.json");
  KEYBOARD_LAYOUTS = struct_create();
  if (file_exists(path) && (on_desktop(false) || on_android(false))) {
    const double buffer = buffer_load(path);
    const std::string text = buffer >= 0 ? buffer_to_text(buffer) : std::string();
    // A negative handle means the load failed and there is nothing to free. The text has been
    // taken out before the buffer goes.
    if (buffer >= 0) buffer_delete(buffer);
    // A file that does not parse (or is no object) keeps the table empty: key names still work
    // and no layout is ever named.
    const Value parsed = json_parse_safe(text);
    if (parsed.is_struct_value() && !struct_is_empty(parsed)) {
      KEYBOARD_LAYOUTS = parsed;
      rebuild_vk_to_sc();
    }
  }
  add_key_names();
}

void _key_display_set(const Value& key, const Value& display, const Value& font) {
  if (!KEY_DISPLAYS.is_struct_value()) KEY_DISPLAYS = struct_create();
  struct_set(KEY_DISPLAYS, code_name(key), display);
  if (!font.is_undefined()) {
    if (!KEY_DISPLAY_FONTS.is_struct_value()) KEY_DISPLAY_FONTS = struct_create();
    // Fonts are filed under the display text, not the key, so two keys with the same text share
    // one font.
    struct_set(KEY_DISPLAY_FONTS, string(display), font);
  }
}

Value get_key_display(const Value& key, const Value& language) {
  const std::string name = code_name(key);
  Value display = struct_get(KEY_DISPLAYS, name);
  const Value overrides = layout_member("vkToGlyphOverrides", KEYBOARD_LAYOUT_CURRENT);
  // An override wins over the stored name, and also serves a code that has no entry in
  // KEY_DISPLAYS.
  if (overrides.is_struct_value() && struct_exists(overrides, name)) {
    display = struct_get(overrides, name);
  }
  if (display.is_undefined()) return "--";
  if (!display.is_string() && sprite_exists(display)) return display;
  const std::string text = string(display);
  if (loctext_is_translated(text)) {
    const bool current = language.is_undefined() || static_cast<bool>(language);
    return loctext(text, current ? LOCTEXT->current_language : Value(0));
  }
  return display;
}

Value get_key_display_font(const Value& key) {
  const Value display = get_key_display(key);
  // A sprite display has no text to look up and falls through to FONT_HEADER.
  if (KEY_DISPLAY_FONTS.is_struct_value() && display.is_string()) {
    const Value font = struct_get(KEY_DISPLAY_FONTS, string(display));
    if (!font.is_undefined()) return font;
  }
  return FONT_HEADER;
}

Value keyboard_klid_to_layout(const Value& klid) {
  const Value drivers = struct_get(KEYBOARD_LAYOUTS, "klidDrivers");
  if (!drivers.is_struct_value() || !klid.is_string()) return undefined;
  const Value layout = struct_get(drivers, string_lower(string(klid)));
  return layout;
}

void keyboard_layout_refresh() {
  if (!on_desktop(false) && !on_android(false)) return;
  // The helper answers "" where it cannot tell; no layout has that id.
  const std::string klid = deskhook_get_current_keyboard_klid();
  // An unknown id becomes undefined, which keyboard_layout_set ignores. With an empty table every
  // id is unknown, so the asserting conversions are not reached from here.
  keyboard_layout_set(keyboard_klid_to_layout(Value(klid)));
}

void keyboard_layout_set(const Value& layout) {
  if (layout.is_undefined() || layout == KEYBOARD_LAYOUT_CURRENT) return;
  echo("Changing keyboard layout from", KEYBOARD_LAYOUT_CURRENT, "to", layout);
  // Kept because the loop needs both layouts: the old one to read the codes, the new one to write
  // them.
  const Value old_layout = KEYBOARD_LAYOUT_CURRENT;
  KEYBOARD_LAYOUT_CURRENT = layout;
  const Value order = INPUT_ORDER;
  const double n = array_length(order);
  for (double i = 0; i < n; ++i) {
    const Value id = order.at(i);
    InputHandler* input = detail::input_record_quiet(id);
    if (!input || input->keyboard == Value(-1)) continue;
    const Value key = input->keyboard;
    const Value scancode = _keyboard_vk_get_scancode(key, old_layout);
    // If 186 sits on scan-code key "a" in the old layout and "a" gives 192 in the new one, the
    // binding moves from 186 to 192.
    const Value converted = _keyboard_scancode_get_vk(scancode, KEYBOARD_LAYOUT_CURRENT);
    if (converted.is_undefined() || key != converted) {
      echo("Changing input", input_get_name(id), "from", key, "to", converted);
    }
    // A key without a counterpart in the new layout keeps its old code, though the log line above
    // shows undefined.
    if (!converted.is_undefined()) input->keyboard = converted;
  }
  echo("Checking for input conflicts after changing keyboard layout...");
  // Checked only after the loop, as bindings can collide for a moment: where two layouts swap 89
  // and 90, moving the first leaves both on 90 until the second is moved.
  input_check_conflicts();
}

Value _keyboard_vk_get_scancode(const Value& vk, const Value& layout) {
  assert(!struct_is_empty(KEYBOARD_LAYOUTS));
  const Value table = layout_member("vkToSc", layout);
  if (!table.is_struct_value()) return undefined;
  const Value scancode = struct_get(table, code_name(vk));
  return scancode;
}

Value _keyboard_scancode_get_vk(const Value& scancode, const Value& layout) {
  assert(!struct_is_empty(KEYBOARD_LAYOUTS));
  const Value table = layout_member("scToVk", layout);
  // An undefined scan code from _keyboard_vk_get_scancode ends here as undefined, so the two calls
  // can be chained without a check between them.
  if (!table.is_struct_value() || !scancode.is_string()) return undefined;
  const Value vk = struct_get(table, string(scancode));
  return vk;
}

}  // namespace skirmada
