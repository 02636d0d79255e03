/*
 * Builds the trinket popup as nested records of frames and supplies the functions its buttons run.
 * A click on a dude cell only changes the selection; the bind button then reads that selection
 * together with the trinket id in its own variables, and either binds at once or opens a
 * confirmation that carries both ids. Each path that settles the offer ends by clearing the popups
 * and then advancing the victory screens, so a new path must do both, once.
 */
#include "src/items/trinkets/trinket_manager.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/ranch/ranch_shop.h"
#include "src/screens/round_end_screens.h"
#include "src/screens/trinket_frames.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

namespace {

// Ties the group built in trinket_manager_dude_cells to the lookup in
// trinket_manager_get_selected_dude_type. Both must use the same id, or no selection is found and
// the bind button stays unusable.
constexpr const char* kSelectionGroup = "trinket_manager_dude_selection_group";

// The palette: the dark colour while DARK_UI_MODE is on, else the light one (engine colours,
// blue in the high byte).
double pick(double dark, double light) { return static_cast<bool>(DARK_UI_MODE) ? dark : light; }
// The palette entries are functions, so each call reads DARK_UI_MODE afresh and a popup opened
// after the setting changes gets the new colours. With blue in the high byte, the light fill
// 0x2C00C5 is red 0xC5, green 0x00 and blue 0x2C.
double popup_fill() { return pick(0x414141, 0x2C00C5); }
double popup_border() { return pick(0x040404, 0x00004A); }
double panel() { return pick(0x272727, 0x280D9D); }
double accent() { return pick(0x171717, 0x070079); }
constexpr double kCream = 0xD3E9F8;
constexpr double kGold = 0x21A0E4;
constexpr double kDisabledLabel = 0x9DA6B7;

Value pair(const Value& a, const Value& b) { return array_of({a, b}); }
Value text(const char* key) { return Value(loctext(key)); }

// The third argument, where the confirming buttons pass their action, stays undefined: declining
// runs no code from here, so nothing is bound or destroyed and the victory screens do not advance.
Value nevermind_button() {
  return Value(
      struct_new<SKDConfirmationButton>(text("button_nevermind"), undefined, undefined, "back"));
}

// Captures nothing: both ids come from the properties of the open confirmation window, under the
// names bind_action gives them in the record it passes to spawn_skd_confirmation. Renaming a field
// there means renaming it here. They are read before the window is dismissed, while its frame can
// still be looked up.
Value replace_action() {
  return function_value([](const Value&, Args) {
    const Value properties = tl_get_frame("skd_confirmation_window")["properties"];
    trinket_acquire(properties["trinket_id"], properties["dude_type"]);
    skd_confirmation_dismiss();
    popup_tooltips_clear_all();
    victory_ui_advance();
    return Value();
  });
}

// The selection is read at the moment of the click, not when the popup is built. There is no test
// for an undefined dude type here, because the `usable` function in trinket_manager_bind_button
// answers false until a cell is selected; a button reusing this action needs the same condition.
Value bind_action() {
  return function_value([](const Value& self, Args) {
    const Value d = trinket_manager_get_selected_dude_type();
    const Value t = self["variables"]["trinket_id"];
    // The type already wields a trinket, so nothing is bound yet. Both ids go into the window's
    // record for replace_action, and the early return leaves the manager popup open, which lets
    // the player decline and select another type.
    if (!dude_type_get_trinket_id(d).is_undefined()) {
      spawn_skd_confirmation(
          text("trinket_manager_replace_confirm_header"),
          text("trinket_manager_replace_confirm_body"),
          struct_create({{"trinket_id", t}, {"dude_type", d}}),
          array_of({nevermind_button(), Value(struct_new<SKDConfirmationButton>(
                                            text("trinket_manager_replace_confirm_button"),
                                            undefined, replace_action()))}));
      return Value();
    }
    trinket_acquire(t, d);
    popup_tooltips_clear_all();
    victory_ui_advance();
    return Value();
  });
}

// Needs no trinket id. The offered trinket has not been bound by anything in this popup, so
// throwing it away means only closing the windows and moving on without calling trinket_acquire.
// The outer function asks; the inner one runs once the player agrees.
Value destroy_action() {
  return function_value([](const Value&, Args) {
    const Value confirmed = function_value([](const Value&, Args) {
      skd_confirmation_dismiss();
      popup_tooltips_clear_all();
      victory_ui_advance();
      return Value();
    });
    spawn_skd_confirmation(
        text("trinket_manager_destroy_confirm_header"),
        text("trinket_manager_destroy_confirm_body"), struct_create(),
        array_of({nevermind_button(),
                  Value(struct_new<SKDConfirmationButton>(
                      text("trinket_manager_destroy_confirm_button"), undefined, confirmed))}));
    return Value();
  });
}

// The accent colour while the button frame is usable, else the disabled label colour.
Value label_color() {
  // Passed as a function instead of a fixed colour because whether the button is usable can change
  // after the popup is built, when a dude cell is selected.
  return function_value([](const Value&, Args args) {
    const Value frame = args.size() > 0 ? args[0] : Value();
    return Value(tl_button_is_usable(frame["id"]) == Value(true) ? accent() : kDisabledLabel);
  });
}

// The shape shared by the bind and the destroy containers.
Value action_container(const char* name, const char* label_key, const Value& format) {
  // The format passed in decides what the button does, including its sound, its action and, for
  // bind, when it is usable. The label's colour follows that same usable state through
  // label_color.
  const Value button =
      struct_create({{"size", pair(0.5, 1)},
                     {"priority", 1},
                     {"format", format},
                     {"renderers", array_of({button_background_renderer(),
                                             struct_create({{"text", text(label_key)},
                                                            {"font", FONT_HEADER},
                                                            {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                                            {"color", label_color()},
                                                            {"alignment", pair(1, 1)}})})}});
  return struct_create({{"name", name},
                        {"size", pair(0, 100)},
                        {"attachments", horizontal_filigree_frame(1, accent())},
                        {"cells_alignment", pair(1, 1)},
                        {"cells_gap", 20},
                        {"cells", array_of({button})}});
}

// The roster's dude types in order, without the regular dude type.
Value listed_dude_types() {
  // Both the dude cells and the test in trinket_manager_trash_button walk this list, so the types
  // the player can choose are exactly the types that test looks at. A filter added here affects
  // both. A roster holding only "basic" gives an empty array.
  const Value out = array_create(0);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ROSTER_ORDER)); ++i) {
    const Value d = ROSTER_ORDER.at(i);
    if (d != Value("basic")) array_push(out, d);
  }
  return out;
}

}  // namespace

