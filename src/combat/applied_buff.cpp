#include "src/combat/applied_buff.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "src/core/data/struct_fields.h"
#include "src/core/data/struct_shallow.h"

namespace skirmada {

using namespace engine;

uint32_t BuffClockStore::acquire(const AppliedBuff* owner) {
  uint32_t place;
  if (!free_.empty()) {
    place = free_.back();
    free_.pop_back();
  } else {
    if (used_ % kBlock == 0) {
      blocks_.push_back(std::make_unique<BuffClock[]>(kBlock));
      copies_.push_back(std::make_unique<BuffValueCopy[]>(kBlock));
    }
    place = used_++;
  }
  copy_at(place) = BuffValueCopy{};
  copy_at(place).owner = owner;
  return place;
}

void BuffClockStore::release(uint32_t place) noexcept {
  at(place) = BuffClock{};
  copy_at(place) = BuffValueCopy{};
  free_.push_back(place);
}

namespace {

// The whole seconds of a timer, with the engine's comparison tolerance: a timer that reaches a
// whole second within 0.00001 has reached it, as it has reached a duration within it.
double whole_seconds(double timer) { return engine::floor(timer + math_epsilon); }

// A clock field's number.
double clock_number(const Value& v) { return v.is_real() ? v.raw_real() : v.number(); }

// Gives a real value another number in place. Value is a standard-layout class whose first
// member is its payload, a union whose double a real holds: the value stays a real, and only
// that double changes, with no value made and let go for the write.
static_assert(std::is_standard_layout_v<Value> && sizeof(Value) == 16);
void set_real_in_place(Value& v, double d) { *reinterpret_cast<double*>(&v) = d; }

// One clock with any kinds of fields, by the engine's comparisons.
[[gnu::noinline]] unsigned advance_any(BuffClock& c, double step) {
  const double duration = clock_number(c.duration);
  if (!real_gt(duration, 0)) return 0;
  const double before = clock_number(c.timer);
  const double after = before + step;
  c.timer = after;
  unsigned due = 0;
  if (real_gt(clock_number(c.damage_remaining), 0) && real_ne(before, 0) &&
      whole_seconds(before) != whole_seconds(after)) {
    due |= kBuffClockTick;
  }
  if (real_ge(after, duration)) due |= kBuffClockExpiry;
  return due;
}

}  // namespace

size_t buff_clocks_advance(BuffClock* const* clocks, size_t count, double step, unsigned& due) {
  for (size_t k = count; k-- > 0;) {
    BuffClock& c = *clocks[k];
    // The three kinds tested together, with one branch.
    const bool reals = c.duration.is_real() & c.timer.is_real() & c.damage_remaining.is_real();
    if (!reals) [[unlikely]] {
      if ((due = advance_any(c, step)) != 0) return k + 1;
      continue;
    }
    // The same tests as advance_any's on three reals, in their common case without the engine's
    // comparison itself: a number beyond twice the tolerance is above (or apart from) 0 whatever
    // the slack the comparison allows at its magnitude, and so is a timer short of a duration of
    // less than a billion seconds by that much (the slack there is below a thousandth of the
    // tolerance). Anything nearer goes to the engine's comparison.
    const double duration = c.duration.raw_real();
    if (!(duration > math_epsilon && (duration > 2 * math_epsilon || real_gt(duration, 0)))) {
      continue;
    }
    const double before = c.timer.raw_real();
    const double after = before + step;
    set_real_in_place(c.timer, after);
    const double gap = after - duration;
    const double remaining = c.damage_remaining.raw_real();
    const bool damage =
        remaining > math_epsilon && (remaining > 2 * math_epsilon || real_gt(remaining, 0));
    if (gap < -2 * math_epsilon && !damage && duration < 1e9) [[likely]] {
      continue;
    }
    const bool expiry = real_ge(after, duration);
    if (!expiry && !damage) continue;
    due = expiry ? unsigned{kBuffClockExpiry} : 0u;
    if (damage && (std::fabs(before) > 2 * math_epsilon || real_ne(before, 0)) &&
        whole_seconds(before) != whole_seconds(after)) {
      due |= kBuffClockTick;
    }
    if (due != 0) return k + 1;
  }
  return 0;
}

BuffClockStore& buff_clocks() noexcept {
  static BuffClockStore* const store = new BuffClockStore();
  return *store;
}

// A clock field: a field of the buff by name, reached through the buff's reference to its clock.
#define CLOCK_FIELD(member)                                                                   \
  FieldDef {                                                                                  \
#member, [](Struct & s) -> Value& { return static_cast<AppliedBuff&>(s).member; }, false, \
                                                                                    false     \
  }

// A field that the value refresh reads: reached by name through an access of its own, which
// marks the buff's value copy as no longer fresh (whether the field is then read or written).
#define VALUE_FIELD(member)                                 \
  FieldDef {                                                \
#member, [](Struct & s) -> Value& {                       \
      AppliedBuff& b = static_cast<AppliedBuff&>(s);          \
      b.values_changed();                                     \
      return b.member;                                        \
    }, false, false \
  }

