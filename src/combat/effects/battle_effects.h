#pragma once
// The battle effect spawners: the one way content code shows the purely visual effects of a
// battle on its fighters. A spawner takes an instance of one fixed effect object (from its pool
// under the object's pool tag, or newly made), places it and sets its fields; the effect then
// follows its fighter, times itself and gives itself back. Effects that must not pile up on one
// fighter are found again through a per-target record (keyed by the fighter's id in its text
// form) and restarted instead.
//
// Four ways of getting an instance, fixed per spawner: take or create (overhead sprite, taunt,
// body sprite); reuse with early finish (healing, giblet, stun, body backing: a pooled instance
// is configured completely and the spawner returns, a new one gets the rest from its Create);
// pooled at a position (mind spike, after-image, ghost pulse, toxin marker, explosion); plain
// creation (colour overlay, body copy). A returned instance is handed out again only after the
// battle object's begin step has resolved the pools. Spawners change no game state and report
// nothing; an optional argument that is missing or undefined takes its default.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The per-target records, made empty at start-up in this order; the battle object empties all
// but the toxin markers' at battle start, the taunts' and healings' again at the end of the
// battle room.
inline engine::Value MIND_SPIKE_SPRITES = engine::struct_create();        // the live mind spike
inline engine::Value INSTANCE_TAUNT_EFFECTS = engine::struct_create();    // the live taunt mark
inline engine::Value INSTANCE_TOXIN_SPRITES = engine::struct_create();    // the live toxin marker
inline engine::Value INSTANCE_BODY_SPRITES = engine::struct_create();     // array of body sprites
inline engine::Value INSTANCE_HEALING_EFFECTS = engine::struct_create();  // array of healings

// A sprite above the target for `lifetime` seconds of the UI clock.
void eff_spawn_overhead_sprite(const engine::Value& target, const engine::Value& sprite,
                               const engine::Value& color, const engine::Value& lifetime,
                               const engine::Value& scale = engine::undefined);
// The mind-spike mark (0.25 s on a dude, 0.4 s on an enemy); nothing for a target that does not
// exist; a live one restarts.
void eff_spawn_mind_spike(const engine::Value& target);
// An after-image of the fighter where it is drawn.
void eff_spawn_teleport_ghost(const engine::Value& combatant,
                              const engine::Value& color = engine::undefined);
// A pulse on the target's body (the ghost pulse sprite by default); a live one restarts.
void eff_spawn_ghost_fx(const engine::Value& target,
                        const engine::Value& sprite = engine::undefined);
// The taunter's mark (taunting true) or the taunted mark for `duration` seconds; one per target.
engine::Value eff_spawn_taunt(const engine::Value& target, const engine::Value& duration,
                              const engine::Value& taunting = engine::undefined);
// The toxin stack marker; the new marker, or undefined when the target's live one was refreshed.
engine::Value eff_spawn_toxin(const engine::Value& target);
// A sprite over the target's body; the new effect, or undefined when a live one of the same
// sprite was restarted.
engine::Value eff_spawn_body_sprite(const engine::Value& target, const engine::Value& sprite,
                                    const engine::Value& color,
                                    const engine::Value& maxtime = engine::undefined,
                                    const engine::Value& scale = engine::undefined,
                                    const engine::Value& rotation = engine::undefined);
// Healing sparkles on the target (white and the healing sprite by default).
void eff_spawn_healing(const engine::Value& target, const engine::Value& color = engine::undefined,
                       const engine::Value& sprite = engine::undefined);
// One giblet thrown from (x, y), its scale varied by 0.2; one more in NUM_GIBLETS.
void eff_spawn_giblet(const engine::Value& x, const engine::Value& y, const engine::Value& scale);
// Stun stars at (x, y) over the target, stored in its stun_instance; undefined (and nothing) for a
// target that does not exist.
engine::Value eff_spawn_stun(const engine::Value& x, const engine::Value& y,
                             const engine::Value& target);
// A sprite behind the target's body (scale 1 and 0.5 s by default).
void eff_spawn_body_backing(const engine::Value& target, const engine::Value& sprite,
                            const engine::Value& scale = engine::undefined,
                            const engine::Value& lifetime = engine::undefined);
// A full-screen flash of the colour from alpha to 0 over duration (1 and 0.25 by default), while
// FULLSCREEN_FLASHES is on.
void spawn_color_flash(const engine::Value& color, const engine::Value& alpha = engine::undefined,
                       const engine::Value& duration = engine::undefined);
// An explosion at (x, y, z): a slow-motion pulse (0.2 s at 0.1) unless slomo is false, a camera
// shake when shake is above 0, and the explosion at depth -y - 200 with the colour when given.
void eff_spawn_explosion(const engine::Value& x, const engine::Value& y, const engine::Value& z,
                         const engine::Value& scale = engine::undefined,
                         const engine::Value& color = engine::undefined,
                         const engine::Value& slomo = engine::undefined,
                         const engine::Value& shake = engine::undefined);
// A colour overlay over the view (black at full opacity by default); the caller drives it.
engine::Value eff_spawn_color_overlay(const engine::Value& color = engine::undefined,
                                      const engine::Value& alpha = engine::undefined);
// A still copy of the fighter's body (frame 1) where it stands.
void eff_spawn_combatant_body(const engine::Value& combatant);

// The electric links between two places. Each call starts a further effect from its pool (none
// is found again or merged), with its timer at 0; the effect follows its ends, times itself on
// the slow-motion clock and returns to its pool. A source or target that no longer exists is
// passed on, and the effect ends itself.
//
// A zap from the anomaly's position as it stands now (x, y and z, fixed) to the target
// (eff_anomaly_zap, pool "anom_zap").
void eff_spawn_anomaly_zap(const engine::Value& source, const engine::Value& target);
// The Vozezer's zap from source to target for duration seconds, 0.15 when not given
// (eff_vozezer_zap, pool "vozezer_zap").
void eff_spawn_vozezer_zap(const engine::Value& source, const engine::Value& target,
                           const engine::Value& duration = engine::undefined);
// The static beam from source to target for duration seconds, 0.15 when not given, drawn with
// the sprite (eff_static_beam, pool "stat_beam").
void eff_spawn_static_beam(const engine::Value& source, const engine::Value& target,
                           const engine::Value& sprite,
                           const engine::Value& duration = engine::undefined);

}  // namespace skirmada
