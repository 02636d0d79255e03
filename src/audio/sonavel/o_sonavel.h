#pragma once
// o_sonavel, the Sonavel driver: the one persistent instance that gives the library its place in
// the frame. Its Create sets up the engine's 3D audio (falloff model 4, linear distance clamped;
// the listener looking along +y with +z up); its Step runs the babblers, then every queued
// clip's update, newest first, then drops the stopped clips; its End Step moves the listener to
// the centre of the game view (at SONAVEL_AUDIO_POSITION_Z) and frees handed-over emitters whose
// delay, counted on the UI clock, has run out. A second instance is the fatal error "There can
// be only one Sonavel.".

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_sonavel : public engine::Instance {
 public:
  engine::Value emitters_to_cleanup = -1;     // ds_list of emitters handed over with a delay
  engine::Value emitter_cleanup_timers = -1;  // ds_list: the seconds left of each
  engine::Value babblers;                     // struct: sound id -> SonavelBabbler
  engine::Value listener;                     // struct {x, y}: where distances are measured from
  engine::Value _update_babblers;             // method: the babbler pass
  engine::Value queued_clips = -1;            // ds_list of SonavelClip, oldest first
  engine::Value update_listener_position;     // method: the listener to the view centre

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_clean_up() override;

  // The bodies of the two methods.
  void update_babblers();
  void move_listener();
};

// Registers the object (persistent) for the start-up registration table, and answers it.
engine::Value o_sonavel_register();
// The registered object.
engine::Value o_sonavel_object();
// The instance in SONAVEL_INSTANCE, or nullptr when there is none.
o_sonavel* sonavel_driver();

}  // namespace skirmada
