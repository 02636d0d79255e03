/*
 * Builds, fills and removes the settings screen. settings_ui_spawn parses a root frame with a left
 * section, a list and a right section, has settings_body_populate fill the list, and selects a row
 * last. The list is found by its id, so it can be emptied and filled again without rebuilding the
 * rest. Backdrop and band colours are read at each draw, while button colours are fixed when the
 * buttons are built. Destroying the root saves the settings file, so the root's removal is what
 * ends a visit properly.
 */
#include "src/settings/ui/settings_ui.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/io/debug.h"
#include "engine/io/dialog.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/resolution.h"
#include "src/meta/collectibles_bulk.h"
#include "src/online/tandry_server.h"
#include "src/platform/platform_checks.h"
#include "src/platform/store_achievements.h"
#include "src/run/progress_reset.h"
#include "src/screens/mainmenu_buttons.h"
#include "src/settings/setting_info.h"
#include "src/settings/setting_queries.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_file.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/settings/ui/input_rebinding_rows.h"
#include "src/settings/ui/setting_changer.h"
#include "src/settings/ui/settings_list.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_game_version_display.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_text_buttons.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 0x21A0E4;
constexpr double kCream = 0xD3E9F8;

bool dark() { return static_cast<bool>(DARK_UI_MODE); }
// A call inside a draw callback follows DARK_UI_MODE at once; a call made while building a
// definition freezes the result until the next build.
double backdrop_color() { return dark() ? 0x040404 : 0x00004A; }
double band_color() { return dark() ? 0x171717 : 0x070079; }

// Adapts a plain function to the callable a button takes and drops the arguments. Only the pointer
// is captured, so f can be a free function or a lambda without captures.
Value action_of(void (*f)()) {
  return function_value([f](const Value&, Args) {
    f();
    return Value();
  });
}

// A developer button, or undefined outside developer mode.
Value developer_button(const char* label, void (*f)()) {
  // Tested when the list is filled, not when the button is pressed, so switching DEVELOPER_MODE
  // shows or hides these buttons only at the next fill.
  if (!static_cast<bool>(DEVELOPER_MODE)) return Value();
  return button_in_settings(label, struct_create(), action_of(f));
}

// The version column of the right section, attached afresh.
void attach_version_display(const Value& section_id) {
  // Removing the old column first keeps a repeated call, such as the one on a language change,
  // from leaving two.
  tl_destroy("game_version_display");
  tl_attach(section_id, qlp_tl_game_version_display("Skirmada?", array_of({2, 0}), kCream, 0.4));
}

void achievements_reset() {
  if (on_steam()) {
    steam_layer_reset_all_stats_achievements();
  } else if (on_ios()) {
    game_center_layer_reset_achievements();
  } else if (on_google_play()) {
    show_message_async("Cannot reset achievements for Google Play. This is intended.");
    // Nothing was reset on this platform, so the closing message is skipped.
    return;
  }
  show_message_async("Reset initiated. Check the achievement UI to confirm.");
}

}  // namespace

void init_settings_ui_loctext() {
  // The sort key is set on the shared LOCTEXT and not put back here. The text registered below has
  // to exist before the header over the rebinding rows looks it up by its key.
  LOCTEXT->sort_key_default = "settings_controls";
  skd_loctext_setup("settings_controls_header", "Controls",
                    "The header above the rows that rebind the keys and gamepad buttons.");
}

// --- Buttons -----------------------------------------------------------------------------------

Value button_in_settings(const Value& label, const Value& variables, const Value& action) {
  // The colour is worked out once, so the label keeps it until the button is built again.
  const Value text = struct_create({{"text", label},
                                    {"font", FONT_HEADER},
                                    {"scale", FONT_HEADER_BASE_SCALE.number() * 0.7},
                                    {"color", dark() ? 0x171717 : 0x070079},
                                    {"alignment", array_of({1, 1})}});
  return struct_create(
      {{"size", array_of({0.5, -1})},
       {"padding", array_of({20, 10})},
       {"renderers", array_of({button_background_renderer(), text})},
       {"format",
        struct_create({{"type", "button"},
                       {"sound", "sfx_ui_click"},
                       {"variables", variables.is_undefined() ? struct_create() : variables},
                       {"action", action}})}});
}

Value button_settings_reset_progress() {
  // The label is a function, so the text is looked up at each call and can follow the language.
  // The action spawns the confirmation instead of resetting directly.
  return button_with_filigree_backing(
      function_value([](const Value&, Args) { return Value(loctext("button_reset_progress")); }),
      dark() ? 0x040404 : 0x00004A, action_of(&progress_reset_confirmation_spawn), false, 0, 1);
}

