#include "src/core/instances/asset_lookup.h"

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

namespace {

// The engine's type code of a skeletal-animation sprite in a sprite's information.
constexpr double sprite_type_spine = 2;

// The asset index a reference or number stands for, when it is one of the kind's assets.
bool asset_index_of(const Value& asset, RefType ref, double kind, int64_t& index) {
  if (asset.is_ref() && asset.ref_type() != ref) return false;
  if (!is_numeric(asset)) return false;
  index = asset.integer();
  return asset_index_exists(kind, index);
}

bool sprite_exists(const Value& sprite) {
  int64_t i = 0;
  return asset_index_of(sprite, RefType::Sprite, asset_sprite, i);
}

bool particle_exists(const Value& particle) {
  int64_t i = 0;
  return asset_index_of(particle, RefType::ParticleSystem, asset_particlesystem, i);
}

std::string sprite_get_name(const Value& sprite) {
  int64_t i = 0;
  return asset_index_of(sprite, RefType::Sprite, asset_sprite, i) ? asset_name(asset_sprite, i)
                                                                  : std::string();
}

// The type code of a sprite's information: the engine layer draws bitmap sprites only (type 0),
// it has no skeletal-animation sprites.
double sprite_info_type(const Value& /*sprite*/) { return 0; }

bool spine_flag(const Value& sprite) { return sprite_info_type(sprite) == sprite_type_spine; }

// Walks every asset of a kind into its map; the first of a name keeps it. Returns how many
// skeletal sprites it recorded (sprites only).
// Every asset of a kind, in the engine's order. The engine lists rooms through their own
// registry (room_first, room_next) rather than through asset_get_ids.
Value asset_ids(double kind) {
  if (kind != asset_room) return asset_get_ids(kind);
  std::vector<Value> rooms;
  for (Value r = room_first(); room_exists(r); r = room_next(r)) rooms.push_back(r);
  return array_from(std::move(rooms));
}

template <class NameOf>
double fill(const Value& map, double kind, NameOf name_of, const char* what, bool sprites) {
  double spines = 0;
  const Value ids = asset_ids(kind);
  for (double i = 0; i < array_length(ids); ++i) {
    const Value id = ids[static_cast<int>(i)];
    const std::string name = name_of(id);
    if (struct_get(map, name).is_undefined()) {
      struct_set(map, name, id);
      if (sprites) {
        const bool spine = spine_flag(id);
        struct_set(ASSET_LOOKUP["spine_sprites"], name, spine);
        if (spine) ++spines;
      }
    } else {
      echo(std::string("Duplicate ") + what + " name found:", name, "Skipping addition to lookup.");
    }
  }
  return spines;
}

Value lookup(const char* map, const Value& name) {
  if (!name.is_string() || name.str().empty()) return Value(-1);
  const Value found = struct_get(ASSET_LOOKUP[map], name.str());
  if (found.is_undefined() || (found.is_ptr() && !found.raw_pointer())) return Value(-1);
  return found;
}

}  // namespace

void asset_lookup_init() {
  ASSET_LOOKUP = struct_create({{"sprites", struct_create()},
                                {"spine_sprites", struct_create()},
                                {"sounds", struct_create()},
                                {"objects", struct_create()},
                                {"rooms", struct_create()},
                                {"particles", struct_create()}});
  double spines = 0;
  spines += fill(ASSET_LOOKUP["sprites"], asset_sprite, sprite_get_name, "sprite", true);
  fill(
      ASSET_LOOKUP["sounds"], asset_sound,
      [](const Value& id) { return asset_name(asset_sound, id.integer()); }, "sound", false);
  fill(
      ASSET_LOOKUP["objects"], asset_object, [](const Value& id) { return object_get_name(id); },
      "object", false);
  fill(
      ASSET_LOOKUP["rooms"], asset_room, [](const Value& id) { return room_get_name(id); }, "room",
      false);
  fill(
      ASSET_LOOKUP["particles"], asset_particlesystem,
      [](const Value& id) { return asset_name(asset_particlesystem, id.integer()); },
      "particle system", false);
  echo("Asset Lookup Initialized");
  echo(struct_names_count(ASSET_LOOKUP["sounds"]), "Sounds");
  echo(struct_names_count(ASSET_LOOKUP["rooms"]), "Rooms");
  echo(struct_names_count(ASSET_LOOKUP["objects"]), "Objects");
  echo(struct_names_count(ASSET_LOOKUP["sprites"]), "Sprites");
  echo("   ", spines, "Spine Sprites");
  echo(struct_names_count(ASSET_LOOKUP["particles"]), "Particles");
  echo("==================");
}

Value sprite_get_id_by_name(const Value& name) { return lookup("sprites", name); }
Value audio_get_id_by_name(const Value& name) { return lookup("sounds", name); }
Value object_get_id_by_name(const Value& name) { return lookup("objects", name); }
Value room_get_id_by_name(const Value& name) { return lookup("rooms", name); }
Value particle_asset_get_id_by_name(const Value& name) { return lookup("particles", name); }

bool sprite_is_spine(const Value& sprite) {
  if (sprite.is_undefined() || !sprite_exists(sprite)) return false;
  const std::string name = sprite_get_name(sprite);
  const Value flags = ASSET_LOOKUP["spine_sprites"];
  // Before the lookup tables are built (a program that draws without the whole start-up) the
  // flag is worked out afresh each time.
  if (!flags.is_struct_value()) return static_cast<bool>(spine_flag(sprite));
  if (!struct_exists(flags, name)) struct_set(flags, name, spine_flag(sprite));
  return static_cast<bool>(struct_get(flags, name));
}

bool particle_asset_exists(const Value& particle) {
  if (particle.is_undefined()) return false;
  if (particle.is_string()) {
    const Value id = particle_asset_get_id_by_name(particle);
    if (id == Value(-1)) return false;
    return particle_exists(id);
  }
  return particle_exists(particle);
}

}  // namespace skirmada
