/*
 * Keeps a tree of groups in one registry and multiplies gains down it. Links are ids held at both
 * ends, the parent's on the child and the children's on the parent, so each change of parent must
 * update both. A new base, modifier or parent ends in a recursive recalculation that builds on the
 * parent's stored gain. Falloff distances travel separately, in a cascade that starts at the roots
 * and fills only gaps. A sound's volume is its own gain times the stored gain of its group.
 */
#include "src/audio/sonavel/sonavel_group.h"

#include "engine/core/array.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/core/data/array_basics.h"
#include "src/core/lists/exists.h"
#include "src/core/log/assertions.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kDefaultFalloffMin = 400;
constexpr double kDefaultFalloffMax = 1200;

// Whether `ancestor` is the group itself or lies above it.
bool is_self_or_above(const Value& group_id, const Value& ancestor) {
  // Climbs the parent links from `ancestor` until group_id turns up. With B under A and C under B,
  // asking for A from C visits C, B and A and answers true. An unregistered id or a root ends the
  // climb with false, and the depth limit ends it even on circular links.
  Value at = ancestor;
  for (int depth = 0; exists(at) && depth < 100000; ++depth) {
    if (at == group_id) return true;
    const SonavelGroup* g = _sonavel_group_find(at);
    if (!g) return false;
    at = g->parent_group;
  }
  return false;
}

}  // namespace

const StructType& SonavelGroup::type_info() {
  static const StructType t(
      "SonavelGroup", nullptr,
      {ENGINE_FIELD(SonavelGroup, id), ENGINE_FIELD(SonavelGroup, name),
       ENGINE_FIELD(SonavelGroup, gain_base), ENGINE_FIELD(SonavelGroup, gain_modifier),
       ENGINE_FIELD(SonavelGroup, gain), ENGINE_FIELD(SonavelGroup, falloff_min),
       ENGINE_FIELD(SonavelGroup, falloff_max), ENGINE_FIELD(SonavelGroup, parent_group),
       ENGINE_FIELD(SonavelGroup, children)},
      struct_factory<SonavelGroup>);
  return t;
}

// Each group gets its own children array. It starts as a root with a gain of 1 and no falloff
// distances.
SonavelGroup::SonavelGroup(const Value& id_, const Value& name_)
    : Struct(type_info()), id(id_), name(name_), children(array_create(0)) {}

void sonavel_group_create(const Value& id, const Value& name) {
  struct_set(SONAVEL_GROUPS, StrArg(id), Value(make_ref<SonavelGroup>(id, name)));
}

// The pointer is borrowed from the registry. Don't keep it across a sonavel_group_create for the
// same id, which puts another group in that place.
SonavelGroup* _sonavel_group_find(const Value& group_id) {
  if (!sonavel_group_exists(group_id)) return nullptr;
  const Value g = SONAVEL_GROUPS.struct_obj()->get(StrArg(group_id).view());
  return struct_cast<SonavelGroup>(g);
}

bool sonavel_group_exists(const Value& group_id) {
  if (group_id.is_undefined() || group_id == Value("")) return false;
  return struct_exists(SONAVEL_GROUPS, StrArg(group_id));
}

Value _sonavel_group_get_struct(const Value& group_id) {
  assert(sonavel_group_exists(group_id), "Group", group_id, "doesn't exist.");
  return Value(_sonavel_group_find(group_id));
}

void sonavel_group_set_parent(const Value& group_id, const Value& parent_id) {
  SonavelGroup* g = _sonavel_group_find(group_id);
  if (g) {
    SonavelGroup* parent = nullptr;
    if (exists(parent_id)) {
      parent = struct_cast<SonavelGroup>(_sonavel_group_get_struct(parent_id));
      // This keeps the tree free of loops. The gain recalculation and the falloff cascade recurse
      // through children without a depth limit and would never end on one.
      assert(!is_self_or_above(g->id, parent_id), "Group", group_id,
             "can't be placed below itself.");
    }
    // Leaving the old parent comes before joining the new one, so attaching to the same parent
    // again moves the id to the end of its children rather than listing it twice.
    if (exists(g->parent_group)) {
      if (SonavelGroup* old = _sonavel_group_find(g->parent_group)) {
        array_delete_element(old->children, g->id);
      }
    }
    g->parent_group = parent_id;
    if (parent) array_push(parent->children, g->id);
  }
  sonavel_group_recalculate_gain(group_id);
}

