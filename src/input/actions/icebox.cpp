#include "src/input/actions/icebox.h"

#include <algorithm>

#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

namespace {

Value ui_clock() { return TRELLANEFRAMES ? TRELLANEFRAMES->total_seconds : Value(0); }

const Value& icebox() {
  if (!ICEBOX.is_struct_value()) ICEBOX = struct_create({});
  return ICEBOX;
}

Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

Value make_record(const Value& tag, const Value& max_seconds, const Value& decrease,
                  const Value& min_seconds, const Value& reset) {
  const Value record = Value(struct_new<IceboxCooldown>(
      tag, max_seconds, or_default(decrease, 0), or_default(min_seconds, 0.1),
      or_default(reset, max_seconds + Value(0.1))));
  struct_set(icebox(), string(tag), record);
  return record;
}

}  // namespace

const StructType& IceboxCooldown::type_info() {
  static const StructType t(
      "IceboxCooldown", nullptr,
      {ENGINE_FIELD(IceboxCooldown, tag), ENGINE_FIELD(IceboxCooldown, max_seconds),
       ENGINE_FIELD(IceboxCooldown, decrease_per_execution),
       ENGINE_FIELD(IceboxCooldown, min_seconds), ENGINE_FIELD(IceboxCooldown, reset_max_seconds),
       ENGINE_FIELD(IceboxCooldown, last_performed), ENGINE_FIELD(IceboxCooldown, last_attempted)},
      struct_factory<IceboxCooldown>);
  return t;
}

IceboxCooldown::IceboxCooldown() : Struct(type_info()) {}

IceboxCooldown::IceboxCooldown(const Value& tag_, const Value& max, const Value& decrease,
                               const Value& min, const Value& reset)
    : Struct(type_info()),
      tag(tag_),
      max_seconds(max),
      decrease_per_execution(decrease),
      min_seconds(min),
      reset_max_seconds(reset.is_undefined() ? max : reset),
      last_performed(ui_clock()),
      last_attempted(ui_clock()) {}

double IceboxCooldown::seconds_passed() const { return real(ui_clock() - last_performed); }

bool IceboxCooldown::can_expire() const { return ui_clock() - last_attempted >= reset_max_seconds; }

void IceboxCooldown::expire() const { struct_remove(icebox(), string(tag)); }

Value _icebox_get_cooldown(const Value& tag) {
  const Value record = struct_get(icebox(), string(tag));
  const auto* c = struct_cast<IceboxCooldown>(record);
  if (c && c->can_expire()) {
    c->expire();
    return undefined;
  }
  return record;
}

bool icebox_attempt(const Value& tag, const Value& max_seconds, const Value& decrease,
                    const Value& min_seconds, const Value& reset) {
  const Value record = _icebox_get_cooldown(tag);
  auto* c = struct_cast<IceboxCooldown>(record);
  if (!c) {
    make_record(tag, max_seconds, decrease, min_seconds, reset);
    return true;
  }
  c->last_attempted = ui_clock();
  if (Value(c->seconds_passed()) >= c->max_seconds) {
    c->max_seconds =
        std::max(real(c->min_seconds), real(c->max_seconds - c->decrease_per_execution));
    c->last_performed = ui_clock();
    return true;
  }
  return false;
}

void icebox_create(const Value& tag, const Value& max_seconds, const Value& decrease,
                   const Value& min_seconds, const Value& reset) {
  make_record(tag, max_seconds, decrease, min_seconds, reset);
}

void icebox_reset(const Value& tag) {
  if (struct_exists(icebox(), string(tag))) struct_remove(icebox(), string(tag));
}

}  // namespace skirmada
