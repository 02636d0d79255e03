/*
 * Builds the address entry screen and carries the typed address to the sign-in menu objects. The
 * text box keeps the address in its frame's properties: its renderer reads and writes it there,
 * and the submit action finds the box by id and takes it from the same place. The panel reacts to
 * the on-screen keyboard in three separate ways: a step function moves it, its renderer shades the
 * screen behind it, and a callback switches the help links.
 */
#include "src/online/tandry_login_email_ui.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/keyboard.h"
#include "engine/world/instance.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/resolution.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_tl.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_virtual_keyboard.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 2203876;
constexpr double kWhite = 16777215;
// The text box, the submit action and the focus call meet only through this id, so it has to stay
// the same for all three.
constexpr const char* kTextbox = "tandry_email_login_textbox";
constexpr const char* kChinaMailNotice =
    "\xE5\xA6\x82\xE6\x9E\x9C\xE6\x82\xA8\xE5\x9C\xA8\xE4\xB8\xAD\xE5\x9B\xBD\xE5\xA4\xA7\xE9\x99"
    "\x86\xE5\x9C\xB0\xE5\x8C\xBA\xEF\xBC\x8C\xE7\x94\xB1\xE4\xBA\x8E\xE9\x82\xAE\xE7\xAE\xB1\xE6"
    "\x8B\xA6\xE6\x88\xAA\xE7\x9A\x84\xE9\x97\xAE\xE9\xA2\x98\xEF\xBC\x8C\xE8\xAE\xB8\xE5\xA4\x9A"
    "\xE9\x82\xAE\xE4\xBB\xB6\xE6\x9C\x8D\xE5\x8A\xA1\xE4\xBC\x9A\xE8\xBF\x87\xE6\xBB\xA4\xE6\x88"
    "\x91\xE4\xBB\xAC\xE7\x9A\x84\xE8\xAE\xA4\xE8\xAF\x81\xE9\x82\xAE\xE4\xBB\xB6\xE3\x80\x82\xE6"
    "\x88\x91\xE4\xBB\xAC\xE6\x8E\xA8\xE8\x8D\x90\xE6\x82\xA8\xE4\xBD\xBF\xE7\x94\xA8\xE5\x85\xB6"
    "\xE4\xBB\x96\xE7\x9A\x84\xE8\xB4\xA6\xE5\x8F\xB7\xE7\x99\xBB\xE5\xBD\x95\xE6\x96\xB9\xE5\xBC"
    "\x8F\xE8\xBF\x9B\xE8\xA1\x8C\xE8\xAE\xA4\xE8\xAF\x81\xE3\x80\x82";

Value pair(const Value& a, const Value& b) { return array_of({a, b}); }

// Gives null for a value that is no Trellane or whose edge is no TrellaneBox; panel_lift then
// counts with 0 for the missing measure.
const TrellaneBox* edge_of(const Value& frame) {
  const Trellane* f = struct_cast<Trellane>(frame);
  return f ? struct_cast<TrellaneBox>(f->edge) : nullptr;
}

// The panel's on_step: the lift above an on-screen keyboard.
Value panel_lift(const Value& self, Args) {
  // Recomputed on every step from the current keyboard and panel heights, so the panel follows a
  // keyboard that appears, changes height or goes. An undefined height is how the calculation
  // learns that no keyboard shows.
  const TrellaneBox* panel = edge_of(self);
  const Trellane* f = struct_cast<Trellane>(self);
  const TrellaneBox* root = f ? edge_of(f->parent) : nullptr;
  const double offset = tandry_login_email_panel_offset(
      tl_virtual_keyboard_showing() ? Value(tl_virtual_keyboard_get_height()) : Value(),
      panel ? real(panel->height) : 0, root ? real(root->ycenter) : 0);
  tl_set_offset(self["id"], 0, offset);
  return undefined;
}

// The panel's renderer: the whole GUI in 90 % black while a keyboard shows.
Value keyboard_shade(const Value&, Args) {
  if (tl_virtual_keyboard_showing()) draw_fullscreen_color(0.9, 0, true);
  return undefined;
}

// The help links go while a keyboard shows and come back when it has gone.
Value help_area_toggle(const Value&, Args) {
  // Works from the keyboard's present state and not from the event, so what counts is whether it
  // shows when the delayed callback runs.
  tl_set_active("tandry_help_area", !tl_virtual_keyboard_showing(), undefined);
  return undefined;
}

Value submit_action(const Value&, Args) {
  // The ids are gathered before anything is submitted, because a submit can change the menus and
  // the screen. Each id is then resolved again, and a menu that has gone is skipped.
  std::vector<Value> menus;
  with<o_tandry_login_menu>(o_tandry_login_menu_object(),
                            [&](o_tandry_login_menu& m) { menus.push_back(m.id); });
  for (const Value& id : menus) {
    // The menu may have left the e-mail screen in the click's delay: then there is no box.
    const Value box = tl_get_frame(kTextbox);
    if (box.is_undefined()) return undefined;
    o_tandry_login_menu* m = instance_get<o_tandry_login_menu>(id);
    if (!m) continue;
    const Value properties = box["properties"];
    // A box without properties or with an address that is no string submits "", so the menu's
    // method is handed a string in every case.
    const Value address = properties.is_undefined() ? Value("") : properties["email_address"];
    // The argument list points into this local array, which therefore has to live until the call
    // returns.
    const Value text[] = {address.is_string() ? address : Value("")};
    method_call(m->submit_email_address_for_login, Args(text, 1));
  }
  return undefined;
}

// Enter clicks the button itself instead of calling submit_action, so a key press and a click
// share one path, including the click's delay.
Value enter_check(const Value& self, Args) {
  if (keyboard_check_pressed(vk_enter)) tl_button_click(self["id"]);
  return undefined;
}

}  // namespace