void sonavel_group_recalculate_gain(const Value& group_id) {
  SonavelGroup* g = _sonavel_group_find(group_id);
  if (!g) return;
  // With a base of 0.8, a modifier of 0.5 and a parent gain of 0.5, this gives 0.4 and then 0.2.
  // The result must be stored before the loop below, because each child multiplies by it.
  g->gain = g->gain_base * g->gain_modifier;
  if (exists(g->parent_group)) {
    if (const SonavelGroup* parent = _sonavel_group_find(g->parent_group)) {
      g->gain = g->gain * parent->gain;
    }
  }
  for (double i = 0; i < array_length(g->children); ++i) {
    sonavel_group_recalculate_gain(array_get(g->children, i));
  }
}

Value sonavel_group_get_gain_base(const Value& group_id) {
  const SonavelGroup* g = _sonavel_group_find(group_id);
  return g ? g->gain_base : Value(0);
}

void sonavel_group_set_gain_base(const Value& group_id, const Value& gain_base) {
  SonavelGroup* g = _sonavel_group_find(group_id);
  if (!g) return;
  g->gain_base = gain_base;
  sonavel_group_recalculate_gain(group_id);
}

void sonavel_group_set_gain_modifier(const Value& group_id, const Value& gain_modifier) {
  SonavelGroup* g = _sonavel_group_find(group_id);
  if (!g) return;
  g->gain_modifier = gain_modifier;
  sonavel_group_recalculate_gain(group_id);
}

Value sonavel_group_get_gain_modifier(const Value& group_id) {
  const SonavelGroup* g = _sonavel_group_find(group_id);
  return g ? g->gain_modifier : Value(0);
}

Value sonavel_group_get_gain(const Value& group_id) {
  const SonavelGroup* g = _sonavel_group_find(group_id);
  return g ? g->gain : Value(0);
}

void sonavel_groups_cascade_falloff() {
  const Value ids = struct_get_names(SONAVEL_GROUPS);
  for (double i = 0; i < array_length(ids); ++i) {
    const Value id = array_get(ids, i);
    const SonavelGroup* g = _sonavel_group_find(id);
    // Only roots start a cascade; the other groups are reached through their parents, whose
    // distances are filled in by then.
    if (!g || exists(g->parent_group)) continue;
    _sonavel_group_cascade_falloff(
        id, g->falloff_min.is_undefined() ? Value(kDefaultFalloffMin) : g->falloff_min,
        g->falloff_max.is_undefined() ? Value(kDefaultFalloffMax) : g->falloff_max);
  }
}

void _sonavel_group_cascade_falloff(const Value& group_id, const Value& falloff_min,
                                    const Value& falloff_max) {
  SonavelGroup* g = _sonavel_group_find(group_id);
  if (!g) return;
  // Each distance is filled on its own. Under a root with 400 and 1200, a child that has only a
  // maximum of 800 takes the 400, keeps its 800 and hands both to its children.
  if (!exists(g->falloff_min)) {
    g->falloff_min = falloff_min.is_undefined() ? Value(kDefaultFalloffMin) : falloff_min;
  }
  if (!exists(g->falloff_max)) {
    g->falloff_max = falloff_max.is_undefined() ? Value(kDefaultFalloffMax) : falloff_max;
  }
  const Value children = g->children;
  for (double i = 0; i < array_length(children); ++i) {
    _sonavel_group_cascade_falloff(array_get(children, i), g->falloff_min, g->falloff_max);
  }
}

// Sounds that already took distances from this group keep them, since they were copied on joining.
// To reach descendants without distances of their own, call this before the cascade.
void sonavel_group_set_falloff(const Value& group_id, const Value& falloff_min,
                               const Value& falloff_max) {
  SonavelGroup* g = _sonavel_group_find(group_id);
  if (!g) return;
  g->falloff_min = falloff_min;
  g->falloff_max = falloff_max;
}

Value sonavel_sound_get_volume(const Value& sound_id) {
  const SonavelSound* s = _sonavel_sound_find(sound_id);
  if (!s) return 0;
  // A sound gain of 0.5 in a group at 0.2 gives 0.1. An unregistered group counts as 0 and
  // silences the result.
  return s->gain * sonavel_group_get_gain(s->group);
}

}  // namespace skirmada
