/*
 * Exercises the byte buffer built-ins: typed writes and reads, seeking, the four buffer types,
 * alignment, fills, copies, digests, Base64 and zlib streams. A buffer is named by a number, and a
 * small wrapper ties that number to a scope and converts back to it, so that it can be passed
 * straight to the built-ins. Many tests write values and then either compare the raw bytes, which
 * also shows byte order and padding, or seek back and read. Reads and writes share one position
 * per buffer, so the order of calls and the seeks between them matter; peek, poke, fill and copy
 * take offsets and leave the position alone.
 */
#include "engine/core/buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/hash.h"

using namespace engine;

namespace {

// A buffer deleted at the end of the test.
struct Buf {
  double id;
  // The default alignment of 1 means no padding between values.
  Buf(double size, double type, double alignment = 1) : id(buffer_create(size, type, alignment)) {}
  // Takes over a buffer that another call has made, such as a compressed or decoded one. It is
  // explicit so that a plain number does not silently become an owner that deletes the buffer.
  explicit Buf(double existing) : id(existing) {}
  ~Buf() { buffer_delete(id); }
  // A copy would delete the buffer while the other object still names it.
  Buf(const Buf&) = delete;
  Buf& operator=(const Buf&) = delete;
  operator double() const { return id; }
  // Returns a copy of the bytes, so later writes do not change it. The buffer must exist, because
  // buffer_data gives null for a deleted id.
  std::vector<uint8_t> bytes() const { return *buffer_data(id); }
};

// Takes ints so that hex bytes, small numbers and characters can be mixed in one list. Each is
// narrowed to a byte, so values belong in 0 to 255.
std::vector<uint8_t> B(std::initializer_list<int> v) {
  return std::vector<uint8_t>(v.begin(), v.end());
}

}  // namespace

// One data type with a value to write, the value and kind a read should give, and the exact bytes
// in between. Written and expected differ where the type cannot hold the value: true comes back as
// 1, and 0.1 as the nearest half or single float.
struct RoundTrip {
  const char* name;
  double type;
  Value written;
  Value expected;
  // The kind follows the data type: the u32 row reads as Int64, because 4000000000 does not fit a
  // signed 32-bit integer.
  Type kind;
  std::vector<uint8_t> bytes;
};

TEST(Buffer, EveryDataTypeRoundTripsLittleEndian) {
  // The lowest byte comes first, so 0x1234 is stored as 34 12. The s8 row stores -100 as 256 - 100
  // = 156, which is 0x9c. A string ends with a zero byte, while a text has none.
  const std::vector<RoundTrip> cases = {
      {"u8", buffer_u8, 200, 200, Type::Int32, B({200})},
      {"s8", buffer_s8, -100, -100, Type::Int32, B({0x9c})},
      {"u16", buffer_u16, 0x1234, 0x1234, Type::Int32, B({0x34, 0x12})},
      {"s16", buffer_s16, -2, -2, Type::Int32, B({0xfe, 0xff})},
      {"u32", buffer_u32, 4000000000.0, 4000000000.0, Type::Int64, B({0x00, 0x28, 0x6b, 0xee})},
      {"s32", buffer_s32, -123456789, -123456789, Type::Int32, B({0xeb, 0x32, 0xa4, 0xf8})},
      {"f16", buffer_f16, 0.1, 0.0999755859375, Type::Real, B({0x66, 0x2e})},
      {"f32", buffer_f32, 0.1, static_cast<double>(0.1f), Type::Real, B({0xcd, 0xcc, 0xcc, 0x3d})},
      {"f64", buffer_f64, 0.1, 0.1, Type::Real,
       B({0x9a, 0x99, 0x99, 0x99, 0x99, 0x99, 0xb9, 0x3f})},
      {"bool", buffer_bool, true, 1, Type::Int32, B({1})},
      {"string", buffer_string, "h\xc3\xa9", "h\xc3\xa9", Type::String, B({'h', 0xc3, 0xa9, 0})},
      {"u64", buffer_u64, Value::int64(0x0123456789abcdefLL), Value::int64(0x0123456789abcdefLL),
       Type::Int64, B({0xef, 0xcd, 0xab, 0x89, 0x67, 0x45, 0x23, 0x01})},
      {"text", buffer_text, "abc", "abc", Type::String, B({'a', 'b', 'c'})},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    // A fixed buffer of exactly the expected size: a write of too many bytes would be refused, and
    // one of too few would leave the position short of the end.
    Buf b(c.bytes.size(), buffer_fixed);
    EXPECT_EQ(buffer_write(b, c.type, c.written), 0);
    EXPECT_EQ(buffer_tell(b), c.bytes.size());
    EXPECT_EQ(b.bytes(), c.bytes);
    if (c.type != buffer_string && c.type != buffer_text) {
      EXPECT_EQ(buffer_sizeof(c.type), c.bytes.size());
    }
    // The write left the position at the end, so it must go back before the value can be read.
    buffer_seek(b, buffer_seek_start, 0);
    Value got = buffer_read(b, c.type);
    EXPECT_EQ(got.type(), c.kind);
    EXPECT_TRUE(got.same(c.expected) || got == c.expected) << string(got);
    // 0x0123456789abcdef needs 57 significant bits and a double holds 53, so 64-bit results are
    // also compared as integers.
    if (c.kind == Type::Int64) {
      EXPECT_EQ(got.integer(), c.expected.integer());
    }
    EXPECT_EQ(buffer_tell(b), c.bytes.size());
    EXPECT_EQ(buffer_peek(b, 0, c.type), got);
  }
  // Strings and texts have no fixed size and answer 0. A number that is no data type raises an
  // error instead.
  EXPECT_EQ(buffer_sizeof(buffer_string), 0);
  EXPECT_EQ(buffer_sizeof(buffer_text), 0);
  EXPECT_THROW(buffer_sizeof(14), EngineError);
}

