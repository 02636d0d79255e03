/*
 * Stacks a fighter's intern figures in a column at its back. The end step pins the instance to the
 * back edge and mid-height of the fighter; the draw event then calls figures, which moves the
 * clocks on and lays out the column from that position. Because figures changes timer and
 * completion_timers, a second call in one frame would run the animations at double speed.
 */
#include "src/combat/effects/eff_intern.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/applied_buff.h"
#include "src/combat/buffs.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/easing_sf.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kSpawnPop = 0.4;       // seconds of the figures' pop-in
constexpr double kCompletionPop = 0.4;  // seconds a manager's figures show their done frame
constexpr double kCompletionSwell = 0.2;

}  // namespace

Value eff_intern_register() {
  return object_register<eff_intern>(
      "eff_intern",
      {.vars = {ENGINE_VAR(eff_intern, buff_id), ENGINE_VAR(eff_intern, instance_target),
                ENGINE_VAR(eff_intern, base_radius), ENGINE_VAR(eff_intern, timer),
                ENGINE_VAR(eff_intern, completion_timers)}});
}

Value eff_intern_object() { return object_of<eff_intern>(); }

void eff_intern::on_create() {
  buff_id = undefined;
  instance_target = noone;
  base_radius = 75;
  timer = 0;
  completion_timers = struct_create();
}

void eff_intern::on_end_step() {
  const o_combatant* t =
      instance_exists(instance_target) ? combatant_instance(instance_target) : nullptr;
  if (!t) {
    instance_destroy(id.value());
    return;
  }
  // An xscale of 1 puts the anchor left of the fighter and -1 puts it right, as far out as the
  // scaled radius.
  x = t->x - t->radius * t->visual_scale_modifier * t->xscale;
  y = t->y - t->z - t->height * 0.5;
  depth = t->depth - 1;
}

std::vector<InternFigure> eff_intern::figures() {
  std::vector<InternFigure> out;
  const o_combatant* t =
      instance_exists(instance_target) ? combatant_instance(instance_target) : nullptr;
  if (!t) return out;
  const double step = real(SLOMO_SECONDS);
  timer = timer + step;
  double s = 0.8 * (t->visual_scale_modifier * t->radius) / real(base_radius);
  if (timer < Value(kSpawnPop)) s *= ease_out_elastic_sf(0.5, 1, real(timer) / kSpawnPop);
  const EntityBuffs* record = entity_buffs_of(entity_get_buffs(t->combatant_id));
  if (!record) return out;
  const Value stacks = struct_get(record->buff_stacks, "b_intern");
  const double n = stacks.is_numeric() ? real(stacks) : 0;
  const Value records = struct_get(record->buffs_lookup, "b_intern");
  const double available = records.is_array() ? array_length(records) : 0;
  if (n <= 0 || available <= 0) return out;
  const double width = sprite_get_width(assets_sprite_find("sp_intern"));
  double w = width * s;
  // The spacing is the figure's width, so n figures need w * n: with w 60, four figures and a
  // height of 150, the fit is 150 / 240 = 0.625 and w becomes 37.5. It comes after the pop-in, so
  // the popped size is held to the height too.
  const double fit = std::min(1.0, t->height / (w * n));
  w *= fit;
  s *= fit;
  // Moves the centre out by half a figure, so the column's inner edge touches the anchor instead
  // of overlapping the body.
  const double cx = x - width * 0.5 * s * t->xscale;
  double cy = y - w * n * 0.5;
  std::unordered_map<std::string, double> popped;  // this frame's pop time of each manager
  // The stack count and the record list are read separately; stopping at the shorter keeps
  // records.at in range.
  for (double i = 0; i < n && i < available; ++i) {
    const AppliedBuff* intern = applied_buff_of(records.at(static_cast<int64_t>(i)));
    const std::string key = intern ? engine::string(intern->source_combatant_id) : "";
    InternFigure figure{cx, 0, 0, s};
    // A manager's pop advances once a frame, however many of his interns the fighter carries.
    auto advanced = popped.find(key);
    if (advanced == popped.end()) {
      if (const Value entry = struct_get(completion_timers, key); !entry.is_undefined()) {
        const double pop = std::min(real(entry) + step, kCompletionPop);
        if (pop < kCompletionPop) {
          struct_set(completion_timers, key, pop);
        } else {
          // The finished entry goes, but popped keeps 0.4 for this frame, so all of this manager's
          // figures still show the done frame and change back together on the next.
          struct_remove(completion_timers, key);
        }
        advanced = popped.emplace(key, pop).first;
      }
    }
    if (advanced != popped.end()) {
      figure.frame = 1;
      if (advanced->second < kCompletionPop) {
        // Only the figure's own scale swells; w is untouched, so the neighbours keep their places.
        // A pop of 0.1 is halfway through the swell, and from 0.2 on it stays at its end.
        figure.scale *=
            ease_out_elastic_sf(0.6, 1, std::min(1.0, advanced->second / kCompletionSwell));
      }
    }
    cy += w / 2;
    figure.y = cy;
    out.push_back(figure);
    cy += w / 2;
  }
  return out;
}

void eff_intern::on_draw() {
  const std::vector<InternFigure> column = figures();
  if (column.empty()) return;
  const Value sprite = assets_sprite_find("sp_intern");
  blend_additive();
  for (const InternFigure& f : column) {
    draw_sprite_ext(sprite, f.frame, f.x, f.y, f.scale, f.scale, 0, 16777215, 1);
  }
  blend_normal();
}

}  // namespace skirmada
