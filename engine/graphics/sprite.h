#pragma once
// Sprites: the manifest of every sprite the game names, their pictures (generated placeholders
// or PNG files), the sprite queries and the sprite drawing built-ins.
//
// The manifest. A sprite is registered once, at start-up, with the facts the game relies on:
// its size, origin, frame count, bounding box and playback speed. It becomes the asset of that
// name in the asset registry (asset.h), Value::ref(RefType::Sprite, i), with i counting the
// sprites from 0. Registering a name again replaces its facts and keeps its index.
//
// Pictures. A sprite without a file gets a generated placeholder: a picture in a colour of its
// own (picked from its name) and a shape that fits its family: round icons for relics,
// trinkets, stats, foods and other icons; a standing figure for dudes, enemies, bodies and
// portraits; a soft blob for particles; a white disc for circles; a bevelled panel (lit along
// the top, shaded along the bottom, its colour between) for anything else. Each frame differs
// visibly from the others (the figure's arms and the icon's emblem move with the frame, and
// small dots count the frame's number). Shapes that
// the name cannot tell are chosen by the manifest: a fighter body (Body for a dude, Beast for
// an enemy) stands on the bottom edge of its bounding box and fills it, and its frames follow
// the fighters' rule: 0 standing or running, 1 lying on the ground, 2 striking; a swing smear
// (Smear) is a pale crescent on the front half of its bounding box. A placeholder frame is
// painted at most 512 pixels along its longer side (256 for blobs, discs, smears and beams;
// 768 for titles, 1024 for the studio logo and for grounds and starfields up to that size) and
// drawn
// scaled to the sprite's size, so that large sprites cost little memory; the sprite's facts
// keep the manifest's size.
// Drawn pictures. The manifest can ask for a picture of a purpose instead: an icon is a badge
// (`emblem`: disc, shield, square, hexagon, diamond, burst, potion, plate, star or a disc with
// ears) in its colour, shaded from light at the top to dark at the bottom, with its `label`
// (initials or a symbol) drawn across it in the label's face with a dark outline; a button a
// raised, rounded bar; an arrow a solid arrow head pointing by its variant; a toggle a track
// with its knob at the left (frame 0, off) or the right (frame 1, on) and a checkbox a box,
// ticked in frame 1; a ground a speckled, mottled texture; paper a pale sheet with pins; a
// title the label in the title face, filled with a warm gradient inside a thick outline and a
// shadow; the studio logo's parts (variant 0 to 3) a ribbon, the word mark, its sparkles and
// the strap line; an ornament a curled line; a beam a glowing band along the longer side; a
// pattern small diamonds in rows; a crack jagged lines (more with each frame); a starfield dots
// of light on a dark sky; a housing the screen's dark notch (variant 0) or rounded corner (1);
// a key cap a key with its label; a quarter ring the quarter of a ring around the picture's top
// left corner, out to its edges (drawn four times, mirrored, it makes a whole ring). No drawn picture is a flat fill or a stripe pattern.
//
// A PNG file under assets/sprites/ replaces the placeholder: "<name>.png" (the frames side by
// side when its width divides by the manifest's frame count, else one frame),
// "<name>_strip<N>.png" (N frames side by side) or "<name>_0.png", "<name>_1.png", ... (one file
// per frame, as many as there are in a row from 0). The file's size becomes the sprite's size;
// the origin keeps its place relative to the size (an origin at the centre stays at the
// centre); the bounding box becomes that of the opaque pixels of all frames. Files are read
// when the sprite is registered; textures are made on first use.
//
// Headless without a renderer every fact still answers and nothing is drawn.
//
// Drawing. Frames are chosen by the whole part of the frame index, wrapped into the sprite's
// frames (negative indices too); the frame index -1 means the calling instance's image_index.
// Every frame has a texture of its own, so texture coordinates 0 to 1 span exactly one frame
// (sprite_get_uvs answers [0, 0, 1, 1, 0, 0, 1, 1]). A sprite value that names no sprite draws
// nothing.