TEST(Buffer, U64KeepsAllSixtyFourBits) {
  Buf b(8, buffer_fixed);
  // -1 has all 64 bits set, so a path through a double or a signed clamp would show up as bytes
  // other than 0xff.
  buffer_write(b, buffer_u64, Value::int64(-1));
  EXPECT_EQ(b.bytes(), std::vector<uint8_t>(8, 0xff));
  EXPECT_EQ(buffer_peek(b, 0, buffer_u64).integer(), -1);
  // A real beyond 2^63 keeps its low bits too: 2^64 + 2^12 leaves 2^12.
  buffer_poke(b, 0, buffer_u64, 18446744073709555712.0);
  // Doubles just above 2^64 lie 4096 apart, so the number written is exact, and 4096 is what is
  // left once 2^64 is dropped.
  EXPECT_EQ(buffer_peek(b, 0, buffer_u64).integer(), 4096);
}

struct IntCase {
  double type;
  double written;
  double read;
};

TEST(Buffer, IntegerWritesTruncateAndKeepTheLowBits) {
  // The fraction is cut toward zero first, then the low bits are kept. 70000 - 65536 = 4464 for
  // s16, 200 - 256 = -56 for s8, and -1 becomes 65535 for u16. NaN and infinity have no integer
  // value and write 0.
  const std::vector<IntCase> cases = {
      {buffer_s16, -1.7, -1},
      {buffer_s16, 70000, 4464},
      {buffer_s16, 32768, -32768},
      {buffer_s16, 1.9, 1},
      {buffer_s16, 1e30, 0},  // 2^30 * 5^30: its low 16 bits are zero
      {buffer_s16, NaN, 0},
      {buffer_s16, infinity, 0},
      {buffer_u16, -1, 65535},
      {buffer_u8, 256, 0},
      {buffer_u8, -1, 255},
      {buffer_u8, 255.99, 255},
      {buffer_s8, 200, -56},
      {buffer_u32, -1, 4294967295.0},
      {buffer_s32, 2147483648.0, -2147483648.0},
      {buffer_s32, -2.5, -2},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(string_real(c.type) + " " + std::to_string(c.written));
    Buf b(8, buffer_fixed);
    ASSERT_EQ(buffer_write(b, c.type, c.written), 0);
    buffer_seek(b, buffer_seek_start, 0);
    EXPECT_EQ(buffer_read(b, c.type).number(), c.read);
  }
}

TEST(Buffer, HalfFloatsRoundAndSaturate) {
  // 65504 is the largest finite half float. 65520 lies halfway to the next step and rounds up to
  // infinity, 0x7c00. 2^-24 is the smallest value above zero, and 2^-26 rounds down to zero. The
  // last row is a tie as well, between 0x3c01 and 0x3c02, and the even one wins.
  const std::vector<std::pair<double, uint16_t>> cases = {
      {1.0, 0x3c00},           {-2.0, 0xc000},
      {65504.0, 0x7bff},       {65520.0, 0x7c00},
      {1e6, 0x7c00},           {-1e6, 0xfc00},
      {0x1p-24, 0x0001},       {0x1p-26, 0x0000},
      {0x1p-14, 0x0400},       {1.00048828125, 0x3c00} /* a tie goes to even */,
      {1.00146484375, 0x3c02},
  };
  for (auto [value, bits] : cases) {
    SCOPED_TRACE(value);
    Buf b(2, buffer_fixed);
    buffer_write(b, buffer_f16, value);
    // Reading the two bytes as u16 shows the bit pattern itself, independent of how half floats
    // are decoded.
    EXPECT_EQ(buffer_peek(b, 0, buffer_u16).number(), bits);
  }
  Buf b(2, buffer_fixed);
  buffer_write(b, buffer_f16, NaN);
  // NaN equals nothing, itself included, so the check uses isnan rather than a comparison.
  EXPECT_TRUE(std::isnan(buffer_peek(b, 0, buffer_f16).number()));
  // Placing the bits of infinity directly tests the decoding without the encoder.
  buffer_poke(b, 0, buffer_u16, 0x7c00);
  EXPECT_EQ(buffer_peek(b, 0, buffer_f16).number(), infinity);
}