Value button_settings_reset_collectibles() {
  // The labels of the developer buttons are literal strings and, unlike the one above, do not pass
  // through loctext.
  return developer_button("Reset Collectibles", &collectibles_reset_all);
}
Value button_settings_unlock_collectibles() {
  return developer_button("Discover Collectibles", &collectibles_discover_all);
}
Value button_settings_master_collectibles() {
  return developer_button("Master Collectibles", &collectibles_master_all);
}
Value button_settings_windows_force_crash() {
  return developer_button("Force Silent Crash", [] { show_message(Value("force_crash")); });
}
Value button_settings_windows_force_audio_crash() {
  return developer_button("Force Silent Crash for Audio",
                          [] { audio_create_stream("force_crash_8270345.ogg"); });
}
Value button_settings_achievement_ui() {
  return developer_button("Achievements UI", &platform_achievements_view_open);
}
Value button_settings_achievement_reset() {
  return developer_button("Reset All Achievements", &achievements_reset);
}

// --- The list ----------------------------------------------------------------------------------

void settings_body_populate() {
  // Counted before the existence test, so a request made while there is no list counts too.
  ++SETTINGS_BODY_POPULATE_COUNT;
  // Lets callers ask for a refill at any time without knowing whether the screen is open.
  if (!tl_exists("settings_list")) return;
  // Emptying the list first makes the function repeatable; a second fill would otherwise append
  // every row again under the same ids.
  tl_destroy_cells("settings_list");
  const Value header_text =
      function_value([](const Value&, Args) { return Value(loctext("settings_header")); });
  tl_add_cells("settings_list",
               array_of({header_with_filigree_backing(header_text, 1, kGold, kCream,
                                                      backdrop_color(), band_color(), 1.2),
                         struct_create({{"size", 10}})}));
  // One function serves all category headings. It reads the category from the properties of the
  // text frame's parent, the cell added in the loop below, so it needs no capture, and it looks
  // the text up at each call.
  const Value category_text = function_value([](const Value& self, Args a) {
    const Value frame = a.size() > 0 ? arg(a, 0) : self;
    const Value parent = frame.is_struct_value() ? frame["parent"] : Value();
    const Value props = parent.is_struct_value() ? parent["properties"] : Value();
    return Value(loctext(props.is_struct_value() ? string(props["category"]) : std::string()));
  });
  Value last = "";
  for (double i = 0; i < array_length(SETTINGS_ORDER); ++i) {
    const Value id = array_get(SETTINGS_ORDER, i);
    // Hidden settings are passed over before categories are compared, so a category whose settings
    // are all hidden gets no heading.
    if (!setting_is_available_to_user(id)) continue;
    const Value category = setting_get_category(id);
    // A heading marks a change of category, not a category: visible settings in the order A, A, B,
    // A give the headings A, B, A. Settings that should share one heading must therefore stand
    // together in SETTINGS_ORDER.
    if (!(category == last)) {
      last = category;
      tl_add_cell("settings_list",
                  struct_create({{"padding", array_of({0, 30})},
                                 {"properties", struct_create({{"category", category}})},
                                 {"template", header_with_filigree_backing(
                                                  category_text, 1, backdrop_color(), kGold,
                                                  backdrop_color(), band_color(), 1)}}));
    }
    tl_add_cell("settings_list", skd_settings_changer(id));
  }
  // The rebinding rows, under their own header, after the settings.
  tl_add_cell("settings_list",
              struct_create({{"padding", array_of({0, 30})},
                             {"template", header_with_filigree_backing(
                                              function_value([](const Value&, Args) {
                                                return Value(loctext("settings_controls_header"));
                                              }),
                                              1, backdrop_color(), kGold, backdrop_color(),
                                              band_color(), 1)}}));
  tl_add_cells("settings_list", settings_input_rebind_rows());
  // Stays undefined outside developer mode, as do the developer buttons that follow it. The array
  // below then holds the credits and reset progress buttons and otherwise undefined entries.
  Value developer_header;
  if (static_cast<bool>(DEVELOPER_MODE)) {
    developer_header = struct_create(
        {{"padding", array_of({0, 30})},
         {"template", header_with_filigree_backing("Developer Tools", 1, backdrop_color(), kCream,
                                                   backdrop_color(), band_color(), 1)}});
  }
  tl_add_cells(
      "settings_list",
      array_of({button_credits(), button_settings_reset_progress(), developer_header,
                button_settings_reset_collectibles(), button_settings_unlock_collectibles(),
                button_settings_master_collectibles(), button_settings_windows_force_crash(),
                button_settings_windows_force_audio_crash(), button_settings_achievement_ui(),
                button_settings_achievement_reset()}));
}

// --- The screen --------------------------------------------------------------------------------

