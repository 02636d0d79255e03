#pragma once
// The current time as Unix time.

namespace skirmada {

// Whole seconds since 1970-01-01 00:00:00 UTC, whatever zone was set before. Sets the engine's
// date time zone to UTC and leaves it there.
double date_to_unix();

}  // namespace skirmada