TEST(Buffer, BoolWritesTheTruthTest) {
  Buf b(4, buffer_fixed);
  // The byte holds the outcome of the truth test and not a truncated number: 0.4 counts as false
  // and 0.6 as true, though both would truncate to 0.
  buffer_write(b, buffer_bool, 0.4);
  buffer_write(b, buffer_bool, 0.6);
  buffer_write(b, buffer_bool, "text");
  buffer_write(b, buffer_bool, false);
  EXPECT_EQ(b.bytes(), B({0, 1, 1, 0}));
  // A stored 7 reads back as 1, so a bool read gives a truth value and not the raw byte.
  buffer_poke(b, 0, buffer_u8, 7);
  EXPECT_TRUE(buffer_peek(b, 0, buffer_bool).same(Value::int32(1)));
}

TEST(Buffer, WritingANonNumberAsANumberIsAnError) {
  Buf b(8, buffer_fixed);
  // A text made of digits is not parsed; only a number is accepted for a numeric type.
  EXPECT_THROW(buffer_write(b, buffer_u8, "12"), EngineError);
  EXPECT_THROW(buffer_write(b, buffer_f64, undefined), EngineError);
  EXPECT_THROW(buffer_write(b, 0, 1), EngineError);
  EXPECT_THROW(buffer_read(b, 14), EngineError);
  // None of the failed calls moved the position, so the write below starts at byte 0.
  EXPECT_EQ(buffer_tell(b), 0);
  // Texts take the text form of any value.
  EXPECT_EQ(buffer_write(b, buffer_text, 12), 0);
  EXPECT_EQ(buffer_peek(b, 0, buffer_text), "12");
}

TEST(Buffer, ReadsPastTheEndGiveZeroWithoutMoving) {
  Buf b(3, buffer_fixed);
  buffer_write(b, buffer_u8, 9);
  buffer_write(b, buffer_u8, 8);
  // One byte remains, and the types in the loop need two or more. Each read gives 0 and leaves the
  // position at 2, so the next type starts from the same place.
  buffer_seek(b, buffer_seek_start, 2);
  for (double type : {buffer_u16, buffer_u32, buffer_s32, buffer_f64, buffer_u64}) {
    Value v = buffer_read(b, type);
    // The result is the number 0 and not undefined, which is what peek gives outside the buffer.
    EXPECT_TRUE(v.is_numeric());
    EXPECT_EQ(v.number(), 0);
    EXPECT_EQ(buffer_tell(b), 2);
  }
  EXPECT_EQ(buffer_read(b, buffer_u8), 0);  // the last byte itself is still readable
  EXPECT_EQ(buffer_tell(b), 3);
  EXPECT_EQ(buffer_read(b, buffer_u8), 0);
  EXPECT_EQ(buffer_read(b, buffer_string), "");
  EXPECT_EQ(buffer_read(b, buffer_text), "");
  EXPECT_EQ(buffer_tell(b), 3);

  Buf empty(0, buffer_grow);
  EXPECT_EQ(buffer_read(empty, buffer_s16), 0);
  EXPECT_EQ(buffer_read(empty, buffer_text), "");
  EXPECT_EQ(buffer_tell(empty), 0);
}

TEST(Buffer, PaddingPastTheEndAlsoReadsZero) {
  Buf b(5, buffer_fixed, 4);
  buffer_seek(b, buffer_seek_start, 1);
  EXPECT_EQ(buffer_read(b, buffer_u8), 0);  // aligned to 4, reads byte 4
  EXPECT_EQ(buffer_tell(b), 5);
  buffer_seek(b, buffer_seek_start, 2);
  EXPECT_EQ(buffer_read(b, buffer_u16), 0);  // aligned to 4, does not fit
  // A read that does not fit gives up its padding too: the position stays at 2 and does not move
  // on to 4.
  EXPECT_EQ(buffer_tell(b), 2);
}

TEST(Buffer, TextsStopAtAZeroByte) {
  Buf b(16, buffer_fixed);
  // The string takes three bytes with its terminator and the text two, so the buffer starts with
  // a, b, 0, c, d and is zero from there on.
  buffer_write(b, buffer_string, "ab");
  buffer_write(b, buffer_text, "cd");
  buffer_seek(b, buffer_seek_start, 0);
  EXPECT_EQ(buffer_read(b, buffer_string), "ab");
  EXPECT_EQ(buffer_tell(b), 3);
  // A text read runs up to the first zero byte (taking it) or the end.
  EXPECT_EQ(buffer_read(b, buffer_text), "cd");
  // The text ran from 3 to 5 and also took the zero byte at 5, so the position is 6.
  EXPECT_EQ(buffer_tell(b), 6);
  Buf full(3, buffer_fixed);
  buffer_write(full, buffer_text, "xyz");
  buffer_seek(full, buffer_seek_start, 0);
  EXPECT_EQ(buffer_read(full, buffer_text), "xyz");
  // No zero byte comes before the end, so the read stops there with nothing extra to skip.
  EXPECT_EQ(buffer_tell(full), 3);
  // A string without a terminator before the end is read to the end.
  buffer_seek(full, buffer_seek_start, 1);
  EXPECT_EQ(buffer_read(full, buffer_string), "yz");
}