const StructType& AppliedBuff::type_info() {
  static const StructType t("AppliedBuff", nullptr,
                            {ENGINE_FIELD(AppliedBuff, entity_id),
                             CLOCK_FIELD(timer),
                             ENGINE_FIELD(AppliedBuff, id),
                             VALUE_FIELD(alpha),
                             ENGINE_FIELD(AppliedBuff, expired),
                             ENGINE_FIELD(AppliedBuff, icon),
                             ENGINE_FIELD(AppliedBuff, name),
                             VALUE_FIELD(sprite),
                             ENGINE_FIELD(AppliedBuff, scoreboard_source),
                             ENGINE_FIELD(AppliedBuff, dude_synergy),
                             ENGINE_FIELD(AppliedBuff, merge_seconds),
                             ENGINE_FIELD(AppliedBuff, scoreboard_source_info),
                             ENGINE_FIELD(AppliedBuff, source_dude_type),
                             ENGINE_FIELD(AppliedBuff, relic),
                             ENGINE_FIELD(AppliedBuff, trinket_id),
                             VALUE_FIELD(color),
                             ENGINE_FIELD(AppliedBuff, effect_object),
                             VALUE_FIELD(underfoot),
                             VALUE_FIELD(incapacitated),
                             VALUE_FIELD(invulnerable),
                             VALUE_FIELD(invisible),
                             ENGINE_FIELD(AppliedBuff, source_combatant_id),
                             ENGINE_FIELD(AppliedBuff, hp_temporary),
                             ENGINE_FIELD(AppliedBuff, independent),
                             CLOCK_FIELD(duration),
                             VALUE_FIELD(stacks),
                             ENGINE_FIELD(AppliedBuff, stack_max),
                             ENGINE_FIELD(AppliedBuff, damage_over_time),
                             CLOCK_FIELD(damage_remaining),
                             ENGINE_FIELD(AppliedBuff, damage_per_tick),
                             ENGINE_FIELD(AppliedBuff, damage_ticked),
                             ENGINE_FIELD(AppliedBuff, damage_num_ticks),
                             VALUE_FIELD(stats),
                             ENGINE_FIELD(AppliedBuff, stat_ids),
                             VALUE_FIELD(num_stats),
                             ENGINE_FIELD(AppliedBuff, callbacks),
                             ENGINE_FIELD(AppliedBuff, on_expiration),
                             ENGINE_FIELD(AppliedBuff, on_take_damage),
                             ENGINE_FIELD(AppliedBuff, requires_stat_refresh),
                             ENGINE_FIELD(AppliedBuff, applied_buff_reset)},
                            struct_factory<AppliedBuff>);
  return t;
}

#undef CLOCK_FIELD
#undef VALUE_FIELD

AppliedBuff::AppliedBuff() : Struct(type_info()) {
  stat_ids = array_create(0);
  callbacks = struct_create();
  applied_buff_reset = bind_method<&AppliedBuff::reset_method>(Value(this));
}

AppliedBuff::~AppliedBuff() { buff_clocks().release(clock_place_); }

