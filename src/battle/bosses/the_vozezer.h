#pragma once
// The Vozezer: a boss enemy type that waits dormant at the arena centre until the dudes have
// pummelled it, emerges, fights with a nova, teleports, gusts and lightning, calls in a wave of
// enemies behind an invulnerability shield each time it is brought to half health, turns into
// its cosmic form through a ground-shattering transition when first beaten, and fights again.
// Its whole per-battle state lives in variables of its battle instance, declared by its set-up.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/battle/the_vozezer.h"

namespace skirmada {

// The numbers of the fight's states, published through VOZEZER_STATE.
namespace VozezerState {
inline constexpr int DORMANT = 0;
inline constexpr int EMERGING = 1;
inline constexpr int FIRST_PHASE = 2;
inline constexpr int FIRST_PHASE_WAVE = 3;
inline constexpr int TRANSITION = 4;
inline constexpr int COSMIC_PHASE = 5;
inline constexpr int COSMIC_PHASE_WAVE = 6;
}  // namespace VozezerState

// The steps of the transition into the cosmic form.
namespace VozezerTransitionState {
inline constexpr int RUMBLE = 0;
inline constexpr int FIRST_CRACK = 1;
inline constexpr int SECOND_CRACK = 2;
inline constexpr int THIRD_CRACK = 3;
inline constexpr int QUAKE = 4;
inline constexpr int SHATTER = 5;
inline constexpr int DONE = 6;
}  // namespace VozezerTransitionState

inline engine::Value VOZEZER_LIGHTNING_SCOREBOARD_SOURCE;
inline engine::Value VOZEZER_NOVA_SCOREBOARD_SOURCE;
inline engine::Value VOZEZER_WAVE_SCOREBOARD_SOURCE;

// One wave of summoned enemies. Building one registers the trait callbacks of its enemy type
// in the current battle, so that the wave's enemies fight with their traits.
class VozezerWave : public engine::Struct {
 public:
  engine::Value enemy_type;
  engine::Value quantity = 0;

  VozezerWave();
  VozezerWave(const engine::Value& type, const engine::Value& count);
  static const engine::StructType& type_info();
};

// Registers the texts of its three attacks, their scoreboard sources and the enemy type
// "vozezer" (declared with the other bosses' init routines in src/battle/bosses.h).
void init_the_vozezer();

// An expanding ring around the calling instance, final radius 1000 when none is given.
void eff_vozezer_spawn_pushback(const engine::Value& radius = engine::undefined);
// A brief glow around the calling instance's body.
void eff_vozezer_spawn_weak_aura();

// The Vozezer's form sprites.
engine::Value vozezer_emerged_sprite();
engine::Value vozezer_cosmic_sprite();

}  // namespace skirmada