TEST(Buffer, GrowBuffersDoubleWhenAWritePassesTheEnd) {
  Buf b(4, buffer_grow);
  // Four bytes fill the buffer exactly. Growth happens only when a write needs more, so the size
  // is still 4.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(buffer_write(b, buffer_u8, i), 0);
  EXPECT_EQ(buffer_get_size(b), 4);
  EXPECT_EQ(buffer_write(b, buffer_u8, 4), 0);
  EXPECT_EQ(buffer_get_size(b), 8);
  EXPECT_EQ(buffer_write(b, buffer_u64, 1), 0);  // needs 13 bytes: 8 -> 16
  EXPECT_EQ(buffer_get_size(b), 16);
  EXPECT_EQ(buffer_write(b, buffer_text, std::string(40, 'x')), 0);  // needs 53: 16 -> 64
  EXPECT_EQ(buffer_get_size(b), 64);
  EXPECT_EQ(buffer_tell(b), 53);
  EXPECT_EQ(buffer_peek(b, 4, buffer_u8), 4);
  EXPECT_EQ(buffer_peek(b, 53, buffer_u8), 0);  // the new room is zero

  Buf empty(0, buffer_grow);
  EXPECT_EQ(buffer_write(empty, buffer_u8, 1), 0);
  EXPECT_EQ(buffer_get_size(empty), 1);
  // The value needs bytes 1 and 2, so 3 bytes in all; the size doubles from 1 to 2 and then to 4.
  // The step before grew an empty buffer to 1, as doubling zero leads nowhere.
  EXPECT_EQ(buffer_write(empty, buffer_u16, 1), 0);
  EXPECT_EQ(buffer_get_size(empty), 4);
}

TEST(Buffer, FixedBuffersRefuseWritesThatDoNotFit) {
  Buf b(4, buffer_fixed);
  EXPECT_EQ(buffer_write(b, buffer_u32, 0x01020304), 0);
  EXPECT_EQ(buffer_write(b, buffer_u8, 5), -1);
  EXPECT_EQ(buffer_tell(b), 4);
  buffer_seek(b, buffer_seek_start, 3);
  // Byte 3 is free but byte 4 does not exist. The write is refused as a whole, so byte 3 keeps its
  // value and the position stays.
  EXPECT_EQ(buffer_write(b, buffer_u16, 0xffff), -1);
  EXPECT_EQ(buffer_tell(b), 3);
  EXPECT_EQ(buffer_write(b, buffer_string, "a"), -1);  // the terminator does not fit
  EXPECT_EQ(b.bytes(), B({4, 3, 2, 1}));
  EXPECT_EQ(buffer_get_size(b), 4);
  // A text has no terminator, so the single letter fits where the string above did not.
  EXPECT_EQ(buffer_write(b, buffer_text, "a"), 0);
  EXPECT_EQ(b.bytes(), B({4, 3, 2, 'a'}));

  Buf fast(1, buffer_fast);
  EXPECT_EQ(buffer_write(fast, buffer_u8, 1), 0);
  EXPECT_EQ(buffer_write(fast, buffer_u8, 2), -1);
}

TEST(Buffer, WrapBuffersWrapAroundTheEnd) {
  // The fifth write finds the position at the end and lands on byte 0, which leaves the position
  // at 1.
  Buf b(4, buffer_wrap);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(buffer_write(b, buffer_u8, i), 0);
  EXPECT_EQ(b.bytes(), B({5, 2, 3, 4}));
  EXPECT_EQ(buffer_tell(b), 1);
  buffer_seek(b, buffer_seek_start, 3);
  // The low byte 0xaa goes to byte 3 and the high byte 0xbb to byte 0.
  EXPECT_EQ(buffer_write(b, buffer_u16, 0xbbaa), 0);  // split across the seam
  EXPECT_EQ(b.bytes(), B({0xbb, 2, 3, 0xaa}));
  EXPECT_EQ(buffer_tell(b), 1);
  buffer_seek(b, buffer_seek_start, 3);
  EXPECT_EQ(buffer_read(b, buffer_u16), 0xbbaa);
  EXPECT_EQ(buffer_tell(b), 1);
  // Reading on wraps too: the four bytes from position 1 are 2 3 aa bb.
  EXPECT_EQ(buffer_read(b, buffer_u32).number(), 0xbbaa0302);
  EXPECT_EQ(buffer_tell(b), 1);
  // A text longer than the buffer leaves its last four bytes.
  buffer_seek(b, buffer_seek_start, 0);
  // The letters a to d fill bytes 0 to 3, then e and f overwrite bytes 0 and 1. Six bytes written
  // from 0 leave the position at 6 - 4 = 2.
  buffer_write(b, buffer_text, "abcdef");
  EXPECT_EQ(b.bytes(), B({'e', 'f', 'c', 'd'}));
  EXPECT_EQ(buffer_tell(b), 2);
  EXPECT_EQ(buffer_peek(b, 6, buffer_u8), 'c');  // peek wraps its offset

  Buf empty(0, buffer_wrap);
  // With no bytes there is nowhere to wrap to, so the write is refused.
  EXPECT_EQ(buffer_write(empty, buffer_u8, 1), -1);
}

