/*
 * Keeps one process-wide table that gives each name a kind and an index, and answers lookups in
 * both directions. Registration appends to the kind's list and to the name map under one mutex, so
 * the two always agree. Lookups by name try this table first and then ask the object and room
 * registries, whose answers come back as references too. Nothing is ever removed, so an index
 * stays valid once given.
 */
#include "engine/graphics/asset.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/world/object.h"
#include "engine/world/room.h"

namespace engine {

namespace {

// The pair in by_name is (kind, index), and the index is the position of the same name in
// names[kind]. Both containers must change together under the mutex.
struct Registry {
  std::mutex mutex;
  std::map<int, std::vector<std::string>> names;  // by kind, in index order
  std::unordered_map<std::string, std::pair<int, int64_t>> by_name;
};

Registry& registry() {
  static Registry* r = new Registry();  // lives as long as the program
  return *r;
}

}  // namespace

// The kind is truncated to an int, and a number without a case, such as 4 or 9, gives None.
RefType asset_ref_type(double kind) noexcept {
  switch (static_cast<int>(kind)) {
    case 0:
      return RefType::Object;
    case 1:
      return RefType::Sprite;
    case 2:
      return RefType::Sound;
    case 3:
      return RefType::Room;
    case 5:
      return RefType::Path;
    case 6:
      return RefType::Script;
    case 7:
      return RefType::Font;
    case 8:
      return RefType::Timeline;
    case 10:
      return RefType::Shader;
    case 11:
      return RefType::Sequence;
    case 12:
      return RefType::AnimCurve;
    case 13:
      return RefType::ParticleSystem;
    default:
      return RefType::None;
  }
}

// The first two names of a kind get 0 and 1, and registering the first again gives 0 without
// adding anything.
int64_t asset_register(double kind, std::string name) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  int k = static_cast<int>(kind);
  auto it = r.by_name.find(name);
  if (it != r.by_name.end()) {
    if (it->second.first == k) return it->second.second;
    runtime_error("asset_register :: the name \"" + name + "\" already names another asset");
  }
  auto& list = r.names[k];
  auto index = static_cast<int64_t>(list.size());
  // The list takes a copy first, because the next line moves the name away.
  list.push_back(name);
  r.by_name.emplace(std::move(name), std::make_pair(k, index));
  return index;
}

int64_t asset_count(double kind) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.names.find(static_cast<int>(kind));
  return it == r.names.end() ? 0 : static_cast<int64_t>(it->second.size());
}

std::string asset_name(double kind, int64_t index) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.names.find(static_cast<int>(kind));
  if (it == r.names.end() || index < 0 || index >= static_cast<int64_t>(it->second.size())) {
    return "";
  }
  return it->second[static_cast<size_t>(index)];
}

// Takes no lock itself: asset_count locks the mutex, which is not recursive.
bool asset_index_exists(double kind, int64_t index) {
  return index >= 0 && index < asset_count(kind);
}

Value asset_get_index(StrArg name) {
  {
    // The inner block releases the mutex before the object and room registries are asked. A name
    // found here wins over an object or room of the same name.
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.by_name.find(std::string(name.view()));
    if (it != r.by_name.end()) {
      return Value::ref(asset_ref_type(it->second.first), it->second.second);
    }
  }
  Value obj = object_get_index(name.view());
  if (obj.is_ref()) return obj;
  return room_get_index(name.view());
}

double asset_get_type(StrArg name) {
  Value a = asset_get_index(name.view());
  if (!a.is_ref()) return asset_unknown;
  switch (a.ref_type()) {
    case RefType::Object:
      return asset_object;
    case RefType::Sprite:
      return asset_sprite;
    case RefType::Sound:
      return asset_sound;
    case RefType::Room:
      return asset_room;
    case RefType::Path:
      return asset_path;
    case RefType::Script:
      return asset_script;
    case RefType::Font:
      return asset_font;
    case RefType::Timeline:
      return asset_timeline;
    case RefType::Shader:
      return asset_shader;
    case RefType::Sequence:
      return asset_sequence;
    case RefType::AnimCurve:
      return asset_animationcurve;
    case RefType::ParticleSystem:
      return asset_particlesystem;
    default:
      return asset_unknown;
  }
}

// Rooms are walked through their own registry, while the other kinds count from 0 to n - 1. A kind
// with no assets gives an empty array.
Value asset_get_ids(double kind) {
  if (kind == asset_room) {
    std::vector<Value> rooms;
    for (Value r = room_first(); room_exists(r); r = room_next(r)) rooms.push_back(r);
    return array_from(std::move(rooms));
  }
  int64_t n = kind == asset_object ? static_cast<int64_t>(object_count()) : asset_count(kind);
  std::vector<Value> out;
  out.reserve(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) out.push_back(Value::ref(asset_ref_type(kind), i));
  return array_from(std::move(out));
}

}  // namespace engine
