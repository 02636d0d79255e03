#include "src/core/time/date_to_unix.h"

#include "engine/core/date.h"
#include "engine/core/math.h"
#include "src/core/time/iso_8601.h"

namespace skirmada {

using namespace engine;

double date_to_unix() {
  const double now = date_current_datetime();
  double epoch = 0;
  {
    // The epoch's fields are UTC; the program's own zone setting is left as it was, so that
    // later local-date reads do not depend on whether this ran.
    const DateTimezoneScope utc(timezone_utc);
    epoch = date_create_datetime(1970, 1, 1, 0, 0, 0);
  }
  return engine::round(date_second_span(now, epoch));
}

}  // namespace skirmada
