/*
 * Turns buffers into text and back, copies them and fills new ones with random bytes. Functions
 * that read a buffer put its position back afterwards; those that create one leave it at the start
 * and return the handle, which the caller must delete.
 */
#include "src/core/buffers/buffer_utils.h"

#include "engine/core/buffer.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"

namespace skirmada {

using namespace engine;

std::string buffer_to_text(const Value& buffer) {
  const double buf = real(buffer);
  // A missing buffer has no size (-1) and nothing to read either.
  if (buffer_get_size(buf) <= 0) return "";
  const double pos = buffer_tell(buf);
  // Reading text starts at the current position, so the buffer is rewound to get all of it.
  buffer_seek(buf, buffer_seek_start, 0);
  const Value text = buffer_read(buf, buffer_text);
  buffer_seek(buf, buffer_seek_start, pos);
  return text.is_string() ? text.str() : std::string();
}

double buffer_duplicate(const Value& buffer) {
  const double src = real(buffer);
  const double pos = buffer_tell(src);
  if (!buffer_exists(src)) show_error("Attempted to duplicate a buffer that doesn't exist.", true);
  const double size = buffer_get_size(src);
  const double copy = buffer_create(size, buffer_fixed, 1);
  buffer_seek(src, buffer_seek_start, 0);
  buffer_seek(copy, buffer_seek_start, 0);
  buffer_copy(src, 0, size, copy, 0);
  buffer_seek(copy, buffer_seek_start, 0);
  buffer_seek(src, buffer_seek_start, pos);
  return copy;
}

double buffer_create_random(const Value& size) {
  const double n = real(size);
  const double buf = buffer_create(n, buffer_fixed, 1);
  // irandom includes 255, so every byte value can occur, and n writes of one byte fill the buffer
  // exactly.
  for (double i = 0; i < n; ++i) buffer_write(buf, buffer_u8, irandom(255));
  buffer_seek(buf, buffer_seek_start, 0);
  return buf;
}

double string_to_buffer(StrArg str) {
  // The size is counted in bytes, not characters, because a fixed buffer does not grow: "é" needs
  // 2 in UTF-8. buffer_text adds no terminator, so no extra byte is reserved.
  const double buf = buffer_create(string_byte_length(str.view()), buffer_fixed, 1);
  buffer_seek(buf, buffer_seek_start, 0);
  buffer_write(buf, buffer_text, Value(str.view()));
  buffer_seek(buf, buffer_seek_start, 0);
  return buf;
}

}  // namespace skirmada
