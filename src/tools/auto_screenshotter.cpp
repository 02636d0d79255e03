/*
 * Takes a series of screenshots of the current screen, one per device size and, on some screens,
 * one per language within each size. A single instance drives the run as a small state machine:
 * on_create gathers languages, sizes and settings, on_step applies them and waits for the display
 * to settle, on_draw_gui_end saves the picture, and on_step then picks the next combination. The
 * run works through shared globals for screen mode, forced resolution, input kind and current
 * language. on_clean_up therefore has to run at the end to release the forced values and restore
 * the earlier settings.
 */
#include "src/tools/auto_screenshotter.h"

#include <cmath>
#include <utility>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/graphics/display.h"
#include "engine/io/dialog.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/gameplay_globals.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/echo.h"
#include "src/graphics/decals.h"
#include "src/graphics/iphonex_insets.h"
#include "src/graphics/resolution.h"
#include "src/settings/setting_info.h"
#include "src/settings/setting_queries.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/languages.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

namespace {

// The languages a run may capture: every one but the last, "Automatic".
constexpr int kLanguageAutomatic = 14;
// Counted in steps, not seconds.
constexpr double kSettleFrames = 10;

// Rounds before converting, so a fractional size still gives a whole number in file names and sort
// keys.
std::string whole(const Value& v) { return engine::string(Value(engine::round(real(v)))); }

}  // namespace

// --- Sizes ---------------------------------------------------------------------------------------

const StructType& AutoScreenshotSize::type_info() {
  static const StructType t(
      "AutoScreenshotSize", nullptr,
      {ENGINE_FIELD(AutoScreenshotSize, width), ENGINE_FIELD(AutoScreenshotSize, height),
       ENGINE_FIELD(AutoScreenshotSize, input), ENGINE_FIELD(AutoScreenshotSize, name),
       ENGINE_FIELD(AutoScreenshotSize, aspect_ratio),
       ENGINE_FIELD(AutoScreenshotSize, width_display),
       ENGINE_FIELD(AutoScreenshotSize, height_display),
       ENGINE_FIELD(AutoScreenshotSize, rounded_corners),
       ENGINE_FIELD(AutoScreenshotSize, sort_string)},
      struct_factory<AutoScreenshotSize>);
  return t;
}

AutoScreenshotSize::AutoScreenshotSize() : Struct(type_info()) {}

// Keeps the real pixel size in width and height and derives a display size with the same shape
// that covers the safe area. If the safe area were 1600x900, 2778x1284 (ratio 2.16) would keep
// height 900 and get width ceil(1947.2) = 1948, while 2752x2064 (ratio 1.33) would keep width 1600
// and get height 1200. h must not be zero, since the ratio divides by it.
AutoScreenshotSize::AutoScreenshotSize(const Value& w, const Value& h, const Value& kind,
                                       const Value& corners)
    : Struct(type_info()) {
  width = w;
  height = h;
  input = kind;
  // Holds only until AutoScreenshotSizes writes the member's name over it.
  name = "Something";
  aspect_ratio = real(width) / real(height);
  const double safe_w = real(RESOLUTION_SAFE_WIDTH), safe_h = real(RESOLUTION_SAFE_HEIGHT);
  // Within the engine's tolerance a ratio equal to the safe one is not smaller.
  if (Value(aspect_ratio) < Value(safe_w / safe_h)) {
    width_display = safe_w;
    height_display = std::ceil(safe_w / real(aspect_ratio));
  } else {
    height_display = safe_h;
    width_display = std::ceil(safe_h * real(aspect_ratio));
  }
  rounded_corners = corners.is_undefined() ? Value(false) : corners;
  // Begins with the input kind, so sorting by this text groups sizes of the same input; an example
  // is "touch_1948x900".
  sort_string = engine::string(input) + "_" + whole(width_display) + "x" + whole(height_display);
}

const StructType& AutoScreenshotSizes::type_info() {
  static const StructType t(
      "AutoScreenshotSizes", nullptr,
      {ENGINE_FIELD(AutoScreenshotSizes, desktop), ENGINE_FIELD(AutoScreenshotSizes, iphone),
       ENGINE_FIELD(AutoScreenshotSizes, ipad), ENGINE_FIELD(AutoScreenshotSizes, android)},
      struct_factory<AutoScreenshotSizes>);
  return t;
}

// Desktop and android are built from the same resolution and so get equal display sizes; the input
// kind and the name tell them apart. Only the iphone asks for rounded corners.
AutoScreenshotSizes::AutoScreenshotSizes() : Struct(type_info()) {
  desktop = Value(struct_new<AutoScreenshotSize>(RESOLUTION_SAFE_WIDTH, RESOLUTION_SAFE_HEIGHT,
                                                 Value("keyboard")));
  iphone =
      Value(struct_new<AutoScreenshotSize>(Value(2778), Value(1284), Value("touch"), Value(true)));
  ipad = Value(struct_new<AutoScreenshotSize>(Value(2752), Value(2064), Value("touch")));
  android = Value(struct_new<AutoScreenshotSize>(RESOLUTION_SAFE_WIDTH, RESOLUTION_SAFE_HEIGHT,
                                                 Value("touch")));
  // Each size takes its member's name.
  for (const auto& [member, member_name] : {std::pair<Value*, const char*>{&desktop, "desktop"},
                                            {&iphone, "iphone"},
                                            {&ipad, "ipad"},
                                            {&android, "android"}}) {
    struct_set(*member, "name", Value(member_name));
  }
}