Value AppliedBuff::reset_method(const Value& buff_id, const Value& definition) {
  reset(buff_id, definition);
  return undefined;
}

void AppliedBuff::reset(const Value& buff_id, const Value& d) {
  values_changed();
  // 1-3
  timer = 0;
  id = buff_id;
  alpha = struct_get_default(d, "alpha", 1);
  struct_clear(callbacks);
  requires_stat_refresh = false;
  expired = false;
  // 4
  icon = struct_get_default(d, "icon");
  name = struct_get_default(d, "name");
  sprite = struct_get_default(d, "sprite");
  scoreboard_source = struct_get_default(d, "scoreboard_source");
  dude_synergy = struct_get_default(d, "dude_synergy");
  underfoot = struct_get_default(d, "underfoot", false);
  merge_seconds = struct_get_default(d, "merge_seconds");
  scoreboard_source_info = struct_get_default(d, "scoreboard_source_info");
  source_combatant_id = struct_get_default(d, "source_combatant_id", "");
  source_dude_type = struct_get_default(d, "source_dude_type");
  relic = struct_get_default(d, "relic");
  trinket_id = struct_get_default(d, "trinket_id");
  color = struct_get_default(d, "color");
  incapacitated = struct_get_default(d, "incapacitated", false);
  // 5-6
  hp_temporary = struct_get_default(d, "hp_temporary", 0);
  independent = struct_get_default(d, "independent", false);
  duration = struct_get_default(d, "duration", 0);
  stacks = struct_get_default(d, "stacks", 1);
  stack_max = struct_get_default(d, "stack_max", 1);
  if (!merge_seconds.is_undefined()) stack_max = 0;
  // 7-9
  damage_over_time = struct_get_default(d, "damage_over_time", 0);
  const bool dot = damage_over_time > Value(0);
  if (dot && duration == Value(0)) duration = 3;
  damage_remaining = damage_over_time;
  damage_per_tick = 0;
  damage_ticked = false;
  damage_num_ticks = 0;
  if (dot) {
    independent = true;
    stack_max = 0;
    damage_num_ticks = engine::floor(duration.number());
    // A duration under one second has no whole second: the amount per tick is then the whole
    // damage (never a division by zero), though such a buff ends before its first tick and deals
    // nothing.
    const double ticks = real_lt(damage_num_ticks.number(), 1) ? 1 : damage_num_ticks.number();
    damage_per_tick = damage_over_time.number() / ticks;
  }
  // 10
  if (stack_max > Value(0)) stacks = std::min(stacks.number(), stack_max.number());
  // 11
  invulnerable = struct_get_default(d, "invulnerable", false);
  invisible = struct_get_default(d, "invisible", false);
  stats = struct_get_default(d, "stats");
  // The names are written into the buff's own array, which keeps its identity.
  array_resize(stat_ids, 0);
  stat_hashes.clear();
  stat_amounts.of = nullptr;
  if (!stats.is_undefined()) {
    for (const std::string& stat : struct_get_names_list(stats)) {
      array_push(stat_ids, Value(stat));
      stat_hashes.push_back(variable_get_hash(stat));
    }
    requires_stat_refresh = true;
  }
  num_stats = array_length(stat_ids);
  // 12
  effect_object = struct_get_default(d, "effect_object");
  const Value self(this);
  on_expiration = struct_get(d, "on_expiration");
  if (on_expiration.is_method()) {
    on_expiration = method(self, on_expiration);
    struct_set(callbacks, "on_expiration", on_expiration);
  }
  on_take_damage = struct_get(d, "on_take_damage");
  if (on_take_damage.is_method()) {
    on_take_damage = method(self, on_take_damage);
    struct_set(callbacks, "on_take_damage", on_take_damage);
  }
  // 13
  if (static_cast<bool>(invulnerable) || static_cast<bool>(incapacitated) ||
      static_cast<bool>(invisible) || static_cast<bool>(underfoot) || !color.is_undefined() ||
      alpha < Value(1) || !sprite.is_undefined()) {
    requires_stat_refresh = true;
  }
}

}  // namespace skirmada
