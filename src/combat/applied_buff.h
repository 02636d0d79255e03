#pragma once
// AppliedBuff: one application of a buff definition to one fighter. Applied buffs are pooled:
// applied_buff_reset re-initialises every field from a definition in place (the `callbacks`
// struct and, for a definition without stats, the `stat_ids` array keep their identity), except
// `entity_id`, which the application sets right after.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The three fields of an applied buff that the per-frame pass reads for every buff. They live
// outside the buff, in one dense store of clocks for all applied buffs, so that the pass reads a
// few small lines instead of a line or two of every buff; the buff reaches its clock by a
// reference that never moves (the store grows by blocks and never frees one).
struct BuffClock {
  engine::Value duration = 0;
  engine::Value timer = 0;
  engine::Value damage_remaining = 0;
};

// What advancing a buff's clock made due: a damage-over-time tick, the end of its time, or both.
enum BuffClockDue : unsigned { kBuffClockTick = 1, kBuffClockExpiry = 2 };

// Advances clocks[count - 1], then the one before, and so on down to clocks[0], each by the
// step, and stops after the first that something fell due for: its index plus one, with `due`
// set; 0 when none did. The engine's comparisons with their tolerance decide: a clock runs while
// its duration is above 0; its buff ticks when damage is still to come and its timer, started
// already, passes a whole second (within the tolerance); its time is up once the timer reaches
// the duration. A field that is no real counts as its number, and a timer that is no real
// becomes one.
size_t buff_clocks_advance(BuffClock* const* clocks, size_t count, double step, unsigned& due);

class AppliedBuff;

// What a buff gives a fighter's values, as the value refresh last read it from the buff: the
// four flags, the alpha and the amounts of up to kStats stats times the stacks, each with its
// stat's name hash. It lies beside the buff's clock, on a line of its own, so that a refresh
// reads one line for the buff instead of the several its fields lie on. `owner` is the buff
// that holds this place (nullptr while none does); `fresh` holds while none of the fields the
// copy was read from has been reached since, either by name (every way the engine reaches a
// record's field) or by the buff's own code, and the stat amounts also hold while the engine's
// count of watched changes is `changes` (see BuffStatAmounts). A buff with a colour or a sprite,
// or with more stats, or whose stats are no plain struct, is read from its fields each time.
struct alignas(64) BuffValueCopy {
  static constexpr size_t kStats = 2;
  enum Flag : uint8_t { kInvisible = 1, kIncapacitated = 2, kUnderfoot = 4, kInvulnerable = 8 };
  struct Entry {
    int32_t hash;
    double amount;  // times the stacks
  };
  const AppliedBuff* owner = nullptr;
  uint64_t changes = 0;
  double alpha = 1;
  bool fresh = false;
  uint8_t flags = 0;
  uint8_t count = 0;
  std::array<Entry, kStats> entries{};
};
static_assert(sizeof(BuffValueCopy) == 64);

class BuffClockStore {
 public:
  // A clock with its fields at their first values, and its place in the store; the value copy
  // at the same place is the owner's, and not fresh.
  uint32_t acquire(const AppliedBuff* owner);
  // Gives a clock back (its fields let go of what they held), and its value copy.
  void release(uint32_t place) noexcept;
  BuffClock& at(uint32_t place) noexcept { return blocks_[place / kBlock][place % kBlock]; }
  BuffValueCopy& copy_at(uint32_t place) noexcept {
    return copies_[place / kBlock][place % kBlock];
  }

 private:
  static constexpr uint32_t kBlock = 1024;
  std::vector<std::unique_ptr<BuffClock[]>> blocks_;
  std::vector<std::unique_ptr<BuffValueCopy[]>> copies_;
  std::vector<uint32_t> free_;
  uint32_t used_ = 0;
};

// The one store; it lives as long as the program, so that a buff torn down at exit still finds
// its clock.
BuffClockStore& buff_clocks() noexcept;

