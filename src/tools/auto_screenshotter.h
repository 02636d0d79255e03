#pragma once
// The developer tools' automatic screenshots: F9 in developer mode captures the screen the
// developer is looking at in four screen sizes (the desktop's, an Android phone's, an iPad's and
// an iPhone's, fitted to the safe resolution) and, on the ranch, in a battle's intro or fight and
// on the victory choosers, in every enabled language, as
// "AutoScreenshots/<size>_<width>x<height>/<region code>/<name>.png" in the save area.
//
// While a run lasts AUTO_SCREENSHOTTING is true and the rest of the game holds the scene still:
// the settings leave the screen alone, the resolution takes the forced size exactly, no tooltip
// shows, the battle nearly stops, the camera jumps to its target, the strike consumables wait
// and the persistent controller leaves the forced size in place.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// True from the screenshotter's creation until its clean-up.
inline engine::Value AUTO_SCREENSHOTTING = false;
// During a run, the input kind of the size being captured ("keyboard" or "touch").
inline engine::Value AUTO_SCREENSHOT_INPUT;

// One target screen: its nominal size and input kind, and the render size fitted to the safe
// resolution (a screen narrower than it keeps the safe width, a wider one the safe height).
class AutoScreenshotSize : public engine::Struct {
 public:
  engine::Value width = 0;
  engine::Value height = 0;
  engine::Value input = "keyboard";
  engine::Value name = "Something";
  engine::Value aspect_ratio = 1;
  engine::Value width_display = 0;
  engine::Value height_display = 0;
  engine::Value rounded_corners = false;
  engine::Value sort_string = "";

  AutoScreenshotSize();
  AutoScreenshotSize(const engine::Value& width, const engine::Value& height,
                     const engine::Value& input,
                     const engine::Value& rounded_corners = engine::undefined);
  static const engine::StructType& type_info();
};

// The four sizes, named after their members: desktop, iphone, ipad and android.
class AutoScreenshotSizes : public engine::Struct {
 public:
  engine::Value desktop, iphone, ipad, android;

  AutoScreenshotSizes();
  static const engine::StructType& type_info();
};

// One screenshot run; at most one lives (see auto_screenshotter_begin).
class o_auto_screenshotter : public engine::Instance {
 public:
  engine::Value index = 0;           // of the size in sizes_array
  engine::Value language_index = 0;  // of the language in languages
  engine::Value languages;           // the enabled languages among 0 to 13, ascending
  engine::Value state = 0;  // 0 profile, 1 size and language, 2 settling, 3 capture, 4 next
  engine::Value screen_mode_start = 0;
  engine::Value timer = 0;  // frames
  engine::Value settings_overrides;
  engine::Value settings_prior;
  engine::Value changed_settings = false;
  engine::Value size_current;
  engine::Value size_previous;
  engine::Value sizes;
  engine::Value sizes_array;
  engine::Value screenshot_name = "";

  void on_create() override;
  void on_step() override;
  void on_draw_gui_end() override;
  void on_clean_up() override;

  // Whether the screen shows in every language: the ranch, and a battle in its intro or fight or
  // with a victory chooser open.
  static bool multi_language_screen();
  // The file of the current size and language.
  std::string screenshot_path() const;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_auto_screenshotter_register();
// The registered object.
engine::Value o_auto_screenshotter_object();

// Starts a run: false while one is going; otherwise the hover tooltip goes, the screenshotter
// is made (asking for the run's name at once) and the answer is undefined.
engine::Value auto_screenshotter_begin();

}  // namespace skirmada
