#pragma once
// Binary buffers: typed, little-endian byte buffers addressed by numeric ids, and the engine's
// buffer built-ins.
//
// A buffer has a size, a kind (fixed, grow, wrap, fast), an alignment and one position shared by
// reads and writes. Before each buffer_read and buffer_write the position moves up to the next
// multiple of the alignment (1, 2, 4, ... 1024; other values are rounded up to a power of two),
// so the padding left by one value is skipped by the next. Peek, poke, fill and copy address
// bytes directly and leave the position alone.
//
// - buffer_fixed (and buffer_fast, which behaves the same here): a write that does not fit is
//   refused with -1 and nothing moves.
// - buffer_grow: the size doubles, as often as needed, whenever a write would pass the end.
// - buffer_wrap: positions past the end wrap to the start; values are split across the seam.
//
// Numbers are written by truncating a real toward zero and keeping the low bits of the result;
// f16/f32 are rounded to nearest. Reads give 8-bit, 16-bit and signed 32-bit integers and bools
// as int32 values, u32 and u64 as int64 values, floats as reals and texts as strings. A read
// that does not fit before the end of a fixed or grow buffer gives 0 ("" for texts) and leaves
// the position where it was.
//
// Ids are whole numbers from 0 upward, never reused, so a deleted buffer's id stays dead. The
// built-ins given an id that names no buffer do nothing and return -1 (a query), "" (a digest
// or text) or undefined (a read). Buffers live on the main thread; creating, deleting and
// looking buffers up is also safe from worker threads, but a buffer's bytes must only be touched
// by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace engine {

// Kinds of buffer.
inline constexpr double buffer_fixed = 0;
inline constexpr double buffer_grow = 1;
inline constexpr double buffer_wrap = 2;
inline constexpr double buffer_fast = 3;

// Data types.
inline constexpr double buffer_u8 = 1;
inline constexpr double buffer_s8 = 2;
inline constexpr double buffer_u16 = 3;
inline constexpr double buffer_s16 = 4;
inline constexpr double buffer_u32 = 5;
inline constexpr double buffer_s32 = 6;
inline constexpr double buffer_f16 = 7;
inline constexpr double buffer_f32 = 8;
inline constexpr double buffer_f64 = 9;
inline constexpr double buffer_bool = 10;
inline constexpr double buffer_string = 11;  // UTF-8 bytes and a terminating zero byte
inline constexpr double buffer_u64 = 12;
inline constexpr double buffer_text = 13;  // UTF-8 bytes, no terminator

// Bases of buffer_seek.
inline constexpr double buffer_seek_start = 0;
inline constexpr double buffer_seek_relative = 1;
inline constexpr double buffer_seek_end = 2;

// The largest buffer the engine makes (sizes are 32-bit in the engine's file formats).
inline constexpr size_t buffer_max_size = 0x7FFFFFFF;

// One buffer, for the engine's own code (file and HTTP layers). `pos` never exceeds the size.
struct BufferObj {
  std::vector<uint8_t> data;
  int type = 0;          // buffer_fixed, buffer_grow, buffer_wrap or buffer_fast
  size_t alignment = 1;  // a power of two from 1 to 1024
  size_t pos = 0;
};

// The buffer with that id, or nullptr. The pointer stays valid until the buffer is deleted.
BufferObj* buffer_get(double buffer);
// Its bytes, or nullptr. Changing the vector's size is allowed; the position is clamped by the
// next buffer call that uses it.
std::vector<uint8_t>* buffer_data(double buffer);
// A new buffer holding the bytes, at position 0.
double buffer_create_from_bytes(std::vector<uint8_t> bytes, double type = buffer_fixed,
                                double alignment = 1);

// A new zero-filled buffer. A size that is negative, not a number or over buffer_max_size, or
// an unknown kind, raises the engine's error.
double buffer_create(double size, double type, double alignment);
void buffer_delete(double buffer);
bool buffer_exists(double buffer);

// Writes at the (aligned) position and moves past the value: 0, or -1 when it does not fit a
// fixed buffer or the buffer does not exist. An unknown data type raises the engine's error.
double buffer_write(double buffer, double type, const Value& value);
// Reads at the (aligned) position and moves past the value (see the top of this file).
Value buffer_read(double buffer, double type);
// Reads or writes at a byte offset without alignment and without moving the position. Outside
// the buffer a peek gives undefined and a poke does nothing (wrap buffers wrap the offset).
Value buffer_peek(double buffer, double offset, double type);
void buffer_poke(double buffer, double offset, double type, const Value& value);
// Writes the value again and again over size bytes from offset, each copy at a multiple of the
// alignment; the gaps between copies, and a tail too short for one, become zero bytes. A size
// below 0 means the whole buffer. The range is clipped to the buffer (wrap buffers wrap).
void buffer_fill(double buffer, double offset, double type, const Value& value, double size);

// Moves the position to offset from the start, from the current position, or back from the end
// (buffer_seek_end with 0 is the end), clamped to [0, size]; returns the new position.
double buffer_seek(double buffer, double base, double offset);
double buffer_tell(double buffer);
double buffer_get_size(double buffer);
double buffer_get_type(double buffer);
double buffer_get_alignment(double buffer);
// Bytes taken by one value of the type; 0 for the two text types, whose size varies.
double buffer_sizeof(double type);
// The address of the first byte, valid until the buffer changes size.
Value buffer_get_address(double buffer);
// New size in bytes; new bytes are zero, the position is clamped.
void buffer_resize(double buffer, double size);
// Copies size bytes (below 0: all) from src at src_offset to dest at dest_offset. A grow (or
// empty) destination is enlarged to fit, a wrap destination wraps, any other is clipped. The
// ranges may overlap. No position changes.
void buffer_copy(double src, double src_offset, double size, double dest, double dest_offset);

// Digests of size bytes (below 0: all) from offset, clipped to the buffer; wrap buffers wrap.
std::string buffer_md5(double buffer, double offset, double size);
std::string buffer_sha1(double buffer, double offset, double size);
double buffer_crc32(double buffer, double offset, double size);

// Standard base64 (RFC 4648, padded) of size bytes (below 0: all) from offset.
std::string buffer_base64_encode(double buffer, double offset, double size);
// A new fixed buffer (alignment 1) holding the decoded bytes. Decoding stops at the first "="
// or the first character outside the alphabet.
double buffer_base64_decode(StrArg text);
// Decodes into an existing buffer from offset, stopping as buffer_base64_decode does. A buffer
// too small is enlarged to fit (a wrap buffer wraps instead). The position does not move.
void buffer_base64_decode_ext(double buffer, StrArg text, double offset);

// A new fixed buffer holding a zlib stream (RFC 1950, default level) of size bytes (below 0:
// all) from offset; -1 when the buffer does not exist.
double buffer_compress(double buffer, double offset, double size);
// A new fixed buffer holding the inflated contents of the zlib stream at the start of the
// buffer (bytes after the stream's end are ignored); -1 when they are not a whole, valid stream
// or would inflate beyond zlib_max_output.
double buffer_decompress(double buffer);

}  // namespace engine
