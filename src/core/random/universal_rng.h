#pragma once
// UniversalRNG: the reproducible random source. Its draws depend only on the seed, the number of
// pre-rolled entries and the index the caller names with every draw; never on the engine's own
// generator, the order of draws, frame timing or the platform.
//
// The constructor fills an engine buffer with `length` unsigned 16-bit little-endian entries, the
// low 16 bits of successive states of urand_random starting after the seed. A draw at index i
// reads the 16-bit value at byte floor(2 i) mod (2 length - 2): whole indices read whole entries
// (index 31999 of a default generator repeats index 0), half indices read across two. The ratio
// v / 65536 maps that onto [min, max).
//
// destroy frees the buffer; a generator drawn from afterwards raises an error, and a second
// destroy does nothing.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class UniversalRNG : public engine::Struct {
 public:
  engine::Value base_seed;  // the numeric seed (a text seed is stored already turned into one)
  engine::Value buffer;     // the engine buffer holding the entries
  engine::Value length;     // the number of entries
  engine::Value max_value;  // 65536: the divisor from an entry to a ratio

  // seed: a text (through urand_string_to_seed) or a number; length: RANDBUFFER_LENGTH when
  // missing or undefined. A seed that is not numeric fails the assertion "UniversalRNG base_seed
  // must be a real number, got: " and its text, before any buffer exists.
  explicit UniversalRNG(const engine::Value& seed,
                        const engine::Value& entries = engine::undefined);
  // For copies of the record only: no buffer of its own.
  UniversalRNG() : Struct(type_info()) {}

  static const engine::StructType& type_info();
  // The generator a value holds; raises the engine's error for anything else.
  static UniversalRNG& of(const engine::Value& v);

  // A real in [0, 1), in steps of 1/65536.
  double roll(double index) const;
  // A whole number from min to max inclusive (the ratio rounded, halves to even).
  double get_irandom(double min, double max, double index) const;
  // (max - min) * ratio + min; rounded to a whole number when whole is true.
  double get_random(double min, double max, double index,
                    const engine::Value& whole = engine::undefined) const;
  // Frees the buffer. Harmless when called again.
  void destroy();
  // A new array holding copies of the array's elements in an order drawn at the indices index,
  // index + 1, ...; the argument is left alone. A value that is no array gives an empty array.
  engine::Value shuffle_array(const engine::Value& array, double index) const;

  // Stored entry k itself (0 to 65535, k from 0 to length - 1), read directly rather than drawn.
  double entry(double k) const;

  bool destroyed() const noexcept { return destroyed_; }

 private:
  double entry_at_byte(double position) const;
  bool destroyed_ = false;
};

// A new generator as a value.
engine::Value universal_rng_create(const engine::Value& seed,
                                   const engine::Value& entries = engine::undefined);

}  // namespace skirmada
