#pragma once
// The asset registry: every asset the game names, by kind, with indices contiguous from 0 within
// each kind, looked up by name. Objects and rooms keep their own registries (object.h, room.h);
// the lookups here answer for them too. Each kind's facts (a sprite's size and frames, a sound's
// length) live with the layer that owns the kind, keyed by the index given here.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace engine {

inline constexpr double asset_unknown = -1;
inline constexpr double asset_object = 0;
inline constexpr double asset_sprite = 1;
inline constexpr double asset_sound = 2;
inline constexpr double asset_room = 3;
inline constexpr double asset_tiles = 4;
inline constexpr double asset_path = 5;
inline constexpr double asset_script = 6;
inline constexpr double asset_font = 7;
inline constexpr double asset_timeline = 8;
inline constexpr double asset_shader = 10;
inline constexpr double asset_sequence = 11;
inline constexpr double asset_animationcurve = 12;
inline constexpr double asset_particlesystem = 13;

// The reference type that stands for assets of a kind.
RefType asset_ref_type(double kind) noexcept;

// Registers an asset of a kind under a name and gives its index; a name already registered for
// the kind keeps its index. Names are unique across kinds: registering a name that another kind
// holds raises the engine's error.
int64_t asset_register(double kind, std::string name);
// The number of assets of a kind.
int64_t asset_count(double kind);
// The name of an asset, or "" when there is none.
std::string asset_name(double kind, int64_t index);
bool asset_index_exists(double kind, int64_t index);

// The asset of that name as a reference (objects and rooms included), or -1 when no asset has it.
Value asset_get_index(StrArg name);
// The kind of the asset of that name, or asset_unknown.
double asset_get_type(StrArg name);
// Every asset of a kind, as an array of references in index order.
Value asset_get_ids(double kind);

}  // namespace engine