double tandry_login_email_panel_offset(const Value& keyboard_height, double panel_height,
                                       double root_ycenter) {
  // The resting place, equal to the offset the panel is created with, so the first step without a
  // keyboard does not move it.
  if (keyboard_height.is_undefined()) return -200;
  const double keyboard_top = GUIHEIGHT - real(keyboard_height);
  // Works on the panel's centre: half its height and a gap of 100 are taken off the keyboard's top
  // edge. With GUIHEIGHT 1440, a keyboard of 700 and a panel of 300, the top is 740 and the centre
  // 490.
  const double centre = keyboard_top - panel_height * 0.5 - 100;
  // Up is negative, so the smaller number is the higher place. For a root centre of 720, a centre
  // of 490 gives -230, which wins over -200; a centre of 614 gives -106, and the panel stays at
  // -200.
  return std::min(centre - root_ycenter, -200.0);
}

Value tandry_login_email_instructions() {
  std::string text = loctext("rst_login_input_email");
  const Value language = LOCTEXT->current_language;
  if (language == Value(8) || language == Value(11)) text += std::string("\n") + kChinaMailNotice;
  return text;
}

Value _tandry_login_email_textbox() {
  return struct_create(
      {{"id", kTextbox},
       {"size", pair(0, 1)},
       {"padding", pair(30, 20)},
       {"properties", struct_create({{"email_address", ""}})},
       {"interactive", true},
       {"focusable", true},
       {"renderers",
        array_of({background_renderer(0, kGold),
                  struct_create({{"text", function_value([](const Value&, Args args) -> Value {
                                    // The reader is given the frame as its first argument. Without
                                    // an argument or without properties it shows an empty text.
                                    if (args.empty()) return "";
                                    const Value p = args[0]["properties"];
                                    return p.is_undefined() ? Value("") : p["email_address"];
                                  })},
                                 {"set_text", function_value([](const Value&, Args args) -> Value {
                                    // The writer is given the new text first and the frame second,
                                    // the other way round from the reader. It stores into the
                                    // frame's properties, where submit_action looks for the
                                    // address.
                                    if (args.size() < 2) return undefined;
                                    const Value p = args[1]["properties"];
                                    if (!p.is_undefined()) struct_set(p, "email_address", args[0]);
                                    return undefined;
                                  })},
                                 {"keyboard_type", 3},
                                 {"font", FONT_HEADER},
                                 {"scale", font_get_scale_for_pt(TANDRY_FONT_BASE_PT)},
                                 {"alignment", pair(0, 1)},
                                 {"color", kWhite}})})}});
}

// The plain text button is used as a template so that the step callback for Enter can be added
// beside it.
Value _button_tandry_login_email_submit() {
  return struct_create(
      {{"template",
        button_tandry_text(loctext("rst_submit"), undefined, undefined,
                           function_value(&submit_action), pair(0.25, 1), undefined, undefined)},
       {"callbacks", array_of({struct_create(
                         {{"event", "step"}, {"callback", function_value(&enter_check)}})})}});
}

void tandry_login_email_method_ui_spawn() {
  tl_destroy_cells("tandry_login_menu_body");
  std::vector<Value> menus;
  with<o_tandry_login_menu>(o_tandry_login_menu_object(),
                            [&](o_tandry_login_menu& m) { menus.push_back(m.id); });
  // Only the number of menus matters here, as no id is looked up again; without a menu the body
  // stays empty.
  for (size_t i = 0; i < menus.size(); ++i) {
    const Value instructions = struct_create(
        {{"name", "Instructions Text"},
         {"size", pair(2000, -1)},
         {"renderers", array_of({struct_create({{"text", tandry_login_email_instructions()},
                                                {"font", FONT_REGULAR},
                                                {"scale", font_get_scale_for_pt(TANDRY_FONT_PT)},
                                                {"alignment", pair(1, 1)},
                                                {"color", kWhite},
                                                {"multi_line", true}})})}});
    const Value textbox = _tandry_login_email_textbox();
    const Value submit = _button_tandry_login_email_submit();
    const Value buttons = struct_create({{"name", "Buttons"},
                                         {"size", pair(2000, 150)},
                                         {"cells_gap", 20},
                                         {"cells_alignment", pair(1, 1)},
                                         {"cells", array_of({textbox, submit})}});
    // The panel is attached to the screen's frame and not laid out as a cell of it, which leaves
    // its offset free for panel_lift to change on every step.
    const Value panel = struct_create(
        {{"name", "Movable Email Attachment"},
         {"size", pair(-1, -1)},
         {"offset", pair(0, -200)},
         {"priority", 2},
         {"renderers", array_of({struct_create({{"draw", function_value(&keyboard_shade)}})})},
         {"callbacks",
          array_of({struct_create({{"event", "tl_virtual_keyboard_change"},
                                   {"delay", 0.1},
                                   {"callback", function_value(&help_area_toggle)}})})},
         {"on_step", function_value(&panel_lift)},
         {"cells_type", "column"},
         {"cells_gap", 30},
         {"cells_alignment", pair(1, 1)},
         {"cells", array_of({instructions, buttons})}});
    // This outer frame is the panel's parent, so its centre is the one that panel_lift measures
    // the offset from.
    tl_add_cell("tandry_login_menu_body",
                struct_create({{"name", "Login with Email UI"},
                               {"size", pair(1, 0)},
                               {"attachments", array_of({panel})}}),
                undefined);
    // Focus is given by id, so it has to wait until the screen holding the text box has been
    // added.
    tl_set_focus(kTextbox);
  }
}

}  // namespace skirmada
