/*
 * Shows the credits as a popup whose content scrolls upwards until it has left the screen, then
 * closes it. credits_spawn loads the entries for the current language, then the fonts, and then
 * turns the entry tree into nested columns and rows. From there scroll_step moves the content each
 * step, keeping its speed and offset in the frame's properties. The loaded fonts sit in the global
 * CREDITS_FONTS, keyed by the file name that the entries use, and are released when the popup's
 * root is destroyed.
 */
#include "src/screens/credits.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "src/files/json_files.h"
#include "src/graphics/resolution.h"
#include "src/screens/mainmenu.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/languages.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

// The content starts this far below its anchor at the top of the root and scrolls up from there.
constexpr double kStartOffset = 600;
constexpr double kAcceleration = 60;  // pixels per second, per second
constexpr double kTopSpeed = -100;    // pixels per second; upwards
// Multiplies the distance moved while the cursor is held, so the top speed of 100 becomes 500
// pixels per second.
constexpr double kHeldFactor = 5;
constexpr double kRootWidth = 2400;
constexpr int kRowCapacity = 3;

// The length of a value read as a list: 0 for anything that is no array.
size_t list_length(const Value& v) { return v.is_array() ? array_length(v) : 0; }

Value credits_font_of(const Value& entry) {
  // An entry without a font name, or with one that was not loaded, gives an undefined font. The
  // fonts must therefore be loaded before any frame is built.
  const Value key = entry["font"];
  if (!key.is_string() || !CREDITS_FONTS.is_struct_value() ||
      !struct_exists(CREDITS_FONTS, string(key))) {
    return Value();
  }
  return CREDITS_FONTS[string(key)];
}

Value row_frame() {
  // Each call makes a new struct with its own empty cell list, so rows never share their names.
  return struct_create({{"size", array_of({1, -1})},
                        {"padding", array_of({0, 10})},
                        {"cells_type", "row"},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells_gap", 70},
                        {"cells", array_create(0)}});
}

Value scroll_step(const Value& self, Args) {
  const Value properties = self["properties"];
  // Without the frame system the elapsed time counts as 0 and the content stands still for that
  // step.
  const double dt = TRELLANEFRAMES ? real(TRELLANEFRAMES->seconds_delta) : 0;
  // Upward speed is negative, so max is what limits it. From rest it reaches -60 after one second
  // and stops at -100 after about 1.67 seconds.
  const double speed = std::max(kTopSpeed, real(properties["offset_speed"]) - kAcceleration * dt);
  struct_set(properties, "offset_speed", speed);
  double dy = speed * dt;
  // The factor applies to this step's distance and not to the stored speed, so letting go returns
  // at once to the normal pace.
  if (tl_cursor_held()) dy *= kHeldFactor;
  const double offset = real(properties["offset_y"]) + dy;
  struct_set(properties, "offset_y", offset);
  tl_set_offset(self["id"], 0, offset);
  const Trellane* frame = tl_frame(self["id"]);
  // A bottom edge above 0 means the last line has left the top of the screen. Clearing the popups
  // then ends the credits, as their root was opened as a popup tooltip.
  if (frame && real(struct_cast<TrellaneBox>(frame->edge)->bottom) < 0) {
    popup_tooltips_clear_all();
  }
  return Value();
}

Value fit_root_to_gui(const Value& self, Args) {
  // The width stays fixed and the height is read again, since the root was built with the height
  // of the earlier resolution.
  tl_set_size(self["id"], kRootWidth, GUIHEIGHT);
  return Value();
}

}  // namespace

Value CreditsFile() {
  return struct_create({{"credits", array_create(0)}, {"affiliations", array_create(0)}});
}

Value CreditsEntry(const Value& id, const Value& kind, const Value& text, const Value& font,
                   const Value& entries) {
  // An undefined list becomes a new empty array for each entry. The parent text starts empty and
  // is filled in by _credits_entry_pass_down.
  return struct_create({{"id", id},
                        {"kind", kind},
                        {"text", text},
                        {"font", font},
                        {"entries", entries.is_undefined() ? array_create(0) : entries},
                        {"parent_text", ""}});
}

Value credits_load() {
  const std::string code = language_get_lk_code(undefined);
  const Value file = json_load_struct_from_file(
      Value(included_file_get_path("credits/credits." + code + ".json")));
  // A file that cannot be read as a struct gives an empty one, so the caller can look up its lists
  // in either case.
  if (!file.is_struct_value()) return struct_create();
  for (size_t i = 0; i < list_length(file["credits"]); ++i) {
    _credits_entry_pass_down(file["credits"].at(static_cast<int64_t>(i)));
  }
  for (size_t i = 0; i < list_length(file["affiliations"]); ++i) {
    _credits_entry_pass_down(file["affiliations"].at(static_cast<int64_t>(i)));
  }
  return file;
}