// --- The run -------------------------------------------------------------------------------------

Value o_auto_screenshotter_register() {
  return object_register<o_auto_screenshotter>(
      "o_auto_screenshotter",
      {.vars = {
           ENGINE_VAR(o_auto_screenshotter, index),
           ENGINE_VAR(o_auto_screenshotter, language_index),
           ENGINE_VAR(o_auto_screenshotter, languages), ENGINE_VAR(o_auto_screenshotter, state),
           ENGINE_VAR(o_auto_screenshotter, screen_mode_start),
           ENGINE_VAR(o_auto_screenshotter, timer),
           ENGINE_VAR(o_auto_screenshotter, settings_overrides),
           ENGINE_VAR(o_auto_screenshotter, settings_prior),
           ENGINE_VAR(o_auto_screenshotter, changed_settings),
           ENGINE_VAR(o_auto_screenshotter, size_current),
           ENGINE_VAR(o_auto_screenshotter, size_previous), ENGINE_VAR(o_auto_screenshotter, sizes),
           ENGINE_VAR(o_auto_screenshotter, sizes_array),
           ENGINE_VAR(o_auto_screenshotter, screenshot_name)}});
}

Value o_auto_screenshotter_object() { return object_of<o_auto_screenshotter>(); }

// Returns false if a run is already going and undefined once a new one has been created. The
// tooltip is removed first so that one left open does not end up in the pictures.
Value auto_screenshotter_begin() {
  if (static_cast<bool>(AUTO_SCREENSHOTTING)) return false;
  mouseover_tooltip_despawn();
  instance_create(o_auto_screenshotter_object());
  return undefined;
}

void o_auto_screenshotter::on_create() {
  // 1-3.
  AUTO_SCREENSHOTTING = true;
  index = 0;
  language_index = 0;
  languages = array_create(0);
  decals_save();
  for (int i = 0; i <= kLanguageAutomatic; ++i) {
    if (language_is_enabled(i) && i != kLanguageAutomatic) array_push(languages, i);
  }
  // 4.
  state = 0;
  // Remembered before it is overwritten, because on_clean_up puts this value back.
  screen_mode_start = SCREEN_MODE;
  SCREEN_MODE = 0;
  timer = 0;
  // 5. The capture profile: large UI, every developer option at its default.
  settings_overrides = struct_create({{"uisc", 1}});
  for (const Value& id : array_items(SETTINGS_ORDER)) {
    const std::string key = engine::string(id);
    if (!struct_exists(settings_overrides, key) && setting_is_dev_only(id)) {
      struct_set(settings_overrides, key, setting_get_default_value(id));
    }
  }
  // 6.
  settings_prior = struct_create();
  // Stays false until the overrides are really applied, which tells on_clean_up whether there is
  // anything to restore. The prior values are read here, while no override is in force yet.
  changed_settings = false;
  for (const std::string& key : struct_get_names_list(settings_overrides)) {
    struct_set(settings_prior, key, setting_get_value(Value(key)));
  }
  // 7.
  size_current = undefined;
  size_previous = undefined;
  sizes = Value(struct_new<AutoScreenshotSizes>());
  sizes_array = array_create(0);
  for (const std::string& member : struct_get_names_list(sizes)) {
    array_push(sizes_array, struct_get(sizes, member));
  }
  sort_by(sizes_array, "sort_string", true);
  // 8-9.
  screenshot_name = Value(get_string("Screenshot Name", ""));
  // Without a name or a size the instance ends here, before any setting is changed and before the
  // begin event is sent.
  if (engine::string(screenshot_name).empty() || array_length(sizes_array) == 0) {
    instance_destroy(id.value());
    return;
  }
  tl_event_emit("auto_screenshotter_begin");
}

// Decides whether each size is captured in every language or only in the current one. It is asked
// again after each picture, so the answer follows the screen shown at that moment.
bool o_auto_screenshotter::multi_language_screen() {
  if (room() == room_ranch()) return true;
  if (room() != room_battle()) return false;
  return GAMEPLAY_STATE <= Value(1) || tl_exists("relic_chooser_ui") ||
         tl_exists("flyer_chooser_ui") || tl_exists("run_end_collectibles_ui");
}