// The height h is shared by the left panel and the main body, so the two stay equal. The width
// must agree with the 40 used below for the body's gap and the popup's padding: with a section
// width of 500 it is 2 * 500 + 40 + 80 = 1120. Changing either of those numbers means changing
// this sum too.
void trinket_manager_spawn(const Value& trinket_id) {
  const Value h = RESOLUTION_SAFE_HEIGHT * 0.45;
  // Two panels of the merchant shop's section width, the gap between them and the padding.
  const Value w = 2 * RANCH_SHOP_SECTION_WIDTH + (2 - 1) * 40 + 2 * 40;
  const Value animator = struct_create({{"id", "spawn"},
                                        {"fields", "scale"},
                                        {"start_value", 0.7},
                                        {"end_value", 1},
                                        {"type", "ease_out_elastic"},
                                        {"seconds", 0.8},
                                        {"play_immediately", POPUP_ANIMATIONS_ENABLED}});
  const Value header = header_with_filigree_backing(text("trinket_manager_header"), 1, kGold,
                                                    kCream, accent(), popup_fill());
  const Value description = struct_create(
      {{"size", pair(1, -1)},
       {"padding", 20},
       {"renderers", array_of({background_renderer(panel()),
                               struct_create({{"text", text("trinket_manager_description")},
                                              {"font", FONT_HEADER},
                                              {"scale", TOOLTIP_TEXT_SCALE},
                                              {"color", kCream},
                                              {"alignment", pair(1, 1)}})})}});
  const Value left = struct_create({{"name", "Left Panel"},
                                    {"size", pair(0, h)},
                                    {"padding", 20},
                                    {"renderers", background_renderer(panel())},
                                    {"cells_type", "column"},
                                    {"cells_alignment", pair(1, 1)},
                                    {"cells_gap", 20},
                                    {"cells", trinket_manager_dude_cells(trinket_id)}});
  // The trash button can be undefined, and the array then still has two entries, the second of
  // them undefined. The right panel therefore relies on the layout accepting an undefined cell.
  const Value right = struct_create(
      {{"padding", 20},
       {"renderers", background_renderer(panel())},
       {"size", pair(0, 0)},
       {"cells_type", "column"},
       {"cells_alignment", pair(1, 1)},
       {"cells_gap", 20},
       {"cells",
        array_of({struct_create({{"size", pair(0, 0)},
                                 {"template", trinket_tooltip_frame(trinket_id, 1, 0, undefined,
                                                                    true, false, undefined)}}),
                  trinket_manager_trash_button()})}});
  const Value body = struct_create({{"name", "Main Body"},
                                    {"size", pair(1, h)},
                                    {"cells_gap", 40},
                                    {"cells_alignment", pair(1, 0)},
                                    {"cells", array_of({left, right})}});
  const Value content =
      struct_create({{"interactive", true},
                     {"size", pair(w, -1)},
                     {"padding", 40},
                     {"priority", 2},
                     {"renderers", background_renderer(popup_fill(), popup_border(), true, false)},
                     {"animators", array_of({animator})},
                     {"cells_type", "column"},
                     {"cells_gap", 20},
                     {"cells_alignment", pair(1, 1)},
                     {"cells", array_of({header, description, body})}});
  popup_tooltip_spawn(content, undefined, undefined);
}

