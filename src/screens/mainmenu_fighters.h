#pragma once
// The main menu's fighters and their hit impacts. o_mainmenu_combatant is the parent of the
// dudes (team 0) and the gorilla (team 1): each runs at the nearest fighter of its hostile
// object, and once in reach a dude hits whenever its attack timer has run out, the gorilla only
// on the frames on which the menu music passes a beat (MAINMENU_PULSED_THIS_FRAME). Every blow
// spawns an impact between the two fighters. None of them draws in its own draw event: the
// menu's battle display sets xdraw and ydraw and calls draw_mainmenu_combatant and
// _mainmenu_impact_draw, back to front.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_mainmenu_combatant : public engine::Instance {
 public:
  engine::Value xdraw = 0, ydraw = 0;
  engine::Value scale = 1, xscale = 1, yscale = 1;
  engine::Value radius = 100;
  engine::Value z = 0, z_speed = 0;
  engine::Value y_offset = 0;
  engine::Value team = 0;
  engine::Value height = 0;
  engine::Value hit_sound = "sfx_combat_punch";
  engine::Value thrown_sound = "";
  engine::Value hostile_object = -1;
  engine::Value smear_sprite = -1;
  engine::Value rotation = 0;
  engine::Value throw_chance = 0;
  engine::Value move_speed = 500;     // world pixels per second
  engine::Value attack_timer = 0;     // seconds until a dude may hit again
  engine::Value attack_cooldown = 1;  // seconds between a dude's blows
  engine::Value swing_timer = 0;      // seconds left of the current swing
  engine::Value shake_timer = 0;      // seconds left of the shake after being hit
  engine::Value dude_type;

  void on_create() override;
  void on_step() override;
  // Draws the body at (xdraw, ydraw - z + y_offset), frame 2 while swinging with the smear over
  // it, frame 0 otherwise, shaking after a hit; advances the swing and shake timers.
  void draw_mainmenu_combatant();
  // Runs towards the target at move_speed; true once within reach (the two radii).
  bool _move_towards_target(const engine::Value& target);
  // One blow at the target: an impact two thirds of the way to it at the mean body height,
  // scale 0.3 for a dude's blow and 1 for the gorilla's; the target shakes.
  void _attack_target(const engine::Value& target);
};

class o_mainmenu_dude : public o_mainmenu_combatant {
 public:
  void on_create() override;
};

class o_mainmenu_gorilla : public o_mainmenu_combatant {
 public:
  void on_create() override;
};

class eff_mainmenu_impact : public engine::Instance {
 public:
  engine::Value timer = 0, maxtime = 0.25, scale = 1, z = 30, rotation = 0;
  engine::Value xdraw = 0, ydraw = 0;
  void on_create() override;
  // Advances the timer by the slowed seconds, draws the burst shrinking from scale to nothing
  // at (xdraw, ydraw - z), and destroys the instance once the timer reaches maxtime.
  void _mainmenu_impact_draw();
};

engine::Value o_mainmenu_combatant_register();
engine::Value o_mainmenu_dude_register();
engine::Value o_mainmenu_gorilla_register();
engine::Value eff_mainmenu_impact_register();
engine::Value o_mainmenu_combatant_object();
engine::Value o_mainmenu_dude_object();
engine::Value o_mainmenu_gorilla_object();
engine::Value eff_mainmenu_impact_object();

}  // namespace skirmada
