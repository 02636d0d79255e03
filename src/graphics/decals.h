#pragma once
// The decal surface: marks that stay on the floor for the rest of a battle (blood) are painted
// into off-screen surfaces that cover the room in square cells of DECAL_SURFACE_SIZE room
// pixels, made lazily where decals land, and drawn every frame by the shadow layer. A cell is
// keyed by its indices "{x}_{y}" (floor toward minus infinity: x -1 is cell -1). A lost surface
// comes back transparent, or as the backup of the last decals_save.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value DECAL_SURFACES = engine::struct_create();  // key -> DecalSurfaceInfo
inline engine::Value DECAL_SURFACE_SIZE = 1024;                 // room pixels per cell side
inline engine::Value DECAL_SURFACE_SCALE = 1;                   // surface pixels per room pixel

// One cell: its surface, its backup buffer (-1 until saved), its key and its room corner.
class DecalSurfaceInfo : public engine::Struct {
 public:
  engine::Value surface = -1, buffer = -1, key, x_draw, y_draw;
  engine::Value verify_m, decal_save_m, draw_m, draw_sprite_to_surface_m, cleanup_m;
  static const engine::StructType& type_info();
  DecalSurfaceInfo();
  // The cell of the room point; registers itself in DECAL_SURFACES and makes its surface.
  DecalSurfaceInfo(const engine::Value& x, const engine::Value& y);

  // Makes the surface when it does not exist: transparent, then the backup's pixels if any.
  void verify();
  // Replaces the backup with a copy of the surface (a lost surface keeps the old backup).
  void decal_save();
  // Draws the cell over its square of the room.
  void draw();
  // Paints the sprite into this cell only, at the room point (clipped to the cell).
  void draw_sprite_to_surface(const engine::Value& sprite, double image, double x, double y,
                              double scale, double factor);
  // Frees the buffer and the surface if they exist.
  void cleanup();
};

double _x_to_decal(double x);
double _y_to_decal(double y);
std::string _xy_to_decal_key(double x, double y);

// Paints the sprite (scale, horizontal factor -1 mirrors) at the room point into every cell its
// box touches, and into the cell of the point itself, each once.
void decal_draw(const engine::Value& sprite, double image, double x, double y, double scale,
                double factor);
void decals_draw_surfaces();
void decals_save();
// Frees every cell and starts an empty map.
void decals_cleanup();

}  // namespace skirmada