// The group is created around an array that is still empty, and the loop fills it afterwards; this
// relies on the group referring to the same array as `cells`. The bind button stands beside the
// group, not inside it, so the group holds dude cells alone and a click on the button does not
// compete with the selection.
Value trinket_manager_dude_cells(const Value& trinket_id) {
  const Value cells = array_create(0);
  const Value group = struct_create({{"id", kSelectionGroup},
                                     {"name", "Selection Group"},
                                     {"selection_group", true},
                                     {"cells_gap", 10},
                                     {"cells_type", "column"},
                                     {"cells", cells}});
  const Value types = listed_dude_types();
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(types)); ++i) {
    array_push(cells, trinket_manager_dude_type_cell(types.at(i)));
  }
  return array_of({group, trinket_manager_bind_button(trinket_id)});
}

Value trinket_manager_dude_type_cell(const Value& dude_type_id) {
  const Value count = roster_get_num_zuvov_of_type(dude_type_id);
  const Value icon_box = struct_create(
      {{"size", pair(150, 0)},
       {"padding", 0.1},
       {"renderers", array_of({background_renderer(popup_fill()),
                               struct_create({{"sprite", dude_type_get_icon(dude_type_id)}})})}});
  const Value name_box = struct_create(
      {{"size", pair(0, 0)},
       {"padding", pair(30, 20)},
       {"renderers",
        array_of({background_renderer(popup_border()),
                  struct_create({{"text", Value(dude_type_get_name(dude_type_id, count))},
                                 {"font", FONT_HEADER},
                                 {"scale", FONT_HEADER_BASE_SCALE * 0.65},
                                 {"color", dude_type_get(dude_type_id)["color"]},
                                 {"alignment", pair(0, 1)}})})}});
  const Value trinket_box = struct_create(
      {{"size", pair(150, 0)}, {"template", run_summary_trinket_frame(dude_type_id)}});
  // The format has a sound but no action, because a click should only select the cell. The key
  // `dude_type_id` is what trinket_manager_get_selected_dude_type reads back from the selected
  // frame, so the two names must stay the same.
  return struct_create(
      {{"size", pair(0, 0)},
       {"padding", 20},
       {"renderers", background_renderer(accent(), popup_border())},
       {"cells_gap", 20},
       {"selectable", true},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"dude_type_id", dude_type_id}})}})},
       {"cells", array_of({icon_box, name_box, trinket_box})}});
}