// Uses the device's real size, not the display size, as in "AutoScreenshots/iphone_2778x1284/",
// followed by the region code and the chosen name. The language comes from LOCTEXT rather than
// from the languages list, so the path also works when that list is empty.
std::string o_auto_screenshotter::screenshot_path() const {
  const Value size = size_current;
  return "AutoScreenshots/" + engine::string(size["name"]) + "_" + whole(size["width"]) + "x" +
         whole(size["height"]) + "/" + loctext_language_get_region_code(LOCTEXT->current_language) +
         "/" + engine::string(screenshot_name) + ".png";
}

// One branch runs per call, so a new state takes effect on the next step at the earliest. States
// go 0, 1, 2, 3, 4 and then back to 1; the move from 3 to 4 happens in on_draw_gui_end.
void o_auto_screenshotter::on_step() {
  const int step = static_cast<int>(real(state));
  if (step == 0) {
    echo("Updating settings!");
    // True only on the first step of this state, so the settings are applied once while the timer
    // counts on to 10. The timer is then zeroed because state 2 counts with it too.
    if (timer == Value(0)) {
      for (const std::string& key : struct_get_names_list(settings_overrides)) {
        const Value value = struct_get(settings_overrides, key);
        echo("Changing setting", key, "to", value);
        setting_set_value(Value(key), value);
      }
      echo("Interpreting settings");
      settings_interpret();
      changed_settings = true;
    }
    timer = timer + 1;
    if (timer >= Value(kSettleFrames)) {
      timer = 0;
      state = state + 1;
    }
  } else if (step == 1) {
    // A run without a language to capture keeps the current one.
    if (array_length(languages) > 0) {
      loctext_set_current_language(array_get(languages, real(language_index)));
    }
    zuvov_recalculate_stats();
    tl_event_emit("relic_acquire");
    size_previous = size_current;
    size_current = array_get(sizes_array, real(index));
    const Value size = size_current;
    ROUNDED_CORNERS = size["rounded_corners"];
    RESOLUTION_FORCE_WIDTH = size["width_display"];
    RESOLUTION_FORCE_HEIGHT = size["height_display"];
    AUTO_SCREENSHOT_INPUT = size["input"];
    set_iphonex_insets(ROUNDED_CORNERS);
    echo("Preparing to take screenshot", size);
    const Value before = size_previous;
    // When only the language changed, index is the same and so are both sizes, and the resolution
    // is left alone. The first pass has no previous size and always sets it. Input is compared as
    // well, since two sizes can differ in nothing else that matters here.
    if (before.is_undefined() || before["input"] != size["input"] ||
        before["width_display"] != size["width_display"] ||
        before["height_display"] != size["height_display"]) {
      resolution_set();
    }
    state = state + 1;
  } else if (step == 2) {
    timer = timer + 1;
    if (timer >= Value(kSettleFrames)) {
      timer = 0;
      state = state + 1;
      sonavel_play("sfx_ui_click");
    }
  } else if (step == 3) {
    // Waits for the draw event, which saves the picture and moves the state on.
    timer = 0;
  } else if (step == 4) {
    const bool every_language = multi_language_screen();
    timer = 0;
    // Languages are the inner loop and sizes the outer one. With 3 languages and 4 sizes,
    // language_index runs 0, 1, 2, then wraps to 0 as index goes up, and the run ends after 12
    // pictures. An empty language list wraps at once, giving one picture per size.
    if (every_language) {
      language_index = language_index + 1;
      if (real(language_index) >= array_length(languages)) {
        language_index = 0;
        index = index + 1;
        if (real(index) >= array_length(sizes_array)) {
          // Returning at once keeps the ended run from being set back to state 1.
          instance_destroy(id.value());
          return;
        }
      }
    } else {
      // language_index is left as it is, so the next size is captured in the same language.
      index = index + 1;
      if (real(index) >= array_length(sizes_array)) {
        instance_destroy(id.value());
        return;
      }
    }
    state = 1;
  }
}

// Saves at the end of GUI drawing, so the interface is part of the picture. Leaving state 3 right
// away limits each combination to one file.
void o_auto_screenshotter::on_draw_gui_end() {
  if (state != Value(3)) return;
  screen_save(screenshot_path());
  state = 4;
}

// Also serves a run that was given up in on_create, where changed_settings is still false and the
// settings are left untouched. The forced sizes are cleared and the screen mode restored before
// resolution_set, so that it does not work with the capture values.
void o_auto_screenshotter::on_clean_up() {
  AUTO_SCREENSHOTTING = false;
  AUTO_SCREENSHOT_INPUT = undefined;
  RESOLUTION_FORCE_HEIGHT = 0;
  RESOLUTION_FORCE_WIDTH = 0;
  SCREEN_MODE = screen_mode_start;
  loctext_set_current_language(0);
  resolution_set();
  if (static_cast<bool>(changed_settings)) {
    for (const std::string& key : struct_get_names_list(settings_prior)) {
      setting_set_value(Value(key), struct_get(settings_prior, key));
    }
    settings_interpret();
  }
}

}  // namespace skirmada
