#pragma once
// Moving text and file contents into and out of the engine's byte buffers.
//
// Every buffer made here is a fixed-size buffer with alignment 1, exactly as large as its
// contents, at position 0. It belongs to the caller, who frees it with buffer_delete. Functions
// that only read a buffer leave the caller's position in it as it was.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The buffer's whole contents as one string ("" for an empty buffer or one that does not exist).
std::string buffer_to_text(const engine::Value& buffer);
// A new buffer holding a copy of every byte of the source. Ends the game with "Attempted to
// duplicate a buffer that doesn't exist." when there is no such buffer.
double buffer_duplicate(const engine::Value& buffer);
// A new buffer of size bytes, each drawn from 0 to 255 by the engine's own generator.
double buffer_create_random(const engine::Value& size);
// A new buffer holding the string's UTF-8 bytes, without a terminator.
double string_to_buffer(engine::StrArg str);

}  // namespace skirmada