Value trinket_manager_bind_button(const Value& trinket_id) {
  // The trinket id is stored in the variables because bind_action finds it through its self
  // argument; the action itself holds no state. `usable` asks for the selection anew on each call,
  // so the button becomes available as soon as a cell is selected.
  const Value format =
      struct_create({{"type", "button"},
                     {"sound", sound_fallback("sfx_ui_trinket_bind", "snd_relic_pick")},
                     {"fail_sound", "sfx_ui_click"},
                     {"usable", function_value([](const Value&, Args) {
                        return Value(!trinket_manager_get_selected_dude_type().is_undefined());
                      })},
                     {"variables", struct_create({{"trinket_id", trinket_id}})},
                     {"action", bind_action()}});
  return action_container("Bind Button", "trinket_manager_button_bind", format);
}

Value trinket_manager_trash_button() {
  // One listed type without a trinket is enough to withhold the button, since the offer can then
  // be bound without destroying anything. With two types listed and one of them wielding, the
  // result is undefined; once both wield, the container is built. An empty list also passes the
  // loop, so a player with no type to bind to can still leave the popup.
  const Value types = listed_dude_types();
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(types)); ++i) {
    if (dude_type_get_trinket_id(types.at(i)).is_undefined()) return undefined;
  }
  const Value format =
      struct_create({{"type", "button"}, {"sound", "sfx_ui_click"}, {"action", destroy_action()}});
  return action_container("Abandon Button", "trinket_manager_button_destroy", format);
}

Value trinket_manager_get_selected_dude_type() {
  // The selection lives in the interface alone and no copy is kept here. Anything but a frame
  // record, as when no cell is selected, becomes undefined, which the bind button's `usable` test
  // depends on.
  const Value frame = tl_get_group_selected_frame(kSelectionGroup);
  if (!frame.is_struct_value()) return undefined;
  return frame["properties"]["variables"]["dude_type_id"];
}

void init_trinket_manager_loctext() {
  // Set before the setups, which are filed under it, and not put back afterwards, so code
  // registering other texts has to set its own sort key. The keys must match those passed to
  // text() above, and this has to run before the popup is first spawned.
  LOCTEXT->sort_key_default = "trinket_manager_ui";
  skd_loctext_setup("trinket_manager_header", "Bind This Trinket");
  skd_loctext_setup("trinket_manager_description",
                    "Choose a Dude Type to bind this Trinket to for the rest of the run!");
  skd_loctext_setup("trinket_manager_button_bind", "BIND");
  skd_loctext_setup("trinket_manager_replace_confirm_header", "Replace Trinket?");
  skd_loctext_setup("trinket_manager_replace_confirm_body",
                    "That Dude Type already has a Trinket bound. Binding a new Trinket will "
                    "destroy the old one.");
  skd_loctext_setup("trinket_manager_replace_confirm_button", "Replace it!");
  skd_loctext_setup("trinket_manager_destroy_confirm_header", "Destroy Trinket?");
  skd_loctext_setup("trinket_manager_destroy_confirm_body",
                    "This trinket will be HURLED into the void, never to be seen again until you "
                    "see it again. Are you sure?");
  skd_loctext_setup("trinket_manager_destroy_confirm_button", "Destroy it!");
  skd_loctext_setup("trinket_manager_button_destroy", "DESTROY");
  skd_loctext_setup("trinket_manager_currently_equipped", "Currently Equipped");
}

}  // namespace skirmada