// The amounts of a buff's stats as the value refresh last read them from its plain `stats`
// struct, each with its stat's name hash, in the order of stat_hashes; and the engine's count of
// watched changes then, the struct being watched from then on (engine::Struct::watch). They are
// still what the struct holds while `of` is the buff's stats struct and the count has not moved.
struct BuffStatAmounts {
  struct Entry {
    int32_t hash;
    double amount;
  };
  static constexpr size_t kInline = 4;
  const engine::Struct* of = nullptr;  // nullptr: nothing read yet
  uint64_t changes = 0;
  size_t count = 0;
  std::array<Entry, kInline> first;  // the entries, when there are no more than kInline
  std::vector<Entry> more;           // else all of them here
  const Entry* entries() const noexcept { return count <= kInline ? first.data() : more.data(); }
  Entry* entries() noexcept { return count <= kInline ? first.data() : more.data(); }
};

class AppliedBuff : public engine::Struct {
  // First, so that the clock exists before the fields that refer to it.
  const uint32_t clock_place_ = buff_clocks().acquire(this);

 public:
  // The fields that the value refresh reads, on the lines that follow the record's own, and
  // what it read of stats, kept by the refresh itself: a buff with a few stats is refreshed
  // from four lines besides its first.
  engine::Value stacks = 1;
  engine::Value alpha = 1;
  engine::Value color, sprite;
  engine::Value underfoot = false, incapacitated = false, invulnerable = false, invisible = false;
  engine::Value stats;  // the definition's own stats struct, or undefined
  engine::Value num_stats = 0;
  mutable BuffStatAmounts stat_amounts;
  // The buff's clock fields, which are its own fields by name as every other.
  engine::Value& duration = buff_clocks().at(clock_place_).duration;
  engine::Value& timer = buff_clocks().at(clock_place_).timer;  // seconds since (re)started
  engine::Value& damage_remaining = buff_clocks().at(clock_place_).damage_remaining;
  engine::Value damage_ticked = false;
  engine::Value on_expiration;
  engine::Value entity_id = "";  // the fighter; "" while attached to none
  engine::Value id = "";
  engine::Value expired = false;
  engine::Value damage_per_tick = 0;
  engine::Value stat_ids;  // the names of stats
  // The engine's name hashes of stat_ids, in the same order, for the value refresh.
  std::vector<int32_t> stat_hashes;
  engine::Value icon, name, scoreboard_source, dude_synergy, merge_seconds, scoreboard_source_info,
      source_dude_type, relic, trinket_id, effect_object;
  engine::Value source_combatant_id = "";
  engine::Value hp_temporary = 0;  // the temporary health this buff still holds
  engine::Value independent = false;
  engine::Value stack_max = 1;
  engine::Value damage_over_time = 0;
  engine::Value damage_num_ticks = 0;
  engine::Value callbacks;  // callback name -> method
  engine::Value on_take_damage;
  engine::Value requires_stat_refresh = false;
  engine::Value applied_buff_reset;  // method (buff id, definition)

  AppliedBuff();
  ~AppliedBuff() override;
  AppliedBuff(const AppliedBuff&) = delete;
  AppliedBuff& operator=(const AppliedBuff&) = delete;
  static const engine::StructType& type_info();

  // The buff's clock in buff_clocks(), which a fighter's record keeps beside the buff for the
  // per-frame pass; it stays in place while the buff lives.
  BuffClock& clock() const noexcept { return buff_clocks().at(clock_place_); }
  // The buff's value copy, which a fighter's record keeps beside the buff for the value refresh;
  // it stays in place while the buff lives.
  BuffValueCopy& value_copy() const noexcept { return buff_clocks().copy_at(clock_place_); }
  // Marks the value copy as no longer fresh: what code that changes a field the value refresh
  // reads (stacks, alpha, color, sprite, the four flags, stats, num_stats, stat_hashes) calls.
  // A field reached by name marks it itself.
  void values_changed() const noexcept { value_copy().fresh = false; }

  // Re-initialises the buff from the definition, in the order the fields depend on each other.
  void reset(const engine::Value& buff_id, const engine::Value& definition);

 private:
  engine::Value reset_method(const engine::Value& buff_id, const engine::Value& definition);
};

// The applied buff behind a value, or nullptr. A record of the type itself (the per-frame
// passes' case) is known by one comparison, before the engine's walk up the types.
inline AppliedBuff* applied_buff_of(const engine::Value& v) noexcept {
  static const engine::StructType* const own = &AppliedBuff::type_info();
  if (v.is_struct_value() && v.struct_obj()->struct_type() == own) {
    return static_cast<AppliedBuff*>(v.struct_obj());
  }
  return engine::struct_cast<AppliedBuff>(v);
}

}  // namespace skirmada
