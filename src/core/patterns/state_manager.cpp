#include "src/core/patterns/state_manager.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/core/data/array_basics.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

const StructType& StateManager::type_info() {
  static const StructType t(
      "StateManager", nullptr,
      {ENGINE_FIELD(StateManager, timer), ENGINE_FIELD(StateManager, state_prior),
       ENGINE_FIELD(StateManager, state), ENGINE_FIELD(StateManager, maxtimes),
       ENGINE_FIELD(StateManager, maxtime), ENGINE_FIELD(StateManager, progress)},
      struct_factory<StateManager>);
  return t;
}

StateManager::StateManager() : Struct(type_info()), maxtimes(array_of({})) {}

namespace {

// The table's entry for a state, or nothing when the state is no index of the table.
bool entry_of(const Value& table, const Value& state, Value& out) {
  const double len = array_length_safe(table);
  if (!is_numeric(state)) return false;
  const double s = state.number();
  if (!(s >= 0) || s >= len) return false;
  out = table.at(static_cast<int64_t>(s));
  return true;
}

}  // namespace

bool StateManager::update(const Value& slomo) {
  timer = timer + (static_cast<bool>(slomo) ? SLOMO_SECONDS : SECONDS_SINCE_UPDATE);
  Value entry;
  if (!entry_of(maxtimes, state, entry)) {
    progress = 0;
    return false;
  }
  maxtime = entry;
  progress = maxtime > Value(0) ? Value(engine::min({1.0, real(timer) / real(maxtime)})) : Value(0);
  if (maxtime < Value(0)) {
    progress = 0;
    return false;
  }
  if (timer >= maxtime) {
    advance();
    return true;
  }
  return false;
}

void StateManager::advance(const Value& target) {
  timer = 0;
  state_prior = state;
  if (target.is_undefined()) {
    state = state + Value(1);
  } else {
    state = engine::max({0.0, real(target)});
  }
  progress = 0;
  if (state >= Value(array_length_safe(maxtimes))) state = 0;
  Value entry;
  // An empty table has no entry for state 0: the machine then has no time at all.
  maxtime = entry_of(maxtimes, state, entry) ? entry : Value(0);
}

void StateManager::set_maxtime(const Value& index, const Value& seconds) {
  const double i = real(index);
  for (double k = array_length_safe(maxtimes); k < i; ++k) array_set(maxtimes, k, -1);
  array_set(maxtimes, i, seconds);
  progress = 0;
}

namespace {

Instance& caller(const char* fn) {
  Instance* self = self_instance_for(fn);
  if (!self) runtime_error(std::string(fn) + " :: not called by an instance");
  return *self;
}

}  // namespace

void init_states() {
  Instance& self = caller("init_states");
  self.set("state_timer", 0);
  self.set("state", 0);
  self.set("state_maxtimes", array_of({}));
}

void state_change(const Value& new_state) {
  Instance& self = caller("state_change");
  self.set("state", new_state);
  self.set("state_timer", 0);
}

bool update_state_timer(const Value& slomo) {
  Instance& self = caller("update_state_timer");
  const bool slowed = slomo.is_undefined() || static_cast<bool>(slomo);
  const Value timer = self.get("state_timer") + (slowed ? SLOMO_SECONDS : SECONDS_SINCE_UPDATE);
  self.set("state_timer", timer);
  const Value table = self.get("state_maxtimes");
  const Value state = self.get("state");
  Value entry;
  entry_of(table, state, entry);
  if (entry < Value(0)) return false;
  if (timer >= entry) {
    self.set("state_timer", 0);
    Value next = state + Value(1);
    if (next >= Value(array_length_safe(table))) next = 0;
    self.set("state", next);
    return true;
  }
  return false;
}

}  // namespace skirmada
