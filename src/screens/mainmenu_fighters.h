#pragma once
// The main menu's fighters and their hit bursts. o_mainmenu_combatant is the parent of the dudes
// (team 0) and the gorilla (team 1). Every step a fighter looks for the nearest fighter of its
// hostile object, runs at it in small hops and strikes once the gap between their circles is
// below its attack range: a dude whenever its attack timer has run out, the gorilla only on the
// frames on which the menu music passes a beat (MAINMENU_PULSED_THIS_FRAME). Every gorilla
// strike throws its target and up to five more dudes nearby; a thrown dude flies, spins, lands,
// slides, lies stunned, hops back up and runs in again. The strike rhythm follows the tempo of
// the playing music.
//
// None of them draws in its own draw event, which the dude, the gorilla and the burst leave empty
// so that the room never paints them at their arena points: the menu's battle display sets xdraw
// and ydraw and calls draw_mainmenu_combatant and _mainmenu_impact_draw, back to front. The swing
// timer runs down only while a fighter is drawn.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_mainmenu_combatant : public engine::Instance {
 public:
  engine::Value xdraw = 0, ydraw = 0;
  engine::Value rotation = 0;  // degrees
  engine::Value xscale = 1, yscale = 1, scale = 1;
  engine::Value z = 0, z_speed = 0;  // height above the ground point, upward speed
  engine::Value radius = 100;
  engine::Value y_offset = 0;  // from the ground point to the sprite's origin
  engine::Value team = 0;
  engine::Value attack_timer = 0, swing_timer = 0;
  engine::Value attack_maxtime = 0.5, swing_maxtime = 0.15;
  engine::Value knock_speed = 0, knock_direction = 0;
  engine::Value stun_timer = 0, stun_duration = 3;
  engine::Value xscale_cooldown = 0;
  engine::Value x_target = 0, y_target = 0;
  engine::Value attack_range = 80;
  engine::Value run_speed = 1000;
  engine::Value leg_forward = 0;
  engine::Value throw_chance = 0;
  engine::Value swing_direction = 0;
  engine::Value hostile_object = -1;
  engine::Value spin_speed = 0;  // degrees per second while flying stunned
  engine::Value speed_modifier = 1;
  engine::Value smear_sprite = -1;
  // Kept for the sound and height of the fighter's kind: 2 * |y_offset|.
  engine::Value height = 0;
  engine::Value hit_sound = "sfx_combat_punch";
  engine::Value thrown_sound = "";
  engine::Value dude_type;

  void on_create() override;
  // Tempo, timers, fall, knock slide, stun, targeting, strike and run, in that order.
  void on_step() override;
  // Draws the body at (xdraw, ydraw - z + y_offset) in its pose (frame 2 swinging, 1 lying
  // stunned, 0 otherwise), lunging along the swing, with the smear over the first 30 % of the
  // swing; then runs the swing timer down.
  void draw_mainmenu_combatant();
  // Runs towards (x_target, y_target) for one frame, hopping while faster than 60 % of the top
  // speed on the ground.
  void _move_towards_target();
  // Starts a throw along the direction: knock slide, stun and an upward push.
  void _get_thrown(double direction);
  // One strike at the target: timers, swing, a throw by the throw chance with its sweep of up
  // to five more enemies, and a burst between the two.
  void _attack_target(o_mainmenu_combatant& target);
};

class o_mainmenu_dude : public o_mainmenu_combatant {
 public:
  void on_create() override;
  void on_draw() override {}
};

class o_mainmenu_gorilla : public o_mainmenu_combatant {
 public:
  void on_create() override;
  void on_draw() override {}
};

class eff_mainmenu_impact : public engine::Instance {
 public:
  engine::Value timer = 0, maxtime = 0.25, scale = 1, z = 30, rotation = 0;
  engine::Value xdraw = 0, ydraw = 0;
  void on_create() override;
  void on_draw() override {}
  // Advances the timer by the slowed seconds, draws the burst shrinking from scale to nothing
  // at (xdraw, ydraw - z), and destroys the instance once the timer reaches maxtime.
  void _mainmenu_impact_draw();
};

// The free space between two fighters' circles; negative when they overlap.
double mainmenu_combatant_gap(const o_mainmenu_combatant& a, const o_mainmenu_combatant& b);

engine::Value o_mainmenu_combatant_register();
engine::Value o_mainmenu_dude_register();
engine::Value o_mainmenu_gorilla_register();
engine::Value eff_mainmenu_impact_register();
engine::Value o_mainmenu_combatant_object();
engine::Value o_mainmenu_dude_object();
engine::Value o_mainmenu_gorilla_object();
engine::Value eff_mainmenu_impact_object();

}  // namespace skirmada
