/*
 * Paints lasting marks into a grid of off-screen surfaces and draws that grid each time it is
 * asked. decal_draw works out which cells a sprite's box touches, cell_at finds or creates each
 * one, and the cell paints its own part. Since the graphics system may discard a surface at any
 * moment, a cell calls verify before painting or drawing, which rebuilds the surface from the
 * buffer filled by decals_save. DECAL_SURFACES is the shared map of cells, and decals_cleanup must
 * run to release what they hold.
 */
#include "src/graphics/decals.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"

namespace skirmada {

using namespace engine;

namespace {

// Blending with white leaves the sprite's or surface's own colours unchanged.
constexpr double kWhite = 16777215;

// Side of a cell's surface in its own pixels: 1024 room pixels at scale 0.5 need 512.
double cell_pixels() { return real(DECAL_SURFACE_SIZE) * real(DECAL_SURFACE_SCALE); }

// Returns the cell of a room point, creating it if needed. The constructor enters a new cell in
// DECAL_SURFACES, so the map still holds it when the temporary Value here is gone; do not keep the
// pointer past decals_cleanup.
DecalSurfaceInfo* cell_at(double x, double y) {
  const std::string key = _xy_to_decal_key(x, y);
  if (auto* c = struct_cast<DecalSurfaceInfo>(struct_get(DECAL_SURFACES, key))) return c;
  return struct_cast<DecalSurfaceInfo>(Value(struct_new<DecalSurfaceInfo>(x, y)));
}

// Runs fn on every record of the map.
template <class F>
void each_cell(F&& fn) {
  // The names are collected before fn runs. An entry that is not a DecalSurfaceInfo casts to null
  // and is skipped.
  const Value names = struct_get_names(DECAL_SURFACES);
  const double n = array_length(names);
  for (double i = 0; i < n; ++i) {
    if (auto* c =
            struct_cast<DecalSurfaceInfo>(struct_get(DECAL_SURFACES, array_get(names, i).str())))
      fn(*c);
  }
}

// A method field whose C++ member is named apart from the member function it calls.
#define DECAL_METHOD_FIELD(member, name)                   \
  ::engine::FieldDef {                                     \
    name,                                                  \
        [](::engine::Struct& s) -> ::engine::Value& {      \
          return static_cast<DecalSurfaceInfo&>(s).member; \
        },                                                 \
        true                                               \
  }

}  // namespace

const StructType& DecalSurfaceInfo::type_info() {
  static const StructType t(
      "DecalSurfaceInfo", nullptr,
      {ENGINE_FIELD(DecalSurfaceInfo, surface), ENGINE_FIELD(DecalSurfaceInfo, buffer),
       ENGINE_FIELD(DecalSurfaceInfo, key), ENGINE_FIELD(DecalSurfaceInfo, x_draw),
       ENGINE_FIELD(DecalSurfaceInfo, y_draw), DECAL_METHOD_FIELD(verify_m, "verify"),
       DECAL_METHOD_FIELD(decal_save_m, "decal_save"), DECAL_METHOD_FIELD(draw_m, "draw"),
       DECAL_METHOD_FIELD(draw_sprite_to_surface_m, "draw_sprite_to_surface"),
       DECAL_METHOD_FIELD(cleanup_m, "cleanup")},
      struct_factory<DecalSurfaceInfo>);
  return t;
}

DecalSurfaceInfo::DecalSurfaceInfo() : Struct(type_info()) {}

DecalSurfaceInfo::DecalSurfaceInfo(const Value& x, const Value& y) : DecalSurfaceInfo() {
  key = _xy_to_decal_key(real(x), real(y));
  // The corner is the cell index times the size: with 1024, the point (1500, -10) lies in the cell
  // whose corner is (1024, -1024).
  x_draw = _x_to_decal(real(x)) * real(DECAL_SURFACE_SIZE);
  y_draw = _y_to_decal(real(y)) * real(DECAL_SURFACE_SIZE);
  // Each of these fields binds the cell as self, so a call through the field reaches the member
  // function of the same purpose.
  verify_m = method(Value(this), [](const Value& self, Args) {
    struct_cast<DecalSurfaceInfo>(self)->verify();
    return Value();
  });
  decal_save_m = method(Value(this), [](const Value& self, Args) {
    struct_cast<DecalSurfaceInfo>(self)->decal_save();
    return Value();
  });
  draw_m = method(Value(this), [](const Value& self, Args) {
    struct_cast<DecalSurfaceInfo>(self)->draw();
    return Value();
  });
  // Reads a[0] to a[5], so a caller must pass all six arguments, in the order of the member
  // function.
  draw_sprite_to_surface_m = method(Value(this), [](const Value& self, Args a) {
    struct_cast<DecalSurfaceInfo>(self)->draw_sprite_to_surface(a[0], real(a[1]), real(a[2]),
                                                                real(a[3]), real(a[4]), real(a[5]));
    return Value();
  });
  cleanup_m = method(Value(this), [](const Value& self, Args) {
    struct_cast<DecalSurfaceInfo>(self)->cleanup();
    return Value();
  });
  struct_set(DECAL_SURFACES, key.str(), Value(this));
  verify();
}

// Marks painted after the last decal_save are not in the buffer and do not survive the loss of the
// surface.
void DecalSurfaceInfo::verify() {
  if (surface_exists(real(surface))) return;
  surface = surface_create(cell_pixels(), cell_pixels());
  surface_set_target(real(surface));
  // A new surface has undefined contents, so it is cleared even when a backup will follow.
  draw_clear_alpha(0, 0);
  surface_reset_target();
  if (buffer_exists(real(buffer))) buffer_set_surface(real(buffer), real(surface), 0);
}

void DecalSurfaceInfo::decal_save() {
  // A surface lost since the last draw has nothing to copy: the previous backup stays.
  if (!surface_exists(real(surface))) return;
  // The field holds the only handle to the old buffer, which would leak if it were overwritten
  // first.
  if (buffer_exists(real(buffer))) buffer_delete(real(buffer));
  const double size = real(DECAL_SURFACE_SIZE);
  buffer = buffer_create(size * size * 4, buffer_fixed, 1);
  buffer_get_surface(real(buffer), real(surface), 0);
}

void DecalSurfaceInfo::draw() {
  verify();
  // Undoes the surface scale: a 512 pixel surface at scale 0.5 is drawn at 2 and covers 1024 room
  // pixels again.
  const double s = 1 / real(DECAL_SURFACE_SCALE);
  draw_surface_ext(real(surface), real(x_draw), real(y_draw), s, s, 0, kWhite, 1);
}

void DecalSurfaceInfo::draw_sprite_to_surface(const Value& sprite, double image, double x, double y,
                                              double scale, double factor) {
  const double k = real(DECAL_SURFACE_SCALE);
  scale *= k;
  verify();
  surface_set_target(real(surface));
  // Moves the room point into the cell: x 1500 in the cell starting at 1024 is 476, while the cell
  // starting at 0 gets 1500 and shows only what reaches back over its edge. The factor applies to
  // the width alone, so -1 mirrors without flipping.
  draw_sprite_ext(sprite, image, (x - real(x_draw)) * k, (y - real(y_draw)) * k, scale * factor,
                  scale, 0, kWhite, 1);
  surface_reset_target();
}

void DecalSurfaceInfo::cleanup() {
  // The -1 of a cell that was never saved names no buffer and is passed over.
  if (buffer_exists(real(buffer))) buffer_delete(real(buffer));
  if (surface_exists(real(surface))) surface_free(real(surface));
}

double _x_to_decal(double x) { return std::floor(x / real(DECAL_SURFACE_SIZE)); }
double _y_to_decal(double y) { return std::floor(y / real(DECAL_SURFACE_SIZE)); }

// With cells of 1024, the point (1500, -10) gives "1_-1".
std::string _xy_to_decal_key(double x, double y) {
  return std::to_string(static_cast<long long>(_x_to_decal(x))) + "_" +
         std::to_string(static_cast<long long>(_y_to_decal(y)));
}

void decal_draw(const Value& sprite, double image, double x, double y, double scale,
                double factor) {
  x = std::floor(x);
  y = std::floor(y);
  const std::string anchor = _xy_to_decal_key(x, y);
  // The anchor cell is painted even if the sprite's box lies wholly elsewhere.
  cell_at(x, y)->draw_sprite_to_surface(sprite, image, x, y, scale, factor);
  const double w = sprite_get_width(sprite), h = sprite_get_height(sprite);
  const double xoff = sprite_get_xoffset(sprite), yoff = sprite_get_yoffset(sprite);
  const double sx = factor * scale;
  // Mirroring swaps the distances on both sides of the origin: with width 64, origin 16, scale 1
  // and x 100, the box runs from 84 to 148, or mirrored from 52 to 116.
  const double left = factor > 0 ? x - xoff * sx : x - (w - xoff) * scale;
  const double right = left + w * scale;
  const double top = y - yoff * scale, bottom = top + h * scale;
  const double bw = std::abs(right - left), bh = std::abs(bottom - top);
  // A box without width or height has no steps to sample it by: the anchor cell alone.
  if (bw == 0 || bh == 0) return;
  const double size = real(DECAL_SURFACE_SIZE);
  // The extra column and row keep each step shorter than a cell, so none is jumped: a width of
  // 1500 gives 3 columns and samples at 0, 500, 1000 and 1500.
  const double columns = std::ceil(bw / size) + 1, rows = std::ceil(bh / size) + 1;
  const double step_x = bw / columns, step_y = bh / rows;
  std::vector<std::pair<double, double>> samples;
  // The far edges are sampled too, as a box may reach only slightly into its last cell.
  for (double px = left; real_le(px, right); px += step_x) {
    for (double py = top; real_le(py, bottom); py += step_y) samples.emplace_back(px, py);
  }
  // Starting with the anchor keeps it from being painted twice, which would make translucent
  // pixels denser.
  std::vector<std::string> painted{anchor};
  for (const auto& [px, py] : samples) {
    std::string key = _xy_to_decal_key(px, py);
    bool seen = false;
    for (const std::string& k : painted) seen = seen || k == key;
    if (seen) continue;
    painted.push_back(std::move(key));
    // The sample only selects the cell. The sprite keeps its own x and y, so the pieces in
    // neighbouring cells join up.
    cell_at(px, py)->draw_sprite_to_surface(sprite, image, x, y, scale, factor);
  }
}

void decals_draw_surfaces() {
  // Drawing a cell changes no entry of the map, so the cells are taken from the map's fields in
  // their order, as each_cell finds them by the list of names, with no list made every frame.
  Struct* map = DECAL_SURFACES.is_struct_value() ? DECAL_SURFACES.struct_obj() : nullptr;
  // The direct walk is for a plain record; anything else goes through the list of names.
  if (!map || map->struct_type() != nullptr) {
    each_cell([](DecalSurfaceInfo& c) { c.draw(); });
    return;
  }
  // Being static, the vector can reuse its memory from one frame to the next.
  static std::vector<Value> cells;  // the draw runs on the main thread only
  cells.clear();
  map->for_each([](int32_t, Value& v) { cells.push_back(v); });
  for (const Value& v : cells) {
    if (auto* c = struct_cast<DecalSurfaceInfo>(v)) c->draw();
  }
  // Dropping the references now keeps the vector from holding cells after the map has let go of
  // them.
  cells.clear();
}

void decals_save() {
  each_cell([](DecalSurfaceInfo& c) { c.decal_save(); });
}

void decals_cleanup() {
  // Must come before the map is replaced: the cells hold the handles, and dropping them does not
  // free surfaces or buffers.
  each_cell([](DecalSurfaceInfo& c) { c.cleanup(); });
  DECAL_SURFACES = struct_create();
}

}  // namespace skirmada
