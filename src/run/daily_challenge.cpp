#include "src/run/daily_challenge.h"

#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/random.h"
#include "src/core/log/tracelet.h"
#include "src/core/random/universal_rng.h"
#include "src/core/random/urand.h"
#include "src/screens/new_run_ui.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

std::string daily_challenge_seed_text() {
  date_set_timezone(timezone_local);
  const double now = date_current_datetime();
  const double year = date_get_year(now), month = date_get_month(now), day = date_get_day(now);
  // The engine's date values are moments counted in UTC days, so the local date's own day
  // number is that date's midnight read as UTC: a whole number, the same in every zone.
  date_set_timezone(timezone_utc);
  const double midnight = date_create_datetime(year, month, day, 0, 0, 0);
  date_set_timezone(timezone_local);
  return engine::string(Value(midnight));
}

namespace {

bool daily_candidate(const Value& id) {
  if (id == Value("basic")) return false;
  const Value type = dude_type_get(id);
  if (static_cast<bool>(type.get("developer")) && !static_cast<bool>(DEVELOPER_MODE)) {
    return false;
  }
  return !static_cast<bool>(type.get("hidden")) && !static_cast<bool>(type.get("temporary"));
}

}  // namespace

Value daily_challenge_get_roster() {
  const Value candidates = array_create(0);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(DUDE_TYPE_IDS)); ++i) {
    if (daily_candidate(DUDE_TYPE_IDS.at(i))) array_push(candidates, DUDE_TYPE_IDS.at(i));
  }
  if (array_length(candidates) < DAILY_CHALLENGE_ROSTER_SIZE) {
    tracelet("run", "The daily roster has only", array_length(candidates),
             "candidates; drawing them all.");
  }
  const Value rng = universal_rng_create(urand_string_to_seed(daily_challenge_seed_text()));
  UniversalRNG& gen = UniversalRNG::of(rng);
  const Value roster = array_create(0);
  double index = DAILY_CHALLENGE_FIRST_INDEX;
  for (int k = 0; k < DAILY_CHALLENGE_ROSTER_SIZE && array_length(candidates) > 0; ++k) {
    const double n = array_length(candidates);
    const double pick = gen.get_irandom(0, n - 1, index);
    array_push(roster, candidates.at(static_cast<int64_t>(pick)));
    array_delete(candidates, pick, 1);
    index += DAILY_CHALLENGE_INDEX_STEP;
  }
  gen.destroy();
  date_set_timezone(timezone_local);
  randomize();
  return roster;
}

Value _daily_challenge_dude_types_frame() {
  return new_run_ui_dude_types_frame(daily_challenge_get_roster());
}

}  // namespace skirmada