TEST(Buffer, AlignmentPadsBeforeEachValue) {
  // Padding goes before a value and never after it. The first byte leaves the position at 1, the
  // next value starts at 4, the u16 at 8 and the u32 at 12, which ends the buffer at 16.
  Buf b(16, buffer_fixed, 4);
  buffer_write(b, buffer_u8, 1);
  EXPECT_EQ(buffer_tell(b), 1);
  buffer_write(b, buffer_u8, 2);
  EXPECT_EQ(buffer_tell(b), 5);
  buffer_write(b, buffer_u16, 3);
  EXPECT_EQ(buffer_tell(b), 10);
  buffer_write(b, buffer_u32, 4);
  EXPECT_EQ(buffer_tell(b), 16);
  EXPECT_EQ(b.bytes(), B({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));
  EXPECT_EQ(buffer_write(b, buffer_u8, 5), -1);
  // Reads skip the same padding as writes, so data must be read with the alignment it was written
  // with.
  buffer_seek(b, buffer_seek_start, 0);
  EXPECT_EQ(buffer_read(b, buffer_u8), 1);
  EXPECT_EQ(buffer_read(b, buffer_u8), 2);
  EXPECT_EQ(buffer_read(b, buffer_u16), 3);
  EXPECT_EQ(buffer_read(b, buffer_u32), 4);

  Buf two(4, buffer_fixed, 2);
  buffer_write(two, buffer_u8, 1);
  buffer_write(two, buffer_u16, 0x0302);
  EXPECT_EQ(two.bytes(), B({1, 0, 2, 3}));

  // The requested alignment is rounded up to a power of two and kept between 1 and 1024: 3 becomes
  // 4, -4 becomes 1 and 5000 becomes 1024.
  const std::vector<std::pair<double, double>> rounded = {{1, 1}, {2, 2},  {3, 4},      {8, 8},
                                                          {0, 1}, {-4, 1}, {5000, 1024}};
  for (auto [asked, got] : rounded) {
    Buf a(1, buffer_fixed, asked);
    EXPECT_EQ(buffer_get_alignment(a), got) << asked;
  }
}

TEST(Buffer, SeekClampsToTheBuffer) {
  Buf b(10, buffer_fixed);
  // The rows run in order on one buffer, so a relative seek starts where the row before left off:
  // 0 + 3 = 3, then 3 + 3 = 6, then 6 - 9 is held at 0. An offset from the end counts backwards,
  // so 2 gives 8 and -5 is held at 10.
  const std::vector<std::tuple<double, double, double>> cases = {
      {buffer_seek_start, 4, 4},      {buffer_seek_start, -5, 0},    {buffer_seek_relative, 3, 3},
      {buffer_seek_relative, 3, 6},   {buffer_seek_relative, -9, 0}, {buffer_seek_start, 100, 10},
      {buffer_seek_relative, 50, 10}, {buffer_seek_end, 0, 10},      {buffer_seek_end, 2, 8},
      {buffer_seek_end, -5, 10},      {buffer_seek_end, 20, 0},      {buffer_seek_start, 2.9, 2},
  };
  for (auto [base, offset, expected] : cases) {
    EXPECT_EQ(buffer_seek(b, base, offset), expected) << base << " " << offset;
    EXPECT_EQ(buffer_tell(b), expected);
  }
  EXPECT_THROW(buffer_seek(b, 3, 0), EngineError);
}

TEST(Buffer, ResizeKeepsBytesAndClampsThePosition) {
  Buf b(4, buffer_fixed);
  buffer_write(b, buffer_u32, 0x04030201);
  buffer_resize(b, 6);
  EXPECT_EQ(b.bytes(), B({1, 2, 3, 4, 0, 0}));
  EXPECT_EQ(buffer_tell(b), 4);
  // Cutting to 2 bytes would leave the position 4 outside the buffer, so it is pulled back to the
  // new end.
  buffer_resize(b, 2);
  EXPECT_EQ(b.bytes(), B({1, 2}));
  EXPECT_EQ(buffer_tell(b), 2);
  EXPECT_THROW(buffer_resize(b, -1), EngineError);
  EXPECT_THROW(buffer_create(-1, buffer_fixed, 1), EngineError);
  EXPECT_THROW(buffer_create(NaN, buffer_fixed, 1), EngineError);
  EXPECT_THROW(buffer_create(4, 7, 1), EngineError);
}

TEST(Buffer, PeekAndPokeLeaveThePositionAlone) {
  // Alignment 4 and a position of 1 are there to show that neither affects peek or poke, which use
  // the offset as given.
  Buf b(6, buffer_fixed, 4);
  buffer_seek(b, buffer_seek_start, 1);
  buffer_poke(b, 1, buffer_u16, 0x0201);  // no alignment
  buffer_poke(b, 3, buffer_string, "ab");
  EXPECT_EQ(b.bytes(), B({0, 1, 2, 'a', 'b', 0}));
  EXPECT_EQ(buffer_peek(b, 1, buffer_u16), 0x0201);
  EXPECT_EQ(buffer_peek(b, 3, buffer_string), "ab");
  EXPECT_EQ(buffer_tell(b), 1);
  // Outside the buffer: nothing written, nothing read.
  buffer_poke(b, 5, buffer_u16, 0xffff);
  buffer_poke(b, -1, buffer_u8, 0xff);
  // Two letters and the terminator need bytes 4 to 6, one more than there is. Nothing is written,
  // not even the letters that would fit.
  buffer_poke(b, 4, buffer_string, "xy");
  EXPECT_EQ(b.bytes(), B({0, 1, 2, 'a', 'b', 0}));
  EXPECT_TRUE(buffer_peek(b, 5, buffer_u16).is_undefined());
  EXPECT_TRUE(buffer_peek(b, 6, buffer_u8).is_undefined());
  EXPECT_TRUE(buffer_peek(b, -1, buffer_u8).is_undefined());
  // A grow buffer is not enlarged by a poke.
  Buf g(2, buffer_grow);
  buffer_poke(g, 1, buffer_u16, 1);
  EXPECT_EQ(buffer_get_size(g), 2);
}

TEST(Buffer, FillRepeatsTheValueOnAlignedSlots) {
  Buf b(10, buffer_fixed);
  // A size of -1 means up to the end of the buffer.
  buffer_fill(b, 0, buffer_u8, 0xff, -1);
  EXPECT_EQ(b.bytes(), std::vector<uint8_t>(10, 0xff));
  buffer_fill(b, 2, buffer_u16, 0x0201, 5);  // two copies, the odd byte left over is zeroed
  EXPECT_EQ(b.bytes(), B({0xff, 0xff, 1, 2, 1, 2, 0, 0xff, 0xff, 0xff}));
  buffer_fill(b, 8, buffer_u32, 7, 100);  // clipped to the end, too short for one copy
  EXPECT_EQ(b.bytes(), B({0xff, 0xff, 1, 2, 1, 2, 0, 0xff, 0, 0}));
  EXPECT_EQ(buffer_tell(b), 0);

  Buf a(12, buffer_fixed, 4);
  // The range covers bytes 1 to 11. Slots start at multiples of 4, so the value goes to 4 and 8.
  buffer_fill(a, 1, buffer_u16, 0xffff, 11);  // slots at 4 and 8; gaps become zero
  EXPECT_EQ(a.bytes(), B({0, 0, 0, 0, 0xff, 0xff, 0, 0, 0xff, 0xff, 0, 0}));

  Buf w(4, buffer_wrap);
  // Three bytes from offset 2 cover bytes 2, 3 and, past the end, 0. Byte 1 is left alone.
  buffer_fill(w, 2, buffer_u8, 9, 3);
  EXPECT_EQ(w.bytes(), B({9, 0, 9, 9}));
}

TEST(Buffer, CopyClipsGrowsOrWrapsTheDestination) {
  Buf src(4, buffer_fixed);
  buffer_write(src, buffer_u32, 0x04030201);
  // A position other than 0 lets a later check show that copying does not move it.
  buffer_seek(src, buffer_seek_start, 1);

  Buf fixed(3, buffer_fixed);
  // Four bytes are asked for, but only two fit behind offset 1, so the rest is dropped.
  buffer_copy(src, 0, 4, fixed, 1);
  EXPECT_EQ(fixed.bytes(), B({0, 1, 2}));

  Buf grow(2, buffer_grow);
  // -1 takes all bytes from offset 1 on, which is three. The target grows to exactly 4 + 3 = 7
  // bytes rather than by doubling as a write does, and the skipped bytes are zero.
  buffer_copy(src, 1, -1, grow, 4);
  EXPECT_EQ(grow.bytes(), B({0, 0, 0, 0, 2, 3, 4}));

  Buf wrap(3, buffer_wrap);
  // The first byte goes to offset 2 and the other two continue at 0 and 1.
  buffer_copy(src, 0, 3, wrap, 2);
  EXPECT_EQ(wrap.bytes(), B({2, 3, 1}));

  Buf empty(0, buffer_fixed);
  buffer_copy(src, 2, 10, empty, 0);  // an empty destination takes the bytes
  EXPECT_EQ(empty.bytes(), B({3, 4}));

  // Overlapping copy within one buffer.
  buffer_copy(src, 0, 3, src, 1);
  // The source bytes 1, 2, 3 arrive unchanged, although the target range overlaps them. A simple
  // forward loop would spread the first byte and give 1, 1, 1, 1.
  EXPECT_EQ(src.bytes(), B({1, 1, 2, 3}));
  EXPECT_EQ(buffer_tell(src), 1);
  EXPECT_EQ(buffer_tell(grow), 0);

  // A source offset past the end copies nothing.
  buffer_copy(src, 9, 2, fixed, 0);
  EXPECT_EQ(fixed.bytes(), B({0, 1, 2}));
}

TEST(Buffer, DeletedIdsStayDead) {
  // A plain number instead of the wrapper, because the test deletes the buffer itself and goes on
  // using the id.
  double a = buffer_create(4, buffer_fixed, 1);
  EXPECT_TRUE(buffer_exists(a));
  buffer_delete(a);
  EXPECT_FALSE(buffer_exists(a));
  Buf b(4, buffer_fixed);
  EXPECT_NE(b.id, a);
  // The new id is larger than the deleted one, so an old id kept somewhere does not come to name
  // the new buffer.
  EXPECT_GT(b.id, a);
  EXPECT_FALSE(buffer_exists(a));
  // Calls on a deleted id raise no error. They answer -1, undefined, an empty text or null,
  // depending on what they normally return, so callers have to check the result.
  EXPECT_EQ(buffer_write(a, buffer_u8, 1), -1);
  EXPECT_TRUE(buffer_read(a, buffer_u8).is_undefined());
  EXPECT_EQ(buffer_tell(a), -1);
  EXPECT_EQ(buffer_get_size(a), -1);
  EXPECT_EQ(buffer_seek(a, buffer_seek_start, 0), -1);
  EXPECT_EQ(buffer_md5(a, 0, -1), "");
  EXPECT_EQ(buffer_base64_encode(a, 0, -1), "");
  EXPECT_EQ(buffer_compress(a, 0, -1), -1);
  EXPECT_EQ(buffer_data(a), nullptr);
  buffer_delete(a);  // twice is harmless
  EXPECT_FALSE(buffer_exists(-1));
  EXPECT_FALSE(buffer_exists(NaN));
  EXPECT_EQ(buffer_get_type(b), buffer_fixed);
}

TEST(Buffer, BytesInAndOutForTheEngine) {
  Buf b(buffer_create_from_bytes(B({1, 2, 3}), buffer_grow, 1));
  EXPECT_EQ(buffer_get_size(b), 3);
  EXPECT_EQ(buffer_get_type(b), buffer_grow);
  EXPECT_EQ(buffer_tell(b), 0);
  EXPECT_EQ(buffer_read(b, buffer_u8), 1);
  buffer_data(b)->resize(1);  // the position is clamped on next use
  EXPECT_EQ(buffer_tell(b), 1);
  // The address is that of the vector's first byte, so it stops being valid once a resize or
  // growth moves the storage.
  EXPECT_EQ(buffer_get_address(b).raw_pointer(), buffer_data(b)->data());
}

TEST(Buffer, DigestsCoverTheClippedRange) {
  const std::string fox = "The quick brown fox jumps over the lazy dog";
  Buf b(fox.size(), buffer_fixed);
  buffer_write(b, buffer_text, fox);
  EXPECT_EQ(buffer_md5(b, 0, buffer_get_size(b)), "9e107d9d372bb6826bd81d3542a419d6");
  // -1 and a size beyond the end both select all 43 bytes, so the digest matches the one for the
  // exact size.
  EXPECT_EQ(buffer_md5(b, 0, -1), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(buffer_md5(b, 0, 1000), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(buffer_md5(b, 4, 5), md5_string_utf8("quick"));
  // A range that starts at the end is empty, so this is the MD5 of no bytes at all.
  EXPECT_EQ(buffer_md5(b, fox.size(), 5), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(buffer_sha1(b, 0, -1), "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12");
  EXPECT_EQ(buffer_tell(b), fox.size());

  Buf digits(9, buffer_fixed);
  buffer_write(digits, buffer_text, "123456789");
  // The CRC-32 of the digits 1 to 9 is the usual check value for that algorithm.
  EXPECT_EQ(buffer_crc32(digits, 0, -1), 0xcbf43926u);

  Buf wrap(4, buffer_wrap);
  buffer_write(wrap, buffer_text, "cdab");
  // Four bytes from offset 2 wrap past the end and are read as a, b, c, d.
  EXPECT_EQ(buffer_md5(wrap, 2, 4), md5_string_utf8("abcd"));
}

TEST(Buffer, Base64MatchesTheStandardVectors) {
  const std::vector<std::pair<std::string, std::string>> vectors = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    SCOPED_TRACE(plain);
    Buf b(plain.size(), buffer_fixed);
    buffer_write(b, buffer_text, plain);
    EXPECT_EQ(buffer_base64_encode(b, 0, -1), encoded);
    Buf d(buffer_base64_decode(encoded));
    EXPECT_EQ(buffer_get_size(d), plain.size());
    EXPECT_EQ(buffer_get_type(d), buffer_fixed);
    // A peek at offset 0 of an empty buffer lies outside it and gives undefined, not an empty
    // text, hence the special case for the first row.
    EXPECT_EQ(buffer_peek(d, 0, buffer_text), plain.empty() ? undefined : Value(plain));
  }
  Buf b(6, buffer_fixed);
  buffer_write(b, buffer_text, "foobar");
  // The range is by bytes of the plain data, here the three letters oob, and not by encoded
  // characters.
  EXPECT_EQ(buffer_base64_encode(b, 1, 3), "b29i");
}

TEST(Buffer, Base64DecodeExtStopsAtPaddingOrAForeignCharacter) {
  Buf b(8, buffer_fixed);
  // The dots mark which bytes a decode has left untouched.
  buffer_fill(b, 0, buffer_u8, '.', -1);
  // Decoding ends at the padding sign. Three bytes land at offsets 1 to 3, and the group behind
  // the sign is ignored.
  buffer_base64_decode_ext(b, "Zm9v=YmFy", 1);
  EXPECT_EQ(b.bytes(), B({'.', 'f', 'o', 'o', '.', '.', '.', '.'}));
  // The three characters before the foreign one carry 18 bits, enough for two whole bytes.
  buffer_base64_decode_ext(b, "YmE!Zm9v", 4);
  EXPECT_EQ(b.bytes(), B({'.', 'f', 'o', 'o', 'b', 'a', '.', '.'}));
  buffer_base64_decode_ext(b, "Zm8", 6);  // a short final group still gives its bytes
  EXPECT_EQ(b.bytes(), B({'.', 'f', 'o', 'o', 'b', 'a', 'f', 'o'}));
  EXPECT_EQ(buffer_tell(b), 0);
  // Too little room: the buffer is enlarged, nothing is lost.
  buffer_base64_decode_ext(b, "Zm9vYmFy", 6);
  // Six bytes from offset 6 need 12, and the buffer grows to just that, even though it is a fixed
  // one.
  EXPECT_EQ(buffer_get_size(b), 12);
  EXPECT_EQ(buffer_peek(b, 6, buffer_text), "foobar");
}

TEST(Buffer, GridKeysPackTwoSignedShorts) {
  // Two s16 values, row first, as an 8-character key, and back through the same buffer.
  Buf scratch(4, buffer_fixed);
  auto pack = [&](double x, double y) {
    buffer_seek(scratch, buffer_seek_start, 0);
    buffer_write(scratch, buffer_s16, y);
    buffer_write(scratch, buffer_s16, x);
    buffer_seek(scratch, buffer_seek_start, 0);
    return buffer_base64_encode(scratch, 0, 4);
  };
  // 70000 keeps its low 16 bits, 4464 or 0x1170, stored as 70 11, and -3 is stored as fd ff. Four
  // bytes make one full group of three and one byte over, which gives 8 characters ending in two
  // padding signs.
  std::string key = pack(-3, 70000);
  EXPECT_EQ(key.size(), 8u);
  EXPECT_EQ(key.substr(6), "==");
  EXPECT_EQ(key, base64_encode_bytes(B({0x70, 0x11, 0xfd, 0xff})));
  // Overwrites the scratch bytes, so the reads below can succeed only through the decode.
  pack(100, 100);
  buffer_base64_decode_ext(scratch, key, 0);
  buffer_seek(scratch, buffer_seek_start, 0);
  EXPECT_EQ(buffer_read(scratch, buffer_s16), 4464);
  EXPECT_EQ(buffer_read(scratch, buffer_s16), -3);
  EXPECT_EQ(buffer_get_size(scratch), 4);
}

TEST(Buffer, CompressRoundTripsThroughZlib) {
  Buf b(0, buffer_grow);
  for (int i = 0; i < 1000; ++i) buffer_write(b, buffer_string, "block " + std::to_string(i % 7));
  // The grow buffer has spare zero bytes behind the data, so the position and not the size tells
  // how much was written.
  double used = buffer_tell(b);
  Buf packed(buffer_compress(b, 0, used));
  ASSERT_TRUE(buffer_exists(packed));
  std::vector<uint8_t> z = packed.bytes();
  // Stops the test if the stream is too short, since the next lines index its first two bytes.
  ASSERT_GE(z.size(), 2u);
  EXPECT_EQ(z[0], 0x78);  // zlib header, 32 KiB window
  EXPECT_EQ(z[1], 0x9c);  // default level
  EXPECT_LT(z.size(), static_cast<size_t>(used));
  Buf back(buffer_decompress(packed));
  ASSERT_TRUE(buffer_exists(back));
  EXPECT_EQ(buffer_get_size(back), used);
  EXPECT_EQ(buffer_md5(back, 0, -1), buffer_md5(b, 0, used));
  EXPECT_EQ(buffer_get_type(back), buffer_fixed);
  EXPECT_EQ(buffer_tell(back), 0);

  // A stream followed by spare room (a grow buffer) still inflates.
  Buf roomy(buffer_create_from_bytes(z, buffer_grow, 1));
  // Adds 100 zero bytes behind the stream. The stream marks its own end, so they must not disturb
  // the result.
  buffer_resize(roomy, z.size() + 100);
  Buf again(buffer_decompress(roomy));
  EXPECT_EQ(buffer_get_size(again), used);

  // Nothing in, an empty stream out, and back.
  Buf none(0, buffer_fixed);
  Buf packed_none(buffer_compress(none, 0, -1));
  // Even a stream of no data has a header and a checksum, so its size is above 0.
  EXPECT_GT(buffer_get_size(packed_none), 0);
  Buf back_none(buffer_decompress(packed_none));
  EXPECT_TRUE(buffer_exists(back_none));
  EXPECT_EQ(buffer_get_size(back_none), 0);
}

TEST(Buffer, DecompressRefusesDamagedStreams) {
  Buf b(64, buffer_fixed);
  buffer_fill(b, 0, buffer_u8, 'q', -1);
  std::vector<uint8_t> z = zlib_compress(*buffer_data(b));

  std::vector<uint8_t> flipped = z;
  flipped[z.size() - 1] ^= 0xff;  // breaks the Adler-32 check
  // Removes three of the four checksum bytes at the end, so the stream breaks off before it is
  // complete.
  std::vector<uint8_t> cut(z.begin(), z.end() - 3);
  // In order: no bytes at all, bytes without a valid zlib header, a wrong checksum, a stream cut
  // short, and a header with nothing behind it.
  const std::vector<std::vector<uint8_t>> damaged = {
      B({}), B({1, 2, 3, 4, 5}), flipped, cut, B({0x78, 0x9c}),
  };
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    Buf d(buffer_create_from_bytes(damaged[i]));
    // Damage is reported as -1 and not as an error, so a caller must compare the result before
    // using it as an id.
    EXPECT_EQ(buffer_decompress(d), -1);
  }
}
