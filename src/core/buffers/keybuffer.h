#pragma once
// The keyed binary container: keyed entries of raw binary values in one buffer, preceded by a
// table of contents and closed by an MD5 check entry.
//
// Format (all integers unsigned 32-bit little-endian, no magic number, no padding):
//   N                                   the number of table rows, the check entry's included
//   N rows of: key number, location     location = byte offset of the key's entry from the start
//                                       of the data section (not of the container)
//   data section                        per key, in registration order: the key number, then the
//                                       values written under it, untagged, in their types'
//                                       little-endian encodings
// The last entry is the check entry: the key KEYBUFFER_HASH_KEY and, as a zero-terminated text,
// the 32 lowercase hex digits of the MD5 of every data byte before it (37 bytes). The table is
// not covered by the digest. The rows' order carries no meaning.
//
// Writing: a Keybuffer, then for each key keybuffer_write_key and any number of keybuffer_write
// (or one keybuffer_write_key_single), then keybuffer_save_to_buffer, which gives a new fixed
// buffer (the caller's) and releases the writer. Reading: keybuffer_load_from_buffer,
// keybuffer_is_valid, then per key keybuffer_go_to_key and keybuffer_read in the order the
// values were written (or keybuffer_read_key_single), and finally keybuffer_cleanup.
//
// Misuse (writing to a loaded container, registering a key twice, writing before the first key,
// jumping or reading on a container being written) ends the program with a fixed message.
// Damaged input never does: it only clears the loaded container's valid flag, and every read is
// kept inside the loaded data.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The reserved key number of the check entry.
inline const engine::Value KEYBUFFER_HASH_KEY = 2147483640;

// A writing container.
class Keybuffer : public engine::Struct {
 public:
  // false marks a writing container.
  engine::Value load = false;
  // The data section being written: a growable buffer, 128 bytes to begin with, alignment 1.
  engine::Value data;
  // Key name (its decimal text) to the offset in data at which the key's entry starts.
  engine::Value key_locations;
  // The size the table of contents will have: 4 plus 8 for every key registered.
  engine::Value table_of_contents_bytes = 4;
  // true once data has been released.
  engine::Value cleaned_up = false;

  Keybuffer();
  static const engine::StructType& type_info();
};

// Registers a key (a whole number from 0 to 4294967295, or a text holding one) and writes its
// key number.
void keybuffer_write_key(const engine::Value& keybuffer, const engine::Value& key);
// Writes one value of a buffer data type at the current position.
void keybuffer_write(const engine::Value& keybuffer, const engine::Value& type,
                     const engine::Value& value);
void keybuffer_write_key_single(const engine::Value& keybuffer, const engine::Value& key,
                                const engine::Value& type, const engine::Value& value);
// Appends the check entry and gives the container as a new fixed buffer (alignment 1); the
// writing container is cleaned up.
double keybuffer_save_to_buffer(const engine::Value& keybuffer);
// Releases the container's data once: false when it was already cleaned up, else undefined.
engine::Value keybuffer_cleanup(const engine::Value& keybuffer);
// A reading container for the container at offset 0 of the buffer (whose position is left as it
// was): a plain struct of load, data, cleaned_up, key_locations, key_bounds, current_key,
// current_bound, table_of_contents_bytes and valid. valid is false when the row count is more
// than the buffer holds (only the rows that are there are read), a location lies past the end of
// the whole input or the check fails. An entry ends at the next greater location of another key;
// the last one, the check entry's in a saved container, at the size of the whole input.
engine::Value keybuffer_load_from_buffer(const engine::Value& buffer);
// The reading container's valid flag; false for a writing container, which has none.
bool keybuffer_is_valid(const engine::Value& keybuffer);
// Selects the key and moves just past its key number: true when the entry was found and starts
// with that key number, false (nothing changed) for a key the container does not hold.
bool keybuffer_go_to_key(const engine::Value& keybuffer, const engine::Value& key);
// The key names (texts); of a reading container every table row, the check key's included.
engine::Value keybuffer_get_keys_array(const engine::Value& keybuffer);
// The next value of the selected key's entry, or the default once the position has reached the
// entry's end (or for an undefined container). A read at or past the end of the data gives 0,
// whatever the type.
engine::Value keybuffer_read(const engine::Value& keybuffer, const engine::Value& type,
                             const engine::Value& default_value = engine::undefined);
// keybuffer_go_to_key, then keybuffer_read without a default; the default when the key is not
// found.
engine::Value keybuffer_read_key_single(const engine::Value& keybuffer, const engine::Value& key,
                                        const engine::Value& type,
                                        const engine::Value& default_value = engine::undefined);

}  // namespace skirmada
