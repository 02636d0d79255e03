/*
 * Collects keyed values in a growable data buffer, packs them behind a table of key offsets into
 * one fixed buffer, and loads such a buffer back for access by key. Writing a key records where
 * its entry starts; saving appends a digest of the data as a last entry, then joins table and
 * data. Loading rebuilds the offsets, works out where each entry ends and copies the data section
 * out, so later reads do not touch the input. Both kinds of container use the same field names,
 * and the load flag tells them apart. Reads depend on the key selected last and on the data
 * buffer's position.
 */
#include "src/core/buffers/keybuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/buffer.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

// The functions below reach these fields by the hashed names in Fields, so the names must agree in
// both places.
const StructType& Keybuffer::type_info() {
  static const StructType t(
      "Keybuffer", nullptr,
      {ENGINE_FIELD(Keybuffer, load), ENGINE_FIELD(Keybuffer, data),
       ENGINE_FIELD(Keybuffer, key_locations), ENGINE_FIELD(Keybuffer, table_of_contents_bytes),
       ENGINE_FIELD(Keybuffer, cleaned_up)},
      struct_factory<Keybuffer>);
  return t;
}

Keybuffer::Keybuffer()
    : Struct(type_info()),
      data(buffer_create(128, buffer_grow, 1)),
      key_locations(struct_create()) {
  buffer_seek(data.number(), buffer_seek_start, 0);
}

namespace {

// Field names of both kinds of container, hashed once.
struct Fields {
  int32_t load = variable_get_hash("load");
  int32_t data = variable_get_hash("data");
  int32_t cleaned_up = variable_get_hash("cleaned_up");
  int32_t key_locations = variable_get_hash("key_locations");
  int32_t key_bounds = variable_get_hash("key_bounds");
  int32_t current_key = variable_get_hash("current_key");
  int32_t current_bound = variable_get_hash("current_bound");
  int32_t table_of_contents_bytes = variable_get_hash("table_of_contents_bytes");
  int32_t valid = variable_get_hash("valid");
};

// Built on the first call, so the hashing does not run during static initialisation.
const Fields& F() {
  static const Fields f;
  return f;
}

// Gives the struct behind a keybuffer value; fn is the public function's name, used as the prefix
// of the error text.
Struct& container(const Value& kb, const char* fn) {
  if (!kb.is_struct_value()) runtime_error(std::string(fn) + " :: argument 1 is not a keybuffer");
  return *kb.struct_obj();
}

double data_of(const Struct& c) { return c.get(F().data).number(); }

// The key's number: a whole number from 0 to 4294967295, given as a number or as its text.
bool key_number(const Value& key, double& out) {
  double k = 0;
  if (is_numeric(key)) {
    k = key.number();
  } else if (key.is_string()) {
    const std::string& s = key.str();
    // Only plain digits pass: a sign, space, decimal point or empty text is refused before the
    // conversion.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    k = std::strtod(s.c_str(), nullptr);
  } else {
    return false;
  }
  // Written as a negated range test so that NaN, which fails every comparison, is refused as well.
  if (!(k >= 0 && k <= 4294967295.0) || k != std::floor(k)) return false;
  out = k;
  return true;
}

// The text under which the maps hold a key: its decimal digits, as the engine's string writes a
// whole number. Keys are whole numbers from 0 to 4294967295 (key_number, or a u32 read), which
// convert exactly.
std::string key_name(double k) { return std::to_string(static_cast<uint64_t>(k)); }

}  // namespace

void keybuffer_write_key(const Value& keybuffer, const Value& key) {
  Struct& c = container(keybuffer, "keybuffer_write_key");
  if (static_cast<bool>(c.get(F().load))) show_error("Cannot write in a loaded keybuffer.", true);
  double k = 0;
  if (!key_number(key, k)) {
    runtime_error("keybuffer_write_key :: the key " + string(key) +
                  " is not a whole number from 0 to 4294967295");
  }
  // The name is made from the number, not from the caller's text, so "007" and 7 are the same key
  // "7" and count as a duplicate.
  const std::string name = key_name(k);
  const Value locations = c.get(F().key_locations);
  if (struct_exists(locations, name)) {
    show_error("Cannot register the same key in a keybuffer twice.", true);
  }
  // One table row is two 32-bit numbers, the key and its location, hence 8 bytes.
  c.set(F().table_of_contents_bytes, c.get(F().table_of_contents_bytes) + Value(8));
  const double data = data_of(c);
  // The position must be taken before the key number is written: the location points at the key
  // number itself, which keybuffer_go_to_key reads back to confirm the entry.
  struct_set(locations, name, buffer_tell(data));
  buffer_write(data, buffer_u32, k);
}

void keybuffer_write(const Value& keybuffer, const Value& type, const Value& value) {
  Struct& c = container(keybuffer, "keybuffer_write");
  const Value locations = c.get(F().key_locations);
  // Values carry no key of their own; they belong to the key written last, so there must be one.
  if (!locations.is_struct_value() || locations.struct_obj()->count() == 0) {
    show_error(
        "Cannot write to a keybuffer until a key has been written into it using "
        "keybuffer_write_key",
        true);
  }
  buffer_write(data_of(c), real(type), value);
}