void _credits_entry_pass_down(const Value& entry) {
  if (!entry.is_struct_value() || !struct_exists(entry, "entries")) return;
  const Value children = entry["entries"];
  for (size_t i = 0; i < list_length(children); ++i) {
    const Value child = children.at(static_cast<int64_t>(i));
    if (!child.is_struct_value()) continue;
    // Each child gets the text of its direct parent and not of the whole chain: under a team "Art"
    // with a role "Painter", the role gets "Art" and its contributors get "Painter". The entries
    // are changed in place.
    struct_set(child, "parent_text", entry["text"]);
    _credits_entry_pass_down(child);
  }
}

void _credits_fonts_remap() {
  // Maps font names used by the credits to files in the Fonts folder; a name not listed here is
  // loaded from the credits folder.
  struct_set(CREDITS_FONT_REMAP, "maiden-orange-regular-credits.ttf", "MaidenOrange-Regular.ttf");
  struct_set(CREDITS_FONT_REMAP, "pt-sans-narrow-bold-credits.ttf", "PTSansNarrow-Bold.ttf");
  struct_set(CREDITS_FONT_REMAP, "noto-sans-jp-semibold-credits.ttf", "NotoSansJP-SemiBold.ttf");
  struct_set(CREDITS_FONT_REMAP, "noto-sans-kr-semibold-credits.ttf", "NotoSansKR-SemiBold.ttf");
  struct_set(CREDITS_FONT_REMAP, "noto-sans-sc-semibold-credits.ttf", "NotoSansSC-SemiBold.ttf");
}

void _credits_font_load(const Value& file, const Value& size, const Value& bold,
                        const Value& outline, const Value& spacing, const Value& yoffset,
                        const Value& yoffset_top, const Value& height) {
  const std::string name = string(file);
  std::string path = "credits/" + name;
  if (struct_exists(CREDITS_FONT_REMAP, name)) {
    path = "Fonts/" + string(CREDITS_FONT_REMAP[name]);
  }
  // The font is stored under the name the entries use even when the path was remapped:
  // "pt-sans-narrow-bold-credits.ttf" loads "Fonts/PTSansNarrow-Bold.ttf" but keeps its own key.
  // Storing it under the new name would make credits_font_of miss it.
  struct_set(CREDITS_FONTS, name,
             font_load(Value(path), size, bold, outline, spacing, yoffset, yoffset_top, height));
}

void credits_fonts_load() {
  // The remap table must be filled before the first load, and the unload both releases fonts from
  // an earlier opening and leaves the empty struct that the loads write into.
  _credits_fonts_remap();
  credits_fonts_unload();
  _credits_font_load("maiden-orange-regular-credits.ttf", 84, false, undefined, 120, 16, undefined,
                     105);
  _credits_font_load("pt-sans-narrow-bold-credits.ttf", 84, false, undefined, 84 * 1.4, -4, -20,
                     undefined);
  for (const char* file : {"noto-sans-jp-semibold-credits.ttf", "noto-sans-kr-semibold-credits.ttf",
                           "noto-sans-sc-semibold-credits.ttf"}) {
    _credits_font_load(file, 70, false, undefined, 70 * 1.4, -4, undefined, 105);
  }
}

void credits_fonts_unload() {
  // On the first call there may be no struct yet, hence the check. Replacing the struct afterwards
  // means a second call finds no names and unloads no font twice.
  if (CREDITS_FONTS.is_struct_value()) {
    for (const std::string& key : struct_get_names_list(CREDITS_FONTS)) {
      font_unload(CREDITS_FONTS[key]);
    }
  }
  CREDITS_FONTS = struct_create();
}

Value _credits_contributor_frame(const Value& entry, const Value& colour) {
  return struct_create(
      {{"size", array_of({-1, -1})},
       {"renderers",
        array_of({struct_create({{"text", entry["text"]},
                                 {"font", credits_font_of(entry)},
                                 {"scale", real(FONT_HEADER_BASE_SCALE) * 0.7},
                                 {"color", colour.is_undefined() ? Value(kCreditsCream) : colour},
                                 {"alignment", array_of({0, 1})}})})}});
}

