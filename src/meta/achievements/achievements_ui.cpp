/*
 * Builds the achievements screen when its room object is created and removes it when the room
 * ends. Opening it sorts the definitions by a text key and turns each into a frame, with the
 * implemented achievements first and the others under a heading of their own. Frames are plain
 * structs handed to the layout code; the functions stored in them look up progress by id whenever
 * they run, so bars and counts follow changes while the order of the frames stays fixed. In
 * developer mode the frames also offer an id to copy and buttons that reset or complete the
 * achievement.
 */
#include "src/meta/achievements/achievements_ui.h"

#include <cmath>
#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/io/clipboard.h"
#include "engine/world/object.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/text/numberstring.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/meta/achievement_progress.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// Engine colours (red in the low byte).
constexpr double kCream = 0xD3E9F8, kGold = 0x21A0E4, kSilver = 0xA5AE75;
constexpr double kUnimplementedBar = 0x323232, kUnimplementedCount = 0x505050;

// The setting is read at each call. Functions that run while drawing therefore follow a change at
// once, while colours computed as a frame is built stay until the screen is opened again.
bool dark() { return static_cast<bool>(DARK_UI_MODE); }
// With red in the low byte, 0x00004A is a dark red without green or blue.
double backdrop() { return dark() ? 0x040404 : 0x00004A; }
double plate() { return dark() ? 0x414141 : 0x2C00C5; }
double shadow() { return dark() ? 0x171717 : 0x070079; }

// Gives the frame whether it arrives as the first argument or as the bound self.
Value frame_of(const Value& self, Args a) { return a.empty() ? self : a[0]; }

Value list_header(const char* text) {
  return header_with_filigree_backing(text, 1, kGold, kCream, shadow(), plate());
}

Value draw_backdrop(const Value&, Args) {
  draw_fullscreen_color(1, backdrop(), true);
  return Value();
}

Value resize(const Value&, Args) {
  // The tree is found by the id that achievements_ui_spawn gives it, so neither the bound value
  // nor the arguments are needed. The two ids must stay the same.
  tl_set_size("achievements_ui", GUIWIDTH, GUIHEIGHT);
  tl_set_position("achievements_ui", GUI_XCENTER, GUI_YCENTER);
  return Value();
}

bool implemented(const Value& id) {
  const Value info = achievement_get(id);
  // An id without a definition counts as not implemented; the struct test keeps the field from
  // being read in that case.
  return info.is_struct_value() && static_cast<bool>(info["implemented"]);
}

// --- The row's draw-time functions ------------------------------------------------------------

Value bar_draw(const Value& self, Args a) {
  const Value frame = frame_of(self, a);
  const Value properties = frame["properties"];
  const Value id = properties["achievement_id"];
  // Here "done" means that the achievement is implemented, not that it is complete. It only
  // chooses the colours of the bar and its track.
  const bool done = static_cast<bool>(properties["info"]["implemented"]);
  const double track = done ? backdrop() : 0x000000;
  skd_progress_bar_draw(frame, done ? kSilver : kUnimplementedBar,
                        achievement_progress_get_value(id), achievement_get_goal(id), track);
  return Value();
}

Value count_text(const Value& self, Args a) {
  const Value id = frame_of(self, a)["properties"]["achievement_id"];
  // Progress 12 toward a goal of 50 reads "12/50". The text is put together anew at each call, so
  // it follows the progress.
  return numberstring_add_commas(achievement_progress_get_value(id)) + "/" +
         numberstring_add_commas(achievement_get_goal(id));
}

Value id_color(const Value& self, Args a) {
  if (static_cast<bool>(frame_of(self, a)["hover"])) return 0xFFFFFF;
  return plate();
}

// Bound to the frame; the argument is the cursor that clicked.
Value id_click(const Value& self, Args) {
  // frame_of would be wrong here: the first argument is the cursor, so the frame has to come from
  // self.
  const Value id = self["properties"]["achievement_id"];
  sonavel_play("sfx_ui_click");
  clipboard_set_text(engine::string(id));
  skd_infostream_spawn("Achievement ID copied to clipboard: " + engine::string(id));
  return Value();
}

Value icon_tint(const Value& self, Args a) {
  return static_cast<bool>(frame_of(self, a)["hover"]) ? kCream : kGold;
}

// The id of the button that runs the action: the format's variables {achievement_id}.
Value button_id(const Value& self, Args a) {
  // The id was placed in the button's format by achievement_ui_icon_button. It is looked for on
  // self first and then in the frame's properties; if neither holds a struct of variables, the
  // result is undefined.
  Value variables = self["variables"];
  if (!variables.is_struct_value()) variables = frame_of(self, a)["properties"]["variables"];
  return variables.is_struct_value() ? variables["achievement_id"] : Value();
}

