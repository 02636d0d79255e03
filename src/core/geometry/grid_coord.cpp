#include "src/core/geometry/grid_coord.h"

#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/assertions.h"

using namespace engine;

namespace skirmada {

namespace {

// The engine's signed 16-bit write: the whole number toward zero, its low 16 bits kept, so a
// coordinate past either end wraps to the other. A value with no whole number stores 0.
double low_16_bits_signed(double v) {
  if (!std::isfinite(v)) return 0;
  const int64_t bits = static_cast<int64_t>(std::fmod(std::trunc(v), 65536.0));
  return static_cast<int16_t>(static_cast<uint16_t>(bits & 0xFFFF));
}

// Six characters of the base64 alphabet and two of padding: exactly four bytes.
bool is_grid_key(const Value& key) {
  if (!key.is_string()) return false;
  const std::string& text = key.str();
  if (text.size() != 8 || text[6] != '=' || text[7] != '=') return false;
  for (size_t i = 0; i < 6; ++i) {
    const char c = text[i];
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '+' || c == '/';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::string grid_coord_s16_to_base64(double x, double y) {
  const double buf = BUFFER_4BYTE.real();
  buffer_seek(buf, buffer_seek_start, 0);
  buffer_write(buf, buffer_s16, low_16_bits_signed(y));
  buffer_write(buf, buffer_s16, low_16_bits_signed(x));
  buffer_seek(buf, buffer_seek_start, 0);
  return buffer_base64_encode(buf, 0, 4);
}

Value base64_to_grid_coord_s16(const Value& key) {
  assert(is_grid_key(key), "Not a grid key (8 characters of base64 for 4 bytes):", key);
  const double buf = BUFFER_4BYTE.real();
  buffer_base64_decode_ext(buf, key, 0);
  buffer_seek(buf, buffer_seek_start, 0);
  Value coord = array_create(2);
  array_set(coord, 1, buffer_read(buf, buffer_s16).number());
  array_set(coord, 0, buffer_read(buf, buffer_s16).number());
  return coord;
}

Value coords_array_get_border(const Value& cells, const Value& inner_arg) {
  const bool inner = is_undefined(inner_arg) || static_cast<bool>(inner_arg);
  const double count = array_length_safe(cells);
  std::unordered_set<std::string> set;
  for (double i = 0; i < count; ++i) set.insert(engine::string(cells[static_cast<int>(i)]));

  std::unordered_set<std::string> added;
  Value border = array_create(0);
  for (double i = 0; i < count; ++i) {
    const Value key = cells[static_cast<int>(i)];
    const Value cell = base64_to_grid_coord_s16(key);
    const double x = cell[0].real(), y = cell[1].real();
    for (double dx = -1; dx <= 1; ++dx) {
      bool done = false;
      for (double dy = -1; dy <= 1; ++dy) {
        if (dx == 0 && dy == 0) continue;
        if (inner) {
          if (!set.count(grid_coord_s16_to_base64(x + dx, y + dy))) {
            array_push(border, key);
            done = true;
            break;
          }
        } else {
          std::string neighbour = grid_coord_s16_to_base64(x + dx, y + dy);
          if (!set.count(neighbour) && added.insert(neighbour).second) {
            array_push(border, Value(std::move(neighbour)));
          }
        }
      }
      if (done) break;
    }
  }
  return border;
}

}  // namespace skirmada