Value _credits_role_frame(const Value& entry) {
  // The ornament colour is picked once at building. The strips on both sides have width 0, which
  // fills, so they share the space the title leaves and keep it centred.
  const Value ornament = static_cast<bool>(DARK_UI_MODE) ? Value(1513239) : Value(458873);
  const Value title = struct_create(
      {{"size", array_of({-1, -1})},
       {"renderers", array_of({struct_create({{"text", entry["text"]},
                                              {"font", credits_font_of(entry)},
                                              {"scale", real(FONT_HEADER_BASE_SCALE) * 0.9},
                                              {"color", kCreditsCream}})})}});
  return struct_create(
      {{"size", array_of({1, -1})},
       {"padding", array_of({0, array_of({40, 0})})},
       {"cells_gap", 30},
       {"cells",
        array_of({struct_create(
                      {{"size", array_of({0, 45})},
                       {"renderers", array_of({left_filigree_renderer(ornament, undefined)})}}),
                  title,
                  struct_create({{"size", array_of({0, 45})},
                                 {"renderers",
                                  array_of({right_filigree_renderer(ornament, undefined)})}})})}});
}

Value _credits_section_frame(const Value& entries) {
  // Walks the entries in order and calls itself for nested ones, so a section becomes a column
  // that holds further columns.
  const Value cells = array_create(0);
  Value row;
  int count = 0;
  for (size_t i = 0; i < list_length(entries); ++i) {
    const Value entry = entries.at(static_cast<int64_t>(i));
    if (!entry.is_struct_value()) continue;
    const Value kind = entry["kind"];
    if (kind == Value("contributor")) {
      // A new row starts with the first contributor and whenever the current one is full, so seven
      // names become rows of 3, 3 and 1.
      if (row.is_undefined() || count >= kRowCapacity) {
        count = 0;
        row = row_frame();
        // The row goes into the column while still empty; the names pushed later reach it because
        // both refer to the same struct.
        array_push(cells, row);
      }
      // The flag is global, so the two colours keep alternating across rows and nested sections
      // instead of starting over in each.
      CREDITS_NAME_INDEX = !static_cast<bool>(CREDITS_NAME_INDEX);
      const int colour =
          static_cast<bool>(CREDITS_NAME_INDEX) ? kCreditsNameTeal : kCreditsNameAmber;
      array_push(row["cells"], _credits_contributor_frame(entry, colour));
      ++count;
    }
    if (kind == Value("role") || kind == Value("team")) {
      array_push(cells, _credits_role_frame(entry));
    }
    // The children follow the entry's own frame, which puts a role's names below its title.
    if (struct_exists(entry, "entries")) {
      array_push(cells, _credits_section_frame(entry["entries"]));
    }
  }
  return struct_create({{"size", array_of({1, -1})},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells", cells}});
}

void credits_spawn() {
  const Value model = credits_load();
  // Must come before the section frames are built, since each of them takes its font from
  // CREDITS_FONTS at that moment.
  credits_fonts_load();
  const Value logo =
      struct_create({{"size", array_of({0.8, -1})},
                     {"renderers", array_of({struct_create({{"sprite", title_sprite_get()}})})}});
  // Size -1 lets the column grow as tall as its content, and the anchor at the top middle makes
  // offset_y the distance of its top from the top of the root.
  const Value interior = struct_create(
      {{"name", "Scrolling Interior"},
       {"size", array_of({1, -1})},
       {"padding", array_of({100, 0})},
       {"origin", array_of({0.5, 0})},
       {"anchor", array_of({0.5, 0})},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells_alignment", array_of({1, 0})},
       {"properties", struct_create({{"offset_y", kStartOffset}, {"offset_speed", 0}})},
       {"on_step", function_value(&scroll_step)},
       {"cells", array_of({logo, _credits_section_frame(model["credits"]),
                           _credits_section_frame(model["affiliations"])})}});
  const Value root = struct_create(
      {{"takeover", true},
       {"size", array_of({kRootWidth, GUIHEIGHT})},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"priority", 5},
       {"renderers", array_of({struct_create({{"color", 0}, {"alpha", 0.95}})})},
       {"on_destroy", function_value([](const Value&, Args) {
          // The fonts live exactly as long as the popup, whether it scrolled to its end or was
          // closed earlier.
          credits_fonts_unload();
          return Value();
        })},
       {"callbacks", array_of({struct_create({{"event", "resolution_change"},
                                              {"persistent", true},
                                              {"callback", function_value(&fit_root_to_gui)}})})},
       {"attachments", array_of({interior})}});
  popup_tooltip_spawn(root, undefined, undefined);
}

}  // namespace skirmada