Value reset_action(const Value& self, Args a) {
  const Value id = button_id(self, a);
  // The record has to be removed before the report. Clearing reports nothing by itself, and the
  // reset on the platform applies only to a record at 0; reporting first would still send the old
  // progress.
  achievement_progress_clear(id);
  achievement_submit_to_platform(id, true);
  return Value();
}

Value complete_action(const Value& self, Args a) {
  const Value id = button_id(self, a);
  // No separate report is needed, unlike in reset_action, because achievement_progress_set reports
  // the change itself.
  achievement_progress_set(id, achievement_get(id)["goal"]);
  return Value();
}

}  // namespace

Value o_achievements_register() { return object_register<o_achievements>("o_achievements"); }
Value o_achievements_object() { return object_of<o_achievements>(); }

void o_achievements::on_create() {
  achievements_ui_spawn();
  skd_cursor_spawn();
}

// The object keeps no handle to the tree, so it has to be removed here by its id.
void o_achievements::on_room_end() { achievements_ui_despawn(); }

// The key joins four parts, the weightiest first: implemented, not yet complete, percent and place
// in the file. An implemented achievement at 1 of 3 with order 7 has a percent of 33.3, rounded up
// to 34, and gets "1_1_034_007".
std::string achievements_ui_sort_index(const Value& id) {
  const Value info = achievement_get(id);
  const bool complete = achievement_is_complete(id);
  const double goal = real(achievement_get_goal(id));
  // A goal of 0 (the file gives none) counts as done when complete, else as not begun.
  const double percent =
      goal > 0 ? std::ceil(100 * achievement_progress_get_value(id) / goal) : (complete ? 100 : 0);
  // The numbers are padded to three digits because the keys are compared as text: without padding,
  // "9" would rank above "45".
  const Value parts = array_of({implemented(id) ? "1" : "0", complete ? "0" : "1",
                                numberstring_prefix_zeroes(percent, 3),
                                numberstring_prefix_zeroes(info["order"], 3)});
  return array_join(parts, "_");
}

// The action is an ordinary function shared by the buttons of every frame; what tells them apart
// is the id in "variables". button_id reads it back under the same key, so the two must be changed
// together. The tint is passed as a function so that it can follow the hover state.
Value achievement_ui_icon_button(const Value& sprite, const Value& id, const Value& action) {
  return struct_create(
      {{"size", 90},
       {"padding", 0.14},
       {"renderers",
        array_of({background_renderer(backdrop(), kGold),
                  struct_create({{"sprite", sprite}, {"color", function_value(&icon_tint)}})})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"variables", struct_create({{"achievement_id", id}})},
                                 {"action", action}})}});
}

Value achievement_ui_achievement_frame(const Value& id) {
  const Value info = achievement_get(id);
  // Read once while the frame is built, so switching the mode affects only frames built
  // afterwards.
  const bool developer = static_cast<bool>(DEVELOPER_MODE);
  const double header_scale = real(FONT_HEADER_BASE_SCALE);
  // Exactly one cell of the top row gets width 0: the title for players, the id cell in developer
  // mode, where the title changes to -1.
  const Value title =
      struct_create({{"name", "Title"},
                     {"size", array_of({developer ? -1 : 0, -1})},
                     {"renderers", struct_create({{"text", achievement_get_name(id)},
                                                  {"font", FONT_HEADER},
                                                  {"scale", header_scale * 0.7},
                                                  {"color", kCream},
                                                  {"alignment", array_of({0, 1})}})}});
  // Outside developer mode these three stay undefined and are still put into the row's cells, so
  // the layout code has to accept undefined entries there.
  Value id_cell, reset, complete;
  if (developer) {
    // id_click reads the id from these properties and not from the displayed text.
    id_cell = struct_create({{"name", "Achievement ID"},
                             {"size", array_of({0, -1})},
                             {"interactive", true},
                             {"properties", struct_create({{"achievement_id", id}})},
                             {"on_click", function_value(&id_click)},
                             {"renderers", struct_create({{"text", id},
                                                          {"font", FONT_HEADER},
                                                          {"scale", header_scale * 0.5},
                                                          {"color", function_value(&id_color)},
                                                          {"alignment", array_of({0, 1})}})}});
    reset = achievement_ui_icon_button(asset_get_index("sp_ui_exit"), id,
                                       function_value(&reset_action));
    complete = achievement_ui_icon_button(asset_get_index("sp_ui_accept"), id,
                                          function_value(&complete_action));
  }
  // An undefined definition counts as not implemented. The colour of the count is settled here,
  // while bar_draw reads the mark again whenever it draws.
  const bool done = info.is_struct_value() && static_cast<bool>(info["implemented"]);
  // bar_draw and count_text find their data through these properties, so the keys "achievement_id"
  // and "info" must match what they read. The height of 90 equals the size of the icon buttons in
  // the same row.
  const Value bar = struct_create(
      {{"name", "Progress Bar"},
       {"size", array_of({0.4, 90})},
       {"padding", 20},
       {"properties", struct_create({{"achievement_id", id}, {"info", info}})},
       {"renderers", array_of({struct_create({{"draw", function_value(&bar_draw)}}),
                               struct_create({{"text", function_value(&count_text)},
                                              {"font", FONT_OUTLINE},
                                              {"color", done ? kCream : kUnimplementedCount},
                                              {"alignment", array_of({2, 1})}})})}});
  const Value top = struct_create({{"name", "Top Row"},
                                   {"size", array_of({1, -1})},
                                   {"cells_gap", 10},
                                   {"cells", array_of({title, id_cell, bar, reset, complete})}});
  const Value description = struct_create(
      {{"name", "Description Section"},
       {"size", array_of({1, -1})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(backdrop()),
                               struct_create({{"text", achievement_get_description(id)},
                                              {"multi_line", true},
                                              {"alignment", array_of({0, 1})},
                                              {"scale", header_scale * 0.6},
                                              {"color", kGold},
                                              {"font", FONT_HEADER}})})}});
  return struct_create({{"size", array_of({1, -1})},
                        {"padding", 20},
                        {"renderers", array_of({background_renderer(shadow(), backdrop())})},
                        {"cells_type", "column"},
                        {"cells_gap", 10},
                        {"cells", array_of({top, description})}});
}

