#include "src/core/time/date_to_unix.h"

#include "engine/core/date.h"
#include "engine/core/math.h"

namespace skirmada {

using namespace engine;

double date_to_unix() {
  // The epoch's fields are read in UTC; the zone stays at UTC for every later date read.
  date_set_timezone(timezone_utc);
  const double now = date_current_datetime();
  const double epoch = date_create_datetime(1970, 1, 1, 0, 0, 0);
  return engine::round(date_second_span(now, epoch));
}

}  // namespace skirmada
