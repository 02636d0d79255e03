// The fighter's movement: the forced target, the nearby friends from the grid, the push away from
// overlapping friends and the run to the target point.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/instance_lists.h"
#include "engine/world/object.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/battlefield_grid.h"
#include "src/combat/distance_floor.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kNearbyRange = 80;
constexpr int kNearbyCap = 5;
constexpr int kCellsVisited = 9;
constexpr double kCrowdLimit = 1000;

double refresh_interval() { return 0.1 + 0.001 * std::pow(NUM_COMBATANTS.number(), 1.1); }

// a == b as Value's operator gives it, two instance ids compared by their numbers on the spot.
bool same_id(const Value& a, const Value& b) noexcept {
  if (a.is_ref() && b.is_ref() && a.ref_type() == RefType::Instance &&
      b.ref_type() == RefType::Instance) {
    return a.integer() == b.integer();
  }
  return a == b;
}

// The lists of the cells around a cell for one team, in the order of the cell's list of
// neighbouring keys, found in the team's table of cells once rather than at every refresh. A
// cell's list, once made, stays under its key until grid_clear (add_to_grid makes a list only for
// a key that has none, and only grid_clear destroys them), so a list found is good until then; a
// key with no list yet is looked up again at every use.
struct NeighbourCells {
  const void* table = nullptr;  // the team's table of cells the lists were found in
  std::array<Value, kCellsVisited> lists;
};

// The lists found so far for a list of neighbouring keys, or nullptr when there is no list or no
// table to look in.
NeighbourCells* neighbour_cells(const Value& adjacent, const Value& cells) {
  static std::unordered_map<int64_t, NeighbourCells> known;  // by the neighbours' list
  static uint64_t known_clears = 0;
  if (!adjacent.is_numeric() || !cells.is_struct_value()) return nullptr;
  if (known_clears != grid_clear_count()) {
    known.clear();
    known_clears = grid_clear_count();
  }
  NeighbourCells& n = known[static_cast<int64_t>(adjacent.number())];
  if (n.table != cells.struct_obj()) {
    n.table = cells.struct_obj();
    n.lists.fill(Value());
  }
  return &n;
}

}  // namespace

void o_combatant::fixed_target_set(const Value& target, double duration) {
  fixed_target = target;
  fixed_target_timer = duration;
}

void o_combatant::fixed_target_reset() {
  fixed_target = noone;
  fixed_target_timer = 0;
}

void o_combatant::fixed_target_update() {
  if (!real_gt(fixed_target_timer, 0)) {
    fixed_target = noone;
    return;
  }
  fixed_target_timer -= SLOMO_SECONDS.number();
  const o_combatant* t = combatant_instance(fixed_target);
  if (real_le(fixed_target_timer, 0) || !t) {
    fixed_target_reset();
  } else if (real_le(t->record_hp(), 0) || t->invisible || t->invulnerable) {
    fixed_target_reset();
  }
}

void o_combatant::refresh_nearby_friendlies_list() {
  nearby_friends_version_ = ~uint64_t{0};
  ds_list_clear(nearby_friendly_combatants);
  int count = 0;
  const Value cells = GRID_INSTANCES.at(static_cast<int64_t>(team));
  NeighbourCells* around = neighbour_cells(adjacent_coords, cells);
  // The cell's neighbours, read only for a key whose list is not known; no list of them changes.
  std::optional<DsListView> coords;
  for (int i = 0; i < kCellsVisited && count < kNearbyCap; ++i) {
    Value found;
    Value& list = around ? around->lists[static_cast<size_t>(i)] : found;
    if (list.is_undefined()) {
      if (!coords) coords.emplace(adjacent_coords);
      const Value& key = (*coords)[static_cast<size_t>(i)];
      list =
          key.is_string() ? struct_get(cells, key.str()) : struct_get(cells, engine::string(key));
    }
    if (list.is_undefined()) continue;
    const DsListView members(list);  // the cell's list; only our own list changes below
    const int n = static_cast<int>(members.size());
    for (int j = 0; j < n && count < kNearbyCap; ++j) {
      const Value& other_id = members[static_cast<size_t>(j)];
      if (same_id(other_id, id.value())) continue;
      const o_combatant* o = combatant_instance(other_id);
      if (!o || !o->alive) continue;
      const double reach = o->friendly_radius + friendly_radius;
      if (!real_lt(point_distance_floor(x, y, o->x, o->y) - reach, kNearbyRange)) continue;
      const double gap = point_distance(x, y, o->x, o->y) - reach;
      if (real_lt(gap, kNearbyRange)) {
        ds_list_add(nearby_friendly_combatants, other_id);
        if (!static_cast<bool>(KILL_SHOT)) ++count;
      }
    }
  }
}

void o_combatant::separate_from_friendlies() {
  if (NUM_COMBATANTS > Value(kCrowdLimit) || invisible || invulnerable) return;
  if (GAMEPLAY_STATE > Value(1)) return;
  nearby_friendly_check_timer -= SLOMO_SECONDS.number();
  if (real_le(nearby_friendly_check_timer, 0)) {
    nearby_friendly_check_timer += refresh_interval();
    refresh_nearby_friendlies_list();
  }
  // The friends' fighters are found again only when one of the fighters has been freed.
  static const ObjectInfo* const fighters = object_info(o_combatant_object());
  const uint64_t version = object_list_version(*fighters);
  if (version != nearby_friends_version_) {
    const DsListView nearby(nearby_friendly_combatants);
    nearby_friends_.clear();
    for (size_t i = 0; i < nearby.size(); ++i)
      nearby_friends_.push_back(combatant_instance(nearby[i]));
    nearby_friends_version_ = version;
  }
  // The friends' lines the test below reads (their position and liveness, then the line of what
  // other fighters read of one), asked for together rather than one friend after another.
  for (const o_combatant* o : nearby_friends_) {
    if (!o) continue;
    __builtin_prefetch(&o->x);
    __builtin_prefetch(&o->friendly_radius);
  }
  for (size_t i = nearby_friends_.size(); i-- > 0;) {
    const o_combatant* o = nearby_friends_[i];
    if (!o || !o->Instance::alive() || !o->alive) continue;
    const double reach = o->friendly_radius + friendly_radius;
    if (!real_lt(point_distance_floor(o->x, o->y, x, y) - reach, 0)) continue;
    const double gap = point_distance(o->x, o->y, x, y) - reach;
    if (!real_lt(gap, 0)) continue;
    const double strength = real_gt(o->knock_speed, 0) ? 20 : 4;
    const double push = strength * std::fabs(gap);
    const double dir = point_direction(o->x, o->y, x, y);
    x_target += lengthdir_x(push, dir);
    y_target += lengthdir_y(push, dir);
  }
}

void o_combatant::move_towards_target() {
  const double speed = run_speed_realtime;
  const double distance = point_distance(x, y, x_target, y_target);
  const double step = std::min(2 * distance, speed) * SLOMO_SECONDS.number();
  if (!real_gt(step, 0)) return;
  const double dir = point_direction(x, y, x_target, y_target);
  x += lengthdir_x(step, dir);
  y += lengthdir_y(step, dir);
  if (!flying && real_gt(step, std::min(speed, 1000.0) * 0.6 * SLOMO_SECONDS.number()) &&
      real_le(swing_timer, 0) && real_le(z, 0)) {
    leg_forward = real_eq(leg_forward, 0) ? 1 : 0;
    z_speed = vary(GRAVITY * Value(0.1 * (1 + 0.05 * scale * visual_scale_modifier)), 0.1).number();
  }
}

}  // namespace skirmada