// The tree has to be parsed first, with the list holding just its heading, because the frames are
// then added to it by the id "achievements_list".
void achievements_ui_spawn() {
  const Value left = struct_create({{"name", "Left Section"},
                                    {"size", array_of({0, 1})},
                                    {"cells_alignment", array_of({0, 0})},
                                    {"padding", array_of({0, 20})},
                                    {"cells", array_of({button_skd_back()})}});
  // The width is worked out here from the safe width: 2000 gives 1200.
  const Value list = struct_create(
      {{"id", "achievements_list"},
       {"name", "Achievements List"},
       {"size", array_of({real(RESOLUTION_SAFE_WIDTH) * 0.6, 1})},
       {"padding", 40},
       {"renderers", array_of({background_renderer(plate())})},
       {"scroller", struct_create({{"mousewheel_distance", get_vertical_mousewheel_distance()}})},
       {"cells_alignment", array_of({1, 0})},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells", array_of({list_header("Achievements")})}});
  // Empty, but of the same size as the left section, so that it balances it on the other side of
  // the list.
  const Value right = struct_create({{"name", "Right Section"}, {"size", array_of({0, 1})}});
  tl_parse(struct_create(
      {{"id", "achievements_ui"},
       {"size", array_of({GUIWIDTH, GUIHEIGHT})},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"padding", array_of({real(IPHONEX_INSET) + 20, 0})},
       {"renderers", array_of({struct_create({{"draw", function_value(&draw_backdrop)}})})},
       {"callbacks", struct_create({{"event", "resolution_change"},
                                    {"persistent", true},
                                    {"callback", function_value(&resize)}})},
       {"cells", array_of({left, list, right})}}));
  // The key of each achievement is computed once and stored beside its id, so the sort needs no
  // further lookups of progress.
  const Value entries = array_create(0);
  for (const Value& id : array_items(ACHIEVEMENT_IDS)) {
    array_push(entries,
               struct_create({{"id", id}, {"sort_index", achievements_ui_sort_index(id)}}));
  }
  const Value sorted = sort_by(entries, "sort_index", false);
  // Noted during the first pass, so that the second heading appears only when there is something
  // to put under it.
  bool any_unimplemented = false;
  for (const Value& entry : array_items(sorted)) {
    if (implemented(entry["id"])) {
      tl_add_cell("achievements_list", achievement_ui_achievement_frame(entry["id"]));
    } else {
      any_unimplemented = true;
    }
  }
  // Stopping here leaves out the spacer and the heading when every achievement is implemented.
  if (!any_unimplemented) return;
  tl_add_cells("achievements_list",
               array_of({struct_create({{"size", 50}}), list_header("Not Yet Implemented")}));
  // A second pass over the same sorted entries, made after the heading is added so that these
  // frames come below it and keep their order.
  for (const Value& entry : array_items(sorted)) {
    if (!implemented(entry["id"])) {
      tl_add_cell("achievements_list", achievement_ui_achievement_frame(entry["id"]));
    }
  }
}

// The list and its frames were added inside this tree, so removing it by its id is enough.
void achievements_ui_despawn() { tl_destroy("achievements_ui"); }

}  // namespace skirmada
