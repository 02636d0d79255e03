#pragma once
// Developer markers: a filled circle, a small dot and a thick line, each with a black rim, shown
// in front of the room's instances for a while (timer seconds of real frame time; a negative
// timer is for ever, 0 means one last drawing).

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_circle_marker : public engine::Instance {
 public:
  engine::Value timer = -1, color = 16777215, radius = 100;
  void on_create() override;
  void on_draw() override;
};

class o_marker : public engine::Instance {
 public:
  engine::Value timer = -1, color = 16777215, radius = 12;
  void on_create() override;
  void on_draw() override;
};

class o_line_marker : public engine::Instance {
 public:
  engine::Value timer = -1, color = 16777215, width = 12, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  void on_create() override;
  void on_draw() override;
};

engine::Value o_circle_marker_register();
engine::Value o_marker_register();
engine::Value o_line_marker_register();
engine::Value o_circle_marker_object();
engine::Value o_marker_object();
engine::Value o_line_marker_object();

// A circle marker at (x, y) of the colour and radius, for timer seconds (1 when undefined); its id.
engine::Value spawn_circle_marker(const engine::Value& x, const engine::Value& y,
                                  const engine::Value& color, const engine::Value& radius,
                                  const engine::Value& timer = engine::undefined);
// A line marker from (x0, y0) to (x1, y1) of the colour and width, for ever; its id.
engine::Value spawn_line_marker(const engine::Value& x0, const engine::Value& y0,
                                const engine::Value& x1, const engine::Value& y1,
                                const engine::Value& color, const engine::Value& width);
// The same, living timer seconds.
engine::Value spawn_line_marker(const engine::Value& x0, const engine::Value& y0,
                                const engine::Value& x1, const engine::Value& y1,
                                const engine::Value& color, const engine::Value& width,
                                const engine::Value& timer);
// Creates nothing: noone.
engine::Value spawn_marker();

}  // namespace skirmada
