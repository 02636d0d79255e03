#pragma once
// Assets by name: sprites, sounds, objects, rooms and particle systems resolved to their ids
// through one record, ASSET_LOOKUP, built once at start-up.
//
// ASSET_LOOKUP holds six maps, keyed by the asset's name exactly as the engine reports it:
// sprites, spine_sprites (whether a sprite is a skeletal-animation sprite), sounds, objects,
// rooms and particles. When several assets of one kind share a name, the one listed first keeps
// the entry. The getters answer -1 (a real) for "", for a value that is not text and for a name
// no asset carries.

#include "engine/core/value.h"

namespace skirmada {

// The lookup record; undefined until asset_lookup_init runs.
inline engine::Value ASSET_LOOKUP;

// Builds ASSET_LOOKUP anew from every asset the engine lists, echoing each duplicate name and a
// summary.
void asset_lookup_init();
engine::Value sprite_get_id_by_name(const engine::Value& name);
engine::Value audio_get_id_by_name(const engine::Value& name);
engine::Value object_get_id_by_name(const engine::Value& name);
engine::Value room_get_id_by_name(const engine::Value& name);
engine::Value particle_asset_get_id_by_name(const engine::Value& name);
// Whether the sprite is a skeletal-animation sprite; false for undefined or a sprite that does
// not exist. A sprite that start-up did not see gets its flag on the first call.
bool sprite_is_spine(const engine::Value& sprite);
// Whether the particle-system asset (an id, or a name resolved first) exists.
bool particle_asset_exists(const engine::Value& particle);

}  // namespace skirmada