void settings_ui_spawn() {
  // The list is 0.6 of the safe width; on a GUI narrower than that allows (a tiny window whose
  // safe width has not followed yet) it takes what the side sections leave, so the layout fits.
  const double side_padding = IPHONEX_INSET.number() + 20;
  // With an inset of 0 the side padding is 20. A safe width and GUI width of 1000 give min(600,
  // 958), so 600; a GUI of 800 with a safe width still at 1920 gives min(1152, 758), so 758. A GUI
  // of 30 would give -12, which the lower limit raises to 1, so the width is never zero or
  // negative.
  const double list_width = std::max(
      1.0, std::min(RESOLUTION_SAFE_WIDTH.number() * 0.6, GUIWIDTH - 2 * side_padding - 2));
  // The server setting as the screen opens, kept in the root's properties so that the step handler
  // can tell a developer's change from the starting choice.
  const Value dev_server_start = setting_get_value("server");
  const Value backdrop = struct_create({{"draw", function_value([](const Value&, Args) {
                                           draw_fullscreen_color(1, backdrop_color(), true);
                                           return Value();
                                         })}});
  const Value band =
      struct_create({{"draw", function_value([](const Value&, Args a) {
                        const Value frame = arg(a, 0);
                        const Value edge = frame["visual"]["edge"];
                        const double c = band_color();
                        // Reaches 5 past the top and bottom of the GUI so that no backdrop shows
                        // at the ends, and takes left and right from the frame's current edges.
                        // Four equal corner colours make a flat fill.
                        draw_rectangle_colour(edge["left"].number(), -5, edge["right"].number(),
                                              GUIHEIGHT + 5, c, c, c, c, false);
                        return Value();
                      })}});
  const Value left = struct_create({{"name", "Left Section"},
                                    {"size", array_of({0, 1})},
                                    {"cells_alignment", array_of({0, 0})},
                                    {"padding", array_of({20, 40})},
                                    {"cells", array_of({button_skd_back()})}});
  // The cells start as an empty array because settings_body_populate adds them once the frame
  // exists. It finds the list by this id, so the two must agree.
  const Value list = struct_create(
      {{"name", "Settings List"},
       {"id", "settings_list"},
       {"size", array_of({list_width, 1})},
       {"cells_type", "column"},
       {"cells_gap", 15},
       {"padding", 40},
       {"selection_group", true},
       {"scroller", struct_create({{"mousewheel_distance", get_vertical_mousewheel_distance()}})},
       {"renderers", band},
       {"on_step", function_value([](const Value& self, Args) {
          // The live scroller keeps one distance per axis; both follow the setting.
          const Value scroller = self["scroller"];
          // The scroller may not be a struct on a given step; there is then nothing to update.
          if (!scroller.is_struct_value()) return Value();
          const double distance = get_vertical_mousewheel_distance();
          const Value pair = scroller["mousewheel_distance"];
          // An existing pair is overwritten in place. Anything else, such as the single number
          // given in the definition, is replaced by a new pair, which later steps then reuse.
          if (pair.is_array() && array_length(pair) == 2) {
            array_set(pair, 0, distance);
            array_set(pair, 1, distance);
          } else {
            scroller.set("mousewheel_distance", array_of({distance, distance}));
          }
          return Value();
        })},
       {"cells", array_create(0)}});
  // The section is defined without cells. Nothing else here calls attach_version_display, so the
  // first version column has to come through this callback as well as the later ones.
  const Value right = struct_create(
      {{"name", "Right Section"},
       {"size", array_of({0, 1})},
       {"padding", 20},
       {"callbacks", struct_create({{"event", "language_change"},
                                    {"refresh", true},
                                    {"callback", function_value([](const Value& self, Args) {
                                       attach_version_display(self["id"]);
                                       return Value();
                                     })}})}});
  // On a resolution change the callback resizes and recentres the root alone; list_width and
  // side_padding keep the numbers worked out at spawn.
  const Value root = struct_create(
      {{"id", "settings_ui"},
       {"size", array_of({GUIWIDTH, GUIHEIGHT})},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"padding", array_of({side_padding, 0})},
       {"renderers", backdrop},
       {"properties", struct_create({{"dev_server_start", dev_server_start}})},
       {"callbacks", struct_create({{"event", "resolution_change"},
                                    {"persistent", true},
                                    {"callback", function_value([](const Value&, Args) {
                                       tl_set_size("settings_ui", GUIWIDTH, GUIHEIGHT);
                                       tl_set_position("settings_ui", GUI_XCENTER, GUI_YCENTER);
                                       return Value();
                                     })}})},
       {"on_step", function_value([](const Value& self, Args) {
          // Outside developer mode the server setting is not even read, so the comparison below
          // never runs for a player.
          if (!static_cast<bool>(DEVELOPER_MODE)) return Value();
          const Value server = setting_get_value("server");
          if (!(server == self["properties"]["dev_server_start"])) tandry_change_server(server);
          return Value();
        })},
       {"on_destroy", function_value([](const Value&, Args) {
          // Saving hangs on the destruction of the frame and not on settings_ui_despawn, so it
          // also happens when something else destroys the root.
          save_settings();
          return Value();
        })},
       {"cells", array_of({left, list, right})}});
  // The order matters: settings_body_populate returns without adding anything unless the list has
  // been parsed, and the selection needs the rows, whose frame ids are the setting ids. An empty
  // SETTINGS_ORDER skips the selection, as there is no first id to read.
  tl_parse(root);
  settings_body_populate();
  if (array_length(SETTINGS_ORDER) > 0) tl_select(array_get(SETTINGS_ORDER, 0));
}

// Destroying the root runs its on_destroy handler, and with it the save.
void settings_ui_despawn() { tl_destroy("settings_ui"); }

}  // namespace skirmada