#include <cstdint>
#include <string>

#include "engine/core/value.h"

struct SDL_Surface;

namespace engine {

class Texture;

enum class SpriteShape {
  Auto,
  Icon,
  Figure,
  Blob,
  Disc,
  Panel,
  Body,
  Beast,
  Smear,
  // Pictures drawn for a purpose (see "Drawn pictures" above).
  Button,
  Arrow,
  Toggle,
  Checkbox,
  Ground,
  Paper,
  Title,
  StudioLogo,
  Ornament,
  Beam,
  Pattern,
  Crack,
  Starfield,
  Housing,
  KeyCap,
  QuarterRing,
};

// The outline of an icon's badge.
enum class SpriteEmblem {
  Disc,
  Shield,
  Square,
  Hexagon,
  Diamond,
  Burst,
  Potion,
  Plate,
  Star,
  Ears
};

// The face a picture's label is drawn in: the interface's narrow bold face, the title's serif
// face, or a face with symbols (arrows, stars, gears).
enum class SpriteFace { Interface, Title, Symbol };

struct SpriteDef {
  std::string name;
  double width = 32, height = 32;
  double xoffset = 0, yoffset = 0;
  double frames = 1;
  // The sprite's own playback speed: frames per game frame, or per second.
  double speed = 1;
  bool speed_per_game_frame = true;
  // The bounding box in the sprite's own pixels, edges inclusive; NaN: the whole frame.
  double bbox_left = __builtin_nan(""), bbox_top = __builtin_nan("");
  double bbox_right = __builtin_nan(""), bbox_bottom = __builtin_nan("");
  // The placeholder's shape and colour (-1: from the name).
  SpriteShape shape = SpriteShape::Auto;
  double colour = -1;
  // The drawn picture's marks: a label (initials, a word or a symbol) and the face it is drawn
  // in, the badge of an icon, a second colour (-1: one made from the first) and a variant
  // number (an arrow's direction: 0 right, 1 down, 2 left, 3 up; a logo's part; a ground's kind;
  // 1 for a blob that fills its whole frame as an ellipse).
  std::string label = "";
  SpriteFace face = SpriteFace::Interface;
  SpriteEmblem emblem = SpriteEmblem::Disc;
  double accent = -1;
  int variant = 0;
};

// Registers a sprite (or replaces the facts of one of that name) and returns it.
Value sprite_register(SpriteDef def);
Value sprite_register(const std::string& name, double width, double height, double xoffset,
                      double yoffset, double frames = 1);
// Reads the sprite files again (a changed assets folder): every sprite takes its file, or its
// placeholder, anew.
void sprite_reload_files();

// Sprite speed types.
inline constexpr double spritespeed_framespersecond = 0;
inline constexpr double spritespeed_framespergameframe = 1;

// --- Queries -------------------------------------------------------------------------------

bool sprite_exists(const Value& sprite);
// The sprite's name, or "<undefined>".
std::string sprite_get_name(const Value& sprite);
double sprite_get_width(const Value& sprite);
double sprite_get_height(const Value& sprite);
double sprite_get_xoffset(const Value& sprite);
double sprite_get_yoffset(const Value& sprite);
double sprite_get_number(const Value& sprite);
double sprite_get_bbox_left(const Value& sprite);
double sprite_get_bbox_top(const Value& sprite);
double sprite_get_bbox_right(const Value& sprite);
double sprite_get_bbox_bottom(const Value& sprite);
double sprite_get_speed(const Value& sprite);
double sprite_get_speed_type(const Value& sprite);
void sprite_set_speed(const Value& sprite, double speed, double type);
// Moves the origin for the rest of the program.
void sprite_set_offset(const Value& sprite, double xoffset, double yoffset);
// A struct of the sprite's facts: width, height, xoffset, yoffset, num_subimages, frame_speed,
// frame_type, bbox_left/top/right/bottom, name, type (0: a bitmap; no sprite is skeletal),
// transparent, smooth, preload, use_mask. undefined for a value that names no sprite.
Value sprite_get_info(const Value& sprite);
// Skeletal animation: no sprite here is skeletal (sprite_get_info's "type" is never 2), so
// these answer as for a sprite without a skeleton: nothing drawn, a duration of 0, no bounds.
void draw_skeleton_time(const Value& sprite, StrArg animation, StrArg skin, double time, double x,
                        double y, double xscale, double yscale, double rot, double colour,
                        double alpha);
double skeleton_animation_get_duration(StrArg animation);
bool skeleton_get_minmax();
// True when the picture came from a file.
bool sprite_from_file(const Value& sprite);

// The texture of one frame (a pointer value), or -1.
Value sprite_get_texture(const Value& sprite, double subimg);
// [left, top, right, bottom, x trim, y trim, kept width ratio, kept height ratio].
Value sprite_get_uvs(const Value& sprite, double subimg);
// Size of one texel of a texture in texture coordinates (0 for an unknown texture).
double texture_get_texel_width(const Value& texture);
double texture_get_texel_height(const Value& texture);
// The share of its texture an image uses (1: every frame has its own texture).
double texture_get_width(const Value& texture);
double texture_get_height(const Value& texture);

// --- Drawing -------------------------------------------------------------------------------

void draw_sprite(const Value& sprite, double subimg, double x, double y);
void draw_sprite_ext(const Value& sprite, double subimg, double x, double y, double xscale,
                     double yscale, double rot, double colour, double alpha);
// The part (left, top, width, height) of the frame, in its own pixels, with its top-left corner
// at (x, y) whatever the origin; the part is clipped to the frame.
void draw_sprite_part(const Value& sprite, double subimg, double left, double top, double width,
                      double height, double x, double y);
void draw_sprite_part_ext(const Value& sprite, double subimg, double left, double top, double width,
                          double height, double x, double y, double xscale, double yscale,
                          double colour, double alpha);
// The frame stretched over the rectangle (x, y, w, h), whatever the origin.
void draw_sprite_stretched(const Value& sprite, double subimg, double x, double y, double w,
                           double h);
void draw_sprite_stretched_ext(const Value& sprite, double subimg, double x, double y, double w,
                               double h, double colour, double alpha);
// A part, scaled, turned about its top-left corner at (x, y), with four corner colours
// (top-left, top-right, bottom-right, bottom-left).
void draw_sprite_general(const Value& sprite, double subimg, double left, double top, double width,
                         double height, double x, double y, double xscale, double yscale,
                         double rot, double c1, double c2, double c3, double c4, double alpha);
// Repeats the scaled frame in both directions across the whole visible area of the target,
// aligned so that one copy's origin falls on (x, y).
void draw_sprite_tiled(const Value& sprite, double subimg, double x, double y);
void draw_sprite_tiled_ext(const Value& sprite, double subimg, double x, double y, double xscale,
                           double yscale, double colour, double alpha);
// The frame mapped onto the quad (x1, y1) top-left, (x2, y2) top-right, (x3, y3) bottom-right,
// (x4, y4) bottom-left.
void draw_sprite_pos(const Value& sprite, double subimg, double x1, double y1, double x2, double y2,
                     double x3, double y3, double x4, double y4, double alpha);

namespace detail {
// The sprite's index, or -1 when the value names no sprite.
int64_t sprite_index_of(const Value& sprite) noexcept;
// The texture of a frame (nullptr for no sprite); the frame index is wrapped.
Texture* sprite_frame_texture(int64_t index, double subimg);
// Generates a placeholder frame as an ARGB8888 surface (the caller frees it).
::SDL_Surface* sprite_placeholder_pixels(int64_t index, int frame);
}  // namespace detail

}  // namespace engine