void keybuffer_write_key_single(const Value& keybuffer, const Value& key, const Value& type,
                                const Value& value) {
  keybuffer_write_key(keybuffer, key);
  keybuffer_write(keybuffer, type, value);
}

// Worked example: key 5 with one u32 value takes 8 data bytes. The check entry adds 4 + 33, so
// length is 45. Two rows make toc 4 + 2 * 8 = 20, and the result has 65 bytes with the data
// section at offset 20.
double keybuffer_save_to_buffer(const Value& keybuffer) {
  Struct& c = container(keybuffer, "keybuffer_save_to_buffer");
  if (static_cast<bool>(c.get(F().load))) show_error("Cannot write in a loaded keybuffer.", true);
  const double data = data_of(c);
  // Taken before the check entry is appended, because the digest covers just the bytes in front of
  // that entry.
  const std::string digest = buffer_md5(data, 0, buffer_tell(data));
  keybuffer_write_key_single(keybuffer, KEYBUFFER_HASH_KEY, buffer_string, Value(digest));
  // Both sizes are read after the check entry is written, since it lengthens the data and adds a
  // row to the table. The position, not the buffer's size, tells how many bytes were written.
  const double length = buffer_tell(data);
  const double toc = real(c.get(F().table_of_contents_bytes));
  const double result = buffer_create(toc + length, buffer_fixed, 1);
  const Value locations = c.get(F().key_locations);
  const std::vector<std::string> names = struct_get_names_list(locations);
  buffer_write(result, buffer_u32, static_cast<double>(names.size()));
  for (const std::string& name : names) {
    buffer_write(result, buffer_u32, real(Value(name)));
    buffer_write(result, buffer_u32, struct_get(locations, name));
  }
  // The rows written must fill exactly the size that keybuffer_write_key added up, or the data
  // copied to offset toc would leave a gap or overwrite rows.
  if (buffer_tell(result) != toc) {
    echo("Created size of table of contents:", buffer_tell(result));
    buffer_delete(result);
    show_error("Final buffer is the wrong number of bytes.", true);
  }
  buffer_seek(data, buffer_seek_start, 0);
  buffer_copy(data, 0, length, result, toc);
  keybuffer_cleanup(keybuffer);
  return result;
}

// Works for both kinds of container, as each owns its data buffer. The data field keeps its old
// number after the release, so the container must not be written or read afterwards.
Value keybuffer_cleanup(const Value& keybuffer) {
  if (!is_struct(keybuffer) || !keybuffer.is_struct_value()) return undefined;
  Struct& c = *keybuffer.struct_obj();
  if (static_cast<bool>(c.get(F().cleaned_up))) return false;
  c.set(F().cleaned_up, true);
  const double data = data_of(c);
  if (buffer_exists(data)) buffer_delete(data);
  return undefined;
}

Value keybuffer_load_from_buffer(const Value& buffer) {
  const double input = real(buffer);
  const double pos = buffer_tell(input);
  Value kb = struct_create({{"load", true},
                            {"data", -1},
                            {"cleaned_up", false},
                            {"key_locations", struct_create()},
                            {"key_bounds", struct_create()},
                            {"current_key", undefined},
                            {"current_bound", undefined},
                            {"table_of_contents_bytes", 0},
                            {"valid", true}});
  Struct& c = *kb.struct_obj();
  const Value locations = c.get(F().key_locations);
  const Value bounds = c.get(F().key_bounds);
  const double size = buffer_exists(input) ? buffer_get_size(input) : 0;
  if (size < 4) {
    // Not even a row count: nothing to read.
    c.set(F().valid, false);
    c.set(F().data, buffer_create(0, buffer_fixed, 1));
    return kb;
  }
  buffer_seek(input, buffer_seek_start, 0);
  // The count comes from the input and is not yet trusted. With 30 bytes and a count of 10, room
  // is floor(26 / 8) = 3, so three rows are read and 2 bytes remain as data.
  double rows = buffer_read(input, buffer_u32).number();
  // A count that the buffer cannot hold is damage: read only the rows that are there.
  const double room = engine::floor((size - 4) / 8);
  if (rows > room) {
    c.set(F().valid, false);
    rows = room;
  }
  const double data_length = size - (4 + 8 * rows);
  std::vector<std::string> names;
  for (double i = 0; i < rows; ++i) {
    const std::string name = key_name(buffer_read(input, buffer_u32).number());
    const double location = buffer_read(input, buffer_u32).number();
    // A later row of the same key replaces the earlier one.
    if (!struct_exists(locations, name)) names.push_back(name);
    // The name was put in the list only on its first appearance, so names and locs stay free of
    // repeated keys while the last location wins.
    struct_set(locations, name, location);
    if (location > size) {
      echo("Keybuffer has a key that is out of bounds.");
      c.set(F().valid, false);
    }
  }
  std::vector<double> locs;
  locs.reserve(names.size());
  for (const std::string& name : names) locs.push_back(struct_get(locations, name).number());
  // Each entry ends where the next greater location begins; the entry with the greatest
  // location is bounded by the size of the whole input. Found in the locations sorted once, so
  // a damaged table of many rows costs n log n, not n squared.
  std::vector<double> sorted = locs;
  std::sort(sorted.begin(), sorted.end());
  // With locations 0 and 8 in an input of 65 bytes, the first entry ends at 8 and the second at
  // 65. Keys that share a location get the same bound, because upper_bound skips equal values. The
  // cap at size keeps a damaged location from pushing a bound past the input.
  for (size_t i = 0; i < names.size(); ++i) {
    const auto next = std::upper_bound(sorted.begin(), sorted.end(), locs[i]);
    const double bound = next == sorted.end() ? size : std::min(size, *next);
    struct_set(bounds, names[i], bound);
  }
  const double data = buffer_create(data_length, buffer_fixed, 1);
  // The input's position is just past the last row here, which is where the data section starts,
  // so no other read of the input may come between the row loop and this copy.
  buffer_copy(input, buffer_tell(input), data_length, data, 0);
  c.set(F().data, data);
  // The check goes through the normal key functions, so the data, locations and bounds must
  // already be in place. It also leaves the check key selected and the position after the digest:
  // callers must select their own key before reading.
  if (static_cast<bool>(c.get(F().valid))) {
    const Value check = struct_get(locations, key_name(KEYBUFFER_HASH_KEY.number()));
    if (!check.is_undefined()) {
      bool ok = false;
      if (keybuffer_go_to_key(kb, KEYBUFFER_HASH_KEY)) {
        const Value stored = keybuffer_read(kb, buffer_string);
        // The whole check entry must be there: the digits and their terminating zero byte.
        ok = stored.is_string() && stored.str() == buffer_md5(data, 0, check.number()) &&
             buffer_tell(data) == check.number() + 4 + 33;
      }
      c.set(F().valid, ok);
    }
  }
  // Reading the table moved the caller's position; the early return above happens before any move
  // and needs no restoring.
  buffer_seek(input, buffer_seek_start, pos);
  return kb;
}

