/*
 * Implements byte buffers that callers know only by a numeric handle. A locked registry owns the
 * buffer objects; the public functions look a handle up, turn real arguments into whole numbers
 * and then work on the bytes. Typed values pass through encode on the way in and decode on the way
 * out, in little-endian order. buffer_write and buffer_read work at the buffer's own position,
 * aligned first, and move it; peek, poke, fill and copy take explicit offsets and leave it alone.
 * The mutex covers the registry lookup and not the bytes, so a buffer must not be deleted while
 * another call is using it.
 */
#include "engine/core/buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>

#include "engine/core/error.h"
#include "engine/core/handle.h"
#include "engine/core/hash.h"

namespace engine {

namespace {

// The numbers are what callers pass to buffer_create, so they must not change. Only kGrow and
// kWrap are tested for below; kFast takes the same paths as kFixed.
enum Kind { kFixed = 0, kGrow = 1, kWrap = 2, kFast = 3 };

// Callers pass these numbers as the data type. data_type accepts the whole range from tU8 to
// tText, so the values must stay contiguous with those two at the ends.
enum DataType {
  tU8 = 1,
  tS8,
  tU16,
  tS16,
  tU32,
  tS32,
  tF16,
  tF32,
  tF64,
  tBool,
  tString,
  tU64,
  tText,
};

struct Registry {
  std::mutex mutex;
  HandleRegistry<BufferObj> buffers;
};

// A function-local static is built on first use, in a thread-safe way, so buffers can be made even
// while other static objects are being initialised.
Registry& registry() {
  static Registry r;
  return r;
}

double add_buffer(std::unique_ptr<BufferObj> b) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  return static_cast<double>(r.buffers.add(std::move(b)));
}

// A whole number from a real argument: truncated toward zero, 0 for NaN, clamped to +-2^62.
int64_t whole(double d) {
  if (std::isnan(d)) return 0;
  // The limit leaves headroom in int64_t: buffer_seek adds a position or size to such a number,
  // and 2^62 plus a buffer size cannot overflow.
  constexpr double limit = 4611686018427387904.0;  // 2^62
  if (d >= limit) return static_cast<int64_t>(limit);
  if (d <= -limit) return -static_cast<int64_t>(limit);
  return static_cast<int64_t>(d);
}

// The offset reduced into [0, size) for a wrap buffer (size > 0).
size_t wrap_offset(int64_t offset, size_t size) {
  int64_t s = static_cast<int64_t>(size);
  // The remainder takes the sign of the offset, so a negative one is lifted by the size: offset -1
  // in 10 bytes gives -1, then 9.
  int64_t m = offset % s;
  return static_cast<size_t>(m < 0 ? m + s : m);
}

// The mask works only for powers of two, which normal_alignment ensures. With alignment 4,
// position 5 becomes 8 and 8 stays 8.
size_t align_up(size_t pos, size_t alignment) { return (pos + alignment - 1) & ~(alignment - 1); }

// Clamps to 1..1024 and rounds up to a power of two, as align_up requires: 3 becomes 4, while 0,
// negatives and NaN become 1.
size_t normal_alignment(double alignment) {
  int64_t a = whole(alignment);
  if (a < 1) a = 1;
  if (a > 1024) a = 1024;
  size_t p = 1;
  while (p < static_cast<size_t>(a)) p <<= 1;
  return p;
}

int data_type(double type, const char* fn) {
  int64_t t = whole(type);
  // The last test rejects fractions: 2.5 truncates to 2, which differs from 2.5. NaN becomes 0,
  // which is below tU8.
  if (t < tU8 || t > tText || static_cast<double>(t) != type) {
    runtime_error(std::string(fn) + " :: illegal data type " + string_real(type));
  }
  return static_cast<int>(t);
}

// Gives 0 for the two text types, whose length depends on the value; read_at therefore handles
// text before it asks for a size.
size_t type_size(int t) {
  switch (t) {
    case tU8:
    case tS8:
    case tBool:
      return 1;
    case tU16:
    case tS16:
    case tF16:
      return 2;
    case tU32:
    case tS32:
    case tF32:
      return 4;
    case tF64:
    case tU64:
      return 8;
    default:
      return 0;
  }
}

bool is_text(int t) { return t == tString || t == tText; }

// The low 64 bits of a real truncated toward zero; 0 for NaN and the infinities.
uint64_t real_low_bits(double d) {
  if (!std::isfinite(d)) return 0;
  double t = std::trunc(d);
  constexpr double two63 = 9223372036854775808.0;
  constexpr double two64 = 18446744073709551616.0;
  // Within this range the signed cast is defined and the unsigned one keeps the two's complement
  // bits: -1 becomes all ones, so its low byte is 255.
  if (t > -two63 && t < two63) return static_cast<uint64_t>(static_cast<int64_t>(t));
  // Beyond 2^63 every double is a multiple of 2^11, so the remainder below is exact.
  double m = std::fmod(t, two64);
  // fmod keeps the sign of the dividend, so a negative remainder is moved up by 2^64: -2^63
  // becomes 2^63, whose only set bit is the top one.
  if (m < 0) m += two64;
  if (m >= two63) return static_cast<uint64_t>(m - two63) | (uint64_t{1} << 63);
  return static_cast<uint64_t>(m);
}

[[noreturn]] void not_a_number(const char* fn) {
  runtime_error(std::string(fn) + " :: the value to write is not a number");
}

// Returns all 64 bits; put_le then keeps the low bytes that the type has room for, so numbers out
// of range wrap: 300 written as tU8 is stored as 44. Types not listed here raise an error.
uint64_t value_bits(const Value& v, const char* fn) {
  switch (v.type()) {
    case Type::Real:
      return real_low_bits(v.raw_real());
    case Type::Int32:
    case Type::Int64:
    case Type::Bool:
    case Type::Ref:
      return static_cast<uint64_t>(v.integer());
    case Type::Pointer:
      return reinterpret_cast<uintptr_t>(v.raw_pointer());
    default:
      not_a_number(fn);
  }
}

double value_real(const Value& v, const char* fn) {
  switch (v.type()) {
    case Type::Real:
    case Type::Int32:
    case Type::Int64:
    case Type::Bool:
    case Type::Ref:
      return v.number();
    case Type::Pointer:
      return static_cast<double>(reinterpret_cast<uintptr_t>(v.raw_pointer()));
    default:
      not_a_number(fn);
  }
}

// IEEE 754 half precision, rounded to nearest even.
uint16_t half_from_double(double d) {
  uint16_t sign = std::signbit(d) ? 0x8000 : 0;
  if (std::isnan(d)) return sign | 0x7e00;
  double a = std::fabs(d);
  // 65520 lies halfway between 65504, the largest finite half, and 65536; the tie goes to the even
  // side, which is infinity.
  if (a >= 65520.0) return sign | 0x7c00;  // rounds to infinity
  if (a < 0x1p-14) {
    // Subnormal: a whole number of 2^-24 steps; 1024 steps is the smallest normal, whose
    // encoding follows on directly.
    return sign | static_cast<uint16_t>(std::nearbyint(a / 0x1p-24));
  }
  int e;
  double f = std::frexp(a, &e);  // a = f * 2^e, f in [0.5, 1)
  // f * 2 lies in [1, 2), so this is the fraction in steps of 1/1024. For 1.5, f is 0.75 and e is
  // 1, giving mant 512, biased 15 and the result 0x3e00.
  uint32_t mant = static_cast<uint32_t>(std::nearbyint((f * 2 - 1) * 1024));
  int biased = e - 1 + 15;
  // Rounding may carry into the exponent: 1.9999 gives 1024 steps, which becomes mantissa 0 with
  // the next exponent, that is 2.0.
  if (mant == 1024) {
    mant = 0;
    ++biased;
  }
  if (biased >= 31) return sign | 0x7c00;
  return sign | static_cast<uint16_t>(biased << 10) | static_cast<uint16_t>(mant);
}

double half_to_double(uint16_t h) {
  double sign = (h & 0x8000) ? -1.0 : 1.0;
  int e = (h >> 10) & 0x1f;
  int m = h & 0x3ff;
  // Exponent 0 covers both zero and the subnormals, which lack the implicit leading bit and count
  // steps of 2^-24.
  if (e == 0) return sign * std::ldexp(m, -24);
  if (e == 31) return m ? std::nan("") : sign * infinity;
  // The implicit leading bit is the 1024. For 0x3e00, e is 15 and m is 512, so 1536 * 2^-10 gives
  // 1.5.
  return sign * std::ldexp(1024 + m, e - 25);
}

// Shifting, rather than copying memory, makes the byte order independent of the host. Only the low
// n bytes are kept: 0x1234 with n = 2 gives 34 12.
void put_le(std::string& out, uint64_t v, size_t n) {
  for (size_t i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

uint64_t get_le(const uint8_t* p, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= uint64_t{p[i]} << (8 * i);
  return v;
}

// The bytes that one value of the type occupies.
std::string encode(int t, const Value& v, const char* fn) {
  std::string out;
  switch (t) {
    case tU8:
    case tS8:
    case tU16:
    case tS16:
    case tU32:
    case tS32:
    case tU64:
      put_le(out, value_bits(v, fn), type_size(t));
      break;
    case tBool:
      // Stored as exactly 0 or 1 from the value's truth, not from its low byte.
      out.push_back(static_cast<bool>(v) ? 1 : 0);
      break;
    case tF16:
      put_le(out, half_from_double(value_real(v, fn)), 2);
      break;
    case tF32: {
      float f = static_cast<float>(value_real(v, fn));
      uint32_t bits;
      // memcpy takes the bit pattern without breaking the aliasing rules; put_le then fixes the
      // byte order.
      std::memcpy(&bits, &f, 4);
      put_le(out, bits, 4);
      break;
    }
    case tF64: {
      double d = value_real(v, fn);
      uint64_t bits;
      std::memcpy(&bits, &d, 8);
      put_le(out, bits, 8);
      break;
    }
    case tString:
    case tText:
      out = v.is_string() ? v.str() : string(v);
      // Only tString stores its end: "ab" takes 3 bytes as tString and 2 as tText. A read of
      // either type runs to the next zero byte or the end of the buffer, so text written as tText
      // may be read together with what follows it.
      if (t == tString) out.push_back('\0');
      break;
  }
  return out;
}

// The value of a number type held in the bytes.
Value decode(int t, const uint8_t* p) {
  switch (t) {
    case tU8:
      return Value::int32(p[0]);
    case tS8:
      // The narrowing cast restores the sign before widening: byte 0xff gives -1, where tU8 gives
      // 255. tS16 and tS32 do the same.
      return Value::int32(static_cast<int8_t>(p[0]));
    case tU16:
      return Value::int32(static_cast<uint16_t>(get_le(p, 2)));
    case tS16:
      return Value::int32(static_cast<int16_t>(get_le(p, 2)));
    case tU32:
      // An unsigned 32-bit number can reach 4294967295, past the range of int32, so it is held as
      // int64.
      return Value::int64(static_cast<int64_t>(get_le(p, 4)));
    case tS32:
      return Value::int32(static_cast<int32_t>(get_le(p, 4)));
    case tU64:
      return Value::int64(static_cast<int64_t>(get_le(p, 8)));
    case tBool:
      return Value::int32(p[0] != 0 ? 1 : 0);
    case tF16:
      return Value(half_to_double(static_cast<uint16_t>(get_le(p, 2))));
    case tF32: {
      uint32_t bits = static_cast<uint32_t>(get_le(p, 4));
      float f;
      std::memcpy(&f, &bits, 4);
      return Value(static_cast<double>(f));
    }
    case tF64: {
      uint64_t bits = get_le(p, 8);
      double d;
      std::memcpy(&d, &bits, 8);
      return Value(d);
    }
    default:
      return undefined;
  }
}

// What a read that does not fit gives.
Value zero_of(int t) {
  // Each zero has the same value type that decode gives for t, so a caller sees one type whether
  // or not the read fits.
  if (is_text(t)) return Value("");
  if (t == tU32 || t == tU64) return Value::int64(0);
  if (t == tF16 || t == tF32 || t == tF64) return Value(0.0);
  return Value::int32(0);
}

// buffer_data hands out the byte vector itself, so its size can change without pos being told;
// functions that use pos clamp it first.
void clamp_pos(BufferObj& b) { b.pos = std::min(b.pos, b.data.size()); }

// Copies bytes into a wrap buffer from `at` on, going round as often as needed.
void put_wrapped(BufferObj& b, size_t at, const uint8_t* p, size_t n) {
  size_t size = b.data.size();
  if (size == 0) return;
  if (n > size) {  // only the last `size` bytes survive
    // With size 4, at 1 and n 6, the first two bytes would be overwritten anyway, so writing
    // starts at (1 + 2) % 4 = 3 with the third byte.
    at = (at + (n - size)) % size;
    p += n - size;
    n = size;
  }
  at %= size;
  // At most two copies are needed, since n is now no more than size: one up to the end and one
  // from the start.
  while (n > 0) {
    size_t k = std::min(n, size - at);
    std::memcpy(b.data.data() + at, p, k);
    p += k;
    n -= k;
    at = 0;
  }
}

// The buffer must not be empty, as the size is a divisor; the callers check that. n may exceed the
// size, in which case bytes repeat: an 8-byte number can be read from a 3-byte buffer.
void get_wrapped(const BufferObj& b, size_t at, uint8_t* out, size_t n) {
  size_t size = b.data.size();
  at %= size;
  while (n > 0) {
    size_t k = std::min(n, size - at);
    std::memcpy(out, b.data.data() + at, k);
    out += k;
    n -= k;
    at = 0;
  }
}

// The position after n bytes from `at` in a wrap buffer, kept in [0, size].
size_t wrapped_end(size_t at, size_t n, size_t size) {
  size_t end = at + n;
  // An end exactly at size stays there rather than becoming 0; the next read or write reduces it.
  // In 8 bytes, 2 bytes from 6 end at 8, and 4 bytes from 6 end at (10 - 1) % 8 + 1 = 2.
  return end > size ? (end - 1) % size + 1 : end;
}

// Grows a grow buffer, doubling, until it holds `need` bytes; false when that is too big.
bool grow_to(BufferObj& b, size_t need) {
  if (need <= b.data.size()) return true;
  if (need > buffer_max_size) return false;
  // Doubling must start from at least 1, as an empty buffer would stay at 0 and the loop would
  // never end.
  size_t size = std::max<size_t>(b.data.size(), 1);
  while (size < need) size *= 2;
  // The last doubling may pass the maximum although need does not, hence the cut. The whole result
  // counts as the buffer's size: 4 bytes asked to hold 9 become 16, the new ones zero.
  b.data.resize(std::min(size, buffer_max_size));
  return true;
}

// Aligns before writing and not after: with alignment 4 and position 5, two bytes go to 8 and 9
// and the position becomes 10. Skipped bytes keep their contents. When the bytes do not fit,
// nothing is written and the position does not advance.
bool write_bytes(BufferObj& b, const uint8_t* p, size_t n) {
  clamp_pos(b);
  size_t size = b.data.size();
  size_t at = align_up(b.pos, b.alignment);
  if (b.type == kWrap) {
    if (size == 0) return false;
    at %= size;
    put_wrapped(b, at, p, n);
    b.pos = wrapped_end(at, n, size);
    return true;
  }
  if (at + n > size) {
    if (b.type != kGrow || !grow_to(b, at + n)) return false;
  }
  if (n > 0) std::memcpy(b.data.data() + at, p, n);
  b.pos = at + n;
  return true;
}

// Reads one value at `at`, which lies inside the buffer (wrap buffers go round). False when a
// number does not fit before the end; `end` receives the position after the value.
bool read_at(const BufferObj& b, size_t at, int t, Value& out, size_t& end) {
  size_t size = b.data.size();
  bool wrap = b.type == kWrap;
  if (is_text(t)) {
    std::string s;
    if (!wrap) {
      const uint8_t* start = b.data.data() + at;
      const void* z = std::memchr(start, 0, size - at);
      // Without a zero byte the text runs to the end of the buffer. With one, the zero is left out
      // of the text, but end lies past it so that the next read starts after it.
      size_t len = z ? static_cast<size_t>(static_cast<const uint8_t*>(z) - start) : size - at;
      s.assign(reinterpret_cast<const char*>(start), len);
      end = z ? at + len + 1 : size;
    } else {
      // Once round the buffer at most, stopping at a zero byte.
      size_t i = 0;
      bool ended = false;
      for (; i < size; ++i) {
        uint8_t c = b.data[(at + i) % size];
        if (c == 0) {
          ended = true;
          break;
        }
        s.push_back(static_cast<char>(c));
      }
      // The zero byte counts towards the position only if one was found; otherwise exactly one
      // round was read.
      end = wrapped_end(at, ended ? i + 1 : i, size);
    }
    out = Value(std::move(s));
    return true;
  }
  size_t n = type_size(t);
  // Large enough for the widest number types, which type_size puts at 8 bytes.
  uint8_t bytes[8];
  if (wrap) {
    get_wrapped(b, at, bytes, n);
    end = wrapped_end(at, n, size);
  } else {
    if (n > size - at) return false;
    std::memcpy(bytes, b.data.data() + at, n);
    end = at + n;
  }
  out = decode(t, bytes);
  return true;
}

Value read_value(BufferObj& b, int t) {
  clamp_pos(b);
  size_t size = b.data.size();
  if (size == 0) return zero_of(t);
  size_t at = align_up(b.pos, b.alignment);
  if (b.type == kWrap) at %= size;
  // Aligning can carry a position inside the buffer past its end. This and the other failed reads
  // leave the position where it was.
  if (at >= size) return zero_of(t);
  Value v;
  size_t end;
  if (!read_at(b, at, t, v, end)) return zero_of(t);
  b.pos = end;
  return v;
}

// The bytes of a range of the buffer (size below 0: all), clipped; wrap buffers wrap.
std::vector<uint8_t> range_bytes(const BufferObj& b, double offset, double size) {
  size_t total = b.data.size();
  if (total == 0) return {};
  // The result is a copy, which lets buffer_copy work between overlapping ranges of one buffer.
  int64_t off = whole(offset);
  int64_t len = size < 0 ? -1 : whole(size);
  if (b.type == kWrap) {
    size_t at = wrap_offset(off, total);
    // A wrap buffer gives at most one full round, however large the requested size.
    size_t n = len < 0 ? total : std::min<size_t>(static_cast<size_t>(len), total);
    std::vector<uint8_t> out(n);
    if (n > 0) get_wrapped(b, at, out.data(), n);
    return out;
  }
  // A negative offset moves to 0 without shortening the length: offset -2 with size 4 gives bytes
  // 0 to 3.
  size_t at = static_cast<size_t>(std::clamp<int64_t>(off, 0, static_cast<int64_t>(total)));
  size_t left = total - at;
  size_t n = len < 0 ? left : std::min<size_t>(static_cast<size_t>(len), left);
  return std::vector<uint8_t>(b.data.begin() + static_cast<std::ptrdiff_t>(at),
                              b.data.begin() + static_cast<std::ptrdiff_t>(at + n));
}

size_t checked_size(double size, const char* fn) {
  // Written as a negated comparison so that NaN, which fails every comparison, is rejected too.
  if (!(size >= 0) || size > static_cast<double>(buffer_max_size)) {
    runtime_error(std::string(fn) + " :: illegal size " + string_real(size));
  }
  return static_cast<size_t>(size);
}

}  // namespace

BufferObj* buffer_get(double buffer) {
  // The negated test also turns away NaN. The upper bound is 2^53, below which a double holds
  // every whole number exactly, so a handle survives the trip through a real.
  if (!(buffer >= 0) || buffer >= 9007199254740992.0) return nullptr;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // The registry keeps ownership; the pointer is valid only until buffer_delete takes the buffer
  // out.
  return r.buffers.find(static_cast<int64_t>(buffer));
}

// Gives direct access to the bytes. The pointer is borrowed, lasts no longer than the buffer, and
// is null for an unknown handle.
std::vector<uint8_t>* buffer_data(double buffer) {
  BufferObj* b = buffer_get(buffer);
  return b ? &b->data : nullptr;
}

// The common end of every path that makes a buffer. Kind and size are checked before anything is
// registered, so an error leaves no handle behind. A fractional kind is truncated rather than
// refused.
double buffer_create_from_bytes(std::vector<uint8_t> bytes, double type, double alignment) {
  int64_t kind = whole(type);
  if (kind < kFixed || kind > kFast) runtime_error("buffer_create :: illegal buffer type");
  if (bytes.size() > buffer_max_size) runtime_error("buffer_create :: illegal size");
  auto b = std::make_unique<BufferObj>();
  b->data = std::move(bytes);
  b->type = static_cast<int>(kind);
  b->alignment = normal_alignment(alignment);
  return add_buffer(std::move(b));
}

double buffer_create(double size, double type, double alignment) {
  size_t n = checked_size(size, "buffer_create");
  return buffer_create_from_bytes(std::vector<uint8_t>(n), type, alignment);
}

void buffer_delete(double buffer) {
  if (!(buffer >= 0) || buffer >= 9007199254740992.0) return;
  // Declared outside the locked block so that the buffer is destroyed after the mutex is released,
  // and other threads do not wait for its memory to be freed.
  std::unique_ptr<BufferObj> gone;
  Registry& r = registry();
  {
    std::lock_guard lock(r.mutex);
    gone = r.buffers.take(static_cast<int64_t>(buffer));
  }
}

bool buffer_exists(double buffer) { return buffer_get(buffer) != nullptr; }

double buffer_write(double buffer, double type, const Value& value) {
  // The type is checked before the handle, so an illegal type raises an error even when the buffer
  // does not exist.
  int t = data_type(type, "buffer_write");
  BufferObj* b = buffer_get(buffer);
  if (!b) return -1;
  // The value is encoded before the buffer is touched, so one that cannot be converted raises an
  // error and changes nothing.
  std::string bytes = encode(t, value, "buffer_write");
  return write_bytes(*b, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) ? 0 : -1;
}

Value buffer_read(double buffer, double type) {
  int t = data_type(type, "buffer_read");
  BufferObj* b = buffer_get(buffer);
  // An unknown handle gives undefined, whereas a read that does not fit in an existing buffer
  // gives the type's zero.
  if (!b) return undefined;
  return read_value(*b, t);
}

// Reads at the exact offset, with no alignment. Unlike buffer_read, it answers undefined when the
// value does not fit.
Value buffer_peek(double buffer, double offset, double type) {
  int t = data_type(type, "buffer_peek");
  BufferObj* b = buffer_get(buffer);
  if (!b) return undefined;
  size_t size = b->data.size();
  int64_t off = whole(offset);
  if (off < 0 || size == 0) return undefined;
  size_t at = static_cast<size_t>(off);
  if (b->type == kWrap) at %= size;
  if (at >= size) return undefined;
  Value v;
  size_t end;
  return read_at(*b, at, t, v, end) ? v : undefined;
}

void buffer_poke(double buffer, double offset, double type, const Value& value) {
  int t = data_type(type, "buffer_poke");
  BufferObj* b = buffer_get(buffer);
  if (!b) return;
  size_t size = b->data.size();
  int64_t off = whole(offset);
  if (off < 0 || size == 0) return;
  std::string bytes = encode(t, value, "buffer_poke");
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  if (b->type == kWrap) {
    put_wrapped(*b, static_cast<size_t>(off) % size, p, bytes.size());
    return;
  }
  size_t at = static_cast<size_t>(off);
  // Comparing with size - at, once at is known not to exceed size, avoids an overflowing sum. A
  // value that does not fit is dropped whole, and even a grow buffer is not enlarged here.
  if (at > size || bytes.size() > size - at) return;
  if (!bytes.empty()) std::memcpy(b->data.data() + at, p, bytes.size());
}

void buffer_fill(double buffer, double offset, double type, const Value& value, double size) {
  int t = data_type(type, "buffer_fill");
  BufferObj* b = buffer_get(buffer);
  if (!b) return;
  size_t total = b->data.size();
  if (total == 0) return;
  std::string bytes = encode(t, value, "buffer_fill");
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t n = bytes.size();
  int64_t off = whole(offset);
  // A negative size asks for the whole buffer; the count below is then cut to what lies after the
  // start, or to one round for a wrap buffer.
  int64_t len = size < 0 ? static_cast<int64_t>(total) : whole(size);
  bool wrap = b->type == kWrap;
  size_t start;
  size_t count;
  if (wrap) {
    start = wrap_offset(off, total);
    count = std::min<size_t>(static_cast<size_t>(std::max<int64_t>(len, 0)), total);
  } else {
    if (off < 0 || static_cast<size_t>(off) >= total) return;
    start = static_cast<size_t>(off);
    count = std::min<size_t>(static_cast<size_t>(std::max<int64_t>(len, 0)), total - start);
  }
  static const uint8_t zeros[64] = {};
  auto put = [&](size_t at, const uint8_t* src, size_t k) {
    if (wrap) {
      put_wrapped(*b, at, src, k);
    } else if (k > 0) {
      std::memcpy(b->data.data() + at, src, k);
    }
  };
  auto zero = [&](size_t from, size_t to) {
    while (from < to) {
      size_t k = std::min<size_t>(to - from, sizeof zeros);
      put(from, zeros, k);
      from += k;
    }
  };
  // In a wrap buffer v may run past the total; put_wrapped reduces it at each write, while
  // alignment is worked out from the unreduced v.
  size_t v = start, end = start + count;
  while (v < end) {
    // Gaps left by alignment are zeroed: a tU8 value with alignment 4 over 10 bytes lands at 0, 4
    // and 8, with zeros between and after.
    size_t a = std::min(align_up(v, b->alignment), end);
    zero(v, a);
    v = a;
    // A value is never cut short: 4-byte values over 10 bytes give two copies and two zero bytes.
    // An empty text has n = 0 and would never advance v, so the range is zeroed instead.
    if (n > 0 && n <= end - v) {
      put(v, p, n);
      v += n;
    } else {
      zero(v, end);
      v = end;
    }
  }
}

double buffer_seek(double buffer, double base, double offset) {
  BufferObj* b = buffer_get(buffer);
  if (!b) return -1;
  clamp_pos(*b);
  int64_t size = static_cast<int64_t>(b->data.size());
  int64_t off = whole(offset);
  int64_t pos;
  switch (whole(base)) {
    case 0:
      pos = off;
      break;
    case 1:
      pos = static_cast<int64_t>(b->pos) + off;
      break;
    case 2:
      // From the end, the offset counts backwards: offset 3 in 10 bytes gives position 7, and a
      // negative offset is clamped to the end.
      pos = size - off;
      break;
    default:
      runtime_error("buffer_seek :: illegal base " + string_real(base));
  }
  b->pos = static_cast<size_t>(std::clamp<int64_t>(pos, 0, size));
  return static_cast<double>(b->pos);
}

double buffer_tell(double buffer) {
  BufferObj* b = buffer_get(buffer);
  if (!b) return -1;
  clamp_pos(*b);
  return static_cast<double>(b->pos);
}

double buffer_get_size(double buffer) {
  BufferObj* b = buffer_get(buffer);
  return b ? static_cast<double>(b->data.size()) : -1;
}

double buffer_get_type(double buffer) {
  BufferObj* b = buffer_get(buffer);
  return b ? b->type : -1;
}

double buffer_get_alignment(double buffer) {
  BufferObj* b = buffer_get(buffer);
  return b ? static_cast<double>(b->alignment) : -1;
}

double buffer_sizeof(double type) {
  return static_cast<double>(type_size(data_type(type, "buffer_sizeof")));
}

Value buffer_get_address(double buffer) {
  BufferObj* b = buffer_get(buffer);
  // The address points into the vector's storage, so growing, resizing or deleting the buffer can
  // make it stale.
  return b ? Value::pointer(b->data.data()) : pointer_null;
}

void buffer_resize(double buffer, double size) {
  size_t n = checked_size(size, "buffer_resize");
  BufferObj* b = buffer_get(buffer);
  if (!b) return;
  // Works for every kind of buffer; added bytes are zero. The position is then pulled back if the
  // buffer became shorter than it.
  b->data.resize(n);
  clamp_pos(*b);
}

void buffer_copy(double src, double src_offset, double size, double dest, double dest_offset) {
  BufferObj* s = buffer_get(src);
  BufferObj* d = buffer_get(dest);
  if (!s || !d) return;
  // Taken as a copy before the destination changes, since src and dest may be the same buffer and
  // a resize may move its storage.
  std::vector<uint8_t> bytes = range_bytes(*s, src_offset, size);
  if (bytes.empty()) return;
  size_t n = bytes.size();
  int64_t off = whole(dest_offset);
  size_t total = d->data.size();
  // An empty destination of any kind is enlarged as a grow buffer is. Growth is to the exact end
  // of the copy, without doubling, and a gap before the offset is filled with zeros.
  if (d->type == kGrow || total == 0) {
    size_t at = static_cast<size_t>(std::max<int64_t>(off, 0));
    // Tested by subtraction so that the sum cannot overflow; a copy that would pass the maximum
    // size is dropped whole.
    if (at > buffer_max_size || n > buffer_max_size - at) return;
    if (at + n > total) d->data.resize(at + n);
    std::memcpy(d->data.data() + at, bytes.data(), n);
  } else if (d->type == kWrap) {
    put_wrapped(*d, wrap_offset(off, total), bytes.data(), n);
  } else {
    size_t at = static_cast<size_t>(std::max<int64_t>(off, 0));
    if (at >= total) return;
    // A destination of fixed size takes as many bytes as fit and drops the rest.
    std::memcpy(d->data.data() + at, bytes.data(), std::min(n, total - at));
  }
}

std::string buffer_md5(double buffer, double offset, double size) {
  BufferObj* b = buffer_get(buffer);
  // An empty string means that the handle is unknown; an empty range of an existing buffer is
  // still hashed.
  return b ? md5_bytes(range_bytes(*b, offset, size)) : std::string();
}

std::string buffer_sha1(double buffer, double offset, double size) {
  BufferObj* b = buffer_get(buffer);
  return b ? sha1_bytes(range_bytes(*b, offset, size)) : std::string();
}

double buffer_crc32(double buffer, double offset, double size) {
  BufferObj* b = buffer_get(buffer);
  return b ? static_cast<double>(crc32_bytes(range_bytes(*b, offset, size))) : -1;
}

std::string buffer_base64_encode(double buffer, double offset, double size) {
  BufferObj* b = buffer_get(buffer);
  return b ? base64_encode_bytes(range_bytes(*b, offset, size)) : std::string();
}

double buffer_base64_decode(StrArg text) {
  return buffer_create_from_bytes(base64_decode_bytes(text.view()), buffer_fixed, 1);
}

void buffer_base64_decode_ext(double buffer, StrArg text, double offset) {
  BufferObj* b = buffer_get(buffer);
  if (!b) return;
  std::vector<uint8_t> bytes = base64_decode_bytes(text.view());
  if (bytes.empty()) return;
  size_t n = bytes.size();
  int64_t off = whole(offset);
  size_t total = b->data.size();
  // Only a wrap buffer that holds bytes goes round. Any other kind, fixed ones included, is
  // enlarged to fit the decoded bytes.
  if (b->type == kWrap && total > 0) {
    put_wrapped(*b, wrap_offset(off, total), bytes.data(), n);
    return;
  }
  size_t at = static_cast<size_t>(std::max<int64_t>(off, 0));
  if (at > buffer_max_size || n > buffer_max_size - at) return;
  if (at + n > total) b->data.resize(at + n);
  std::memcpy(b->data.data() + at, bytes.data(), n);
}

double buffer_compress(double buffer, double offset, double size) {
  BufferObj* b = buffer_get(buffer);
  if (!b) return -1;
  std::vector<uint8_t> packed = zlib_compress(range_bytes(*b, offset, size));
  if (packed.size() > buffer_max_size) return -1;
  // The result is a new buffer with its own handle, which the caller must pass to buffer_delete;
  // the source is unchanged.
  return buffer_create_from_bytes(std::move(packed), buffer_fixed, 1);
}

double buffer_decompress(double buffer) {
  BufferObj* b = buffer_get(buffer);
  if (!b) return -1;
  // Takes the whole buffer, whatever its position. The output limit never exceeds the largest
  // buffer size, so the result cannot trip the size error in buffer_create_from_bytes; failure
  // gives -1 instead.
  std::optional<std::vector<uint8_t>> out =
      zlib_decompress(b->data, std::min(zlib_max_output, buffer_max_size));
  if (!out) return -1;
  return buffer_create_from_bytes(std::move(*out), buffer_fixed, 1);
}

}  // namespace engine
