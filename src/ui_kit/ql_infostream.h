#pragma once
// The older of the UI kit's two toasts: an instance of o_ql_infostream that draws a line of
// text, optionally led by an icon, over a shadow at the left edge of the GUI. It pops in with an
// elastic grow, lives three seconds by the UI clock, fades over its last half second and goes.
// Toasts stack upwards from 70 % of the GUI height, the newest lowest. It shares nothing with the
// frame-based info stream (skd_infostream).

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_ql_infostream : public engine::Instance {
 public:
  engine::Value priority = 0.0;  // the stack slot: 0 lowest, each one a toast height higher
  engine::Value lifetime = 3.0;  // seconds left
  engine::Value icon_sprite = -1.0;
  engine::Value icon_subimage = 0.0;
  engine::Value text = "Hey this is some text.";
  engine::Value text_color = 16777215.0;
  engine::Value height = 50.0;  // a slot's height and the shadow's before the pop-in scale
  engine::Value text_scale = 0.8;
  engine::Value ydraw_base = 0.0;  // the GUI y of the lowest slot, taken at creation
  engine::Value ydraw = 0.0;       // the current GUI y of the toast's centre line
  engine::Value ease_timer = 0.0;
  engine::Value ease_maxtime = 0.7;
  engine::Value display_font;
  engine::Value width = 0.0;  // the right end of what was drawn last

  void on_create() override;
  void on_draw() override {}
  void on_draw_gui() override;
};

engine::Value o_ql_infostream_register();
engine::Value o_ql_infostream_object();

// Shows a toast of the text in the colour (default white 16777215), led by the icon sprite (-1:
// none) at the subimage, in the font (FONT_REGULAR) at the scale (0.8). It takes the lowest slot
// and moves the older toasts up one; it removes older toasts with the same icon (unless
// replace_icon is false; never for no icon) or the same text (unless replace_text is false), and
// only the toasts below the last one removed move up.
void spawn_ql_infostream(const engine::Value& text, const engine::Value& color = engine::undefined,
                         const engine::Value& icon = engine::undefined,
                         const engine::Value& subimage = engine::undefined,
                         const engine::Value& replace_icon = engine::undefined,
                         const engine::Value& replace_text = engine::undefined,
                         const engine::Value& font = engine::undefined,
                         const engine::Value& scale = engine::undefined);

}  // namespace skirmada
