#pragma once
// The repeat throttle: may a repeated action fire now? Each kind of repeat is a cooldown record
// under a tag in ICEBOX. The first attempt fires at once; later ones fire when the record's
// interval has passed since its last firing, and each firing shortens the interval by
// decrease_per_execution down to min_seconds, so a held direction repeats faster and faster.
// A record whose last attempt lies reset_max_seconds or more in the past expires at its next
// look-up, and the schedule starts afresh. Times are the UI clock (TRELLANEFRAMES
// total_seconds); comparisons use the engine's tolerance.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Tag -> IceboxCooldown; made empty at its first use.
inline engine::Value ICEBOX;

class IceboxCooldown : public engine::Struct {
 public:
  engine::Value tag;
  engine::Value max_seconds;             // the current interval between firings
  engine::Value decrease_per_execution;  // how much each firing shortens it
  engine::Value min_seconds;             // its floor
  engine::Value reset_max_seconds;       // without an attempt this long, the record expires
  engine::Value last_performed;          // UI clock at the last firing
  engine::Value last_attempted;          // UI clock at the last attempt

  static const engine::StructType& type_info();
  IceboxCooldown();
  // reset_max_seconds undefined: max_seconds. Both clocks start at the UI clock now.
  IceboxCooldown(const engine::Value& tag, const engine::Value& max_seconds,
                 const engine::Value& decrease_per_execution, const engine::Value& min_seconds,
                 const engine::Value& reset_max_seconds = engine::undefined);

  double seconds_passed() const;
  bool can_expire() const;
  // Removes the entry under the tag from ICEBOX.
  void expire() const;
};

// True when the repeat may fire now. Defaults: decrease 0, min 0.1, reset max + 0.1.
bool icebox_attempt(const engine::Value& tag, const engine::Value& max_seconds,
                    const engine::Value& decrease_per_execution = engine::undefined,
                    const engine::Value& min_seconds = engine::undefined,
                    const engine::Value& reset_max_seconds = engine::undefined);
// Stores a fresh record under the tag (the same defaults), replacing any record there.
void icebox_create(const engine::Value& tag, const engine::Value& max_seconds,
                   const engine::Value& decrease_per_execution = engine::undefined,
                   const engine::Value& min_seconds = engine::undefined,
                   const engine::Value& reset_max_seconds = engine::undefined);
// Removes the record under the tag, if any: the next attempt fires and starts afresh.
void icebox_reset(const engine::Value& tag);
// The live record under the tag; undefined when there is none or it has just expired.
engine::Value _icebox_get_cooldown(const engine::Value& tag);

}  // namespace skirmada