bool keybuffer_is_valid(const Value& keybuffer) {
  return keybuffer.is_struct_value() && static_cast<bool>(keybuffer.struct_obj()->get(F().valid));
}

// Selecting a key sets both the bound and the position that keybuffer_read relies on. Text that is
// no key number gives false, not an error as in keybuffer_write_key.
bool keybuffer_go_to_key(const Value& keybuffer, const Value& key) {
  Struct& c = container(keybuffer, "keybuffer_go_to_key");
  if (!static_cast<bool>(c.get(F().load))) {
    show_error("Cannot jump to a key on a keybuffer that is being written.", true);
  }
  double k = 0;
  if (!key_number(key, k)) return false;
  const std::string name = key_name(k);
  const Value location = struct_get(c.get(F().key_locations), name);
  if (location.is_undefined()) return false;
  // The selection changes before the key number is confirmed, so a mismatch returns false with the
  // new key and bound already set and the position moved.
  c.set(F().current_key, Value(name));
  c.set(F().current_bound, struct_get(c.get(F().key_bounds), name));
  const double data = data_of(c);
  buffer_seek(data, buffer_seek_start, location.number());
  const Value found = buffer_read(data, buffer_u32);
  if (found.is_undefined() || found.number() != k) {
    echo("Keybuffer attempted to jump to a key that doesn't exist.");
    return false;
  }
  return true;
}

Value keybuffer_get_keys_array(const Value& keybuffer) {
  return struct_get_names(container(keybuffer, "keybuffer_get_keys_array").get(F().key_locations));
}

// Continues from wherever the last read or jump stopped, so values must be read in the order and
// with the types they were written.
Value keybuffer_read(const Value& keybuffer, const Value& type, const Value& default_value) {
  if (keybuffer.is_undefined()) return default_value;
  Struct& c = container(keybuffer, "keybuffer_read");
  if (!static_cast<bool>(c.get(F().load))) {
    show_error("Cannot read from a keybuffer that is being written.", true);
  }
  const double data = data_of(c);
  const Value bound = c.get(F().current_bound);
  const double at = buffer_tell(data);
  // For an entry at 0 with one u32 and a bound of 8, the first read starts at 4 and succeeds; the
  // second starts at 8 and gives the default.
  if (!bound.is_undefined() && Value(at) >= bound) return default_value;
  // A read that starts at or past the end of the data gives 0, of a text type too (the engine
  // answers "" there). The check entry's bound is the whole input's size, which lies past the
  // data, so reading on after the digest lands here.
  const double t = real(type);
  if ((t == buffer_string || t == buffer_text) && buffer_exists(data) &&
      at >= buffer_get_size(data)) {
    return Value(0.0);
  }
  return buffer_read(data, t);
}

// The default covers a missing key only: an entry without values gives undefined. An undefined
// keybuffer is an error here, since keybuffer_go_to_key runs first.
Value keybuffer_read_key_single(const Value& keybuffer, const Value& key, const Value& type,
                                const Value& default_value) {
  if (!keybuffer_go_to_key(keybuffer, key)) return default_value;
  return keybuffer_read(keybuffer, type);
}

}  // namespace skirmada
