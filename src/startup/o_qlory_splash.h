#pragma once
// The studio splash: once per program run, between the user transition and the main menu, the
// maker's logo pops in part by part over black, holds, fades, and the game goes on to the main
// menu. About 5.2 s of UI clock; no input shortens it. All its work, the clock included, runs in
// its GUI draw.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_qlory_splash : public engine::Instance {
 public:
  engine::Value title_timer;                // per part: seconds animated, at most its duration
  engine::Value title_sprite;               // per part: the sprite, in order of appearance
  engine::Value title_start_time;           // per part: start, counted from the end of the delay
  engine::Value title_xoffset;              // per part: origin from the GUI centre, at scale 1
  engine::Value title_yoffset;              //
  engine::Value title_anim_duration;        // per part: length of its pop-in
  engine::Value exploded = false;           // the last part has started and the shake was set off
  engine::Value animation_started = false;  // the jingle has been started
  engine::Value animation_start_delay = 0.5;
  engine::Value hold_duration = 2.25;  // from the last part's start to the fade
  engine::Value fadeout = 0;           // alpha of the black cover; grows 2 per second
  engine::Value shake = 0;             // pixels; decays 9 per second
  engine::Value timer = 0;             // UI-clock seconds since the splash began

  void on_create() override;
  void on_draw_gui() override;
};

engine::Value o_qlory_splash_register();
engine::Value o_qlory_splash_object();

}  // namespace skirmada
