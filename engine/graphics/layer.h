#pragma once
// Layers of the current room and the sprites placed on them.
//
// A layer has a depth and, optionally, a name; instance_create_layer puts an instance on one
// (at its depth). Layer sprites are pictures drawn as part of their layer, without an instance:
// in the frame's Draw pass each visible layer's sprites draw at the layer's depth among the
// instances (larger depth first; before the instances of the same depth), in the order they
// were created. A layer sprite animates by its speed times its sprite's own speed, once a frame.
//
// Layers belong to their room: when the room changes, every layer that existed before Room End
// (and any made during Room End and the Clean-Up that follows) is destroyed with its sprites;
// layers made by the new room's Create and Room Start events stay. layer_force_draw_depth is
// recorded and answers its queries; drawing always goes by the layers' own depths.
//
// Layer and element ids share one count from 1 and are never used again; -1 is none.

#include <string>

#include "engine/core/value.h"

namespace engine {

double layer_create(double depth, StrArg name = "");
// A layer given by id or by name.
void layer_destroy(const Value& layer);
bool layer_exists(const Value& layer);
// The id of the layer with that name, or -1.
double layer_get_id(StrArg name);
std::string layer_get_name(const Value& layer);
double layer_get_depth(const Value& layer);
void layer_depth(const Value& layer, double depth);
void layer_set_visible(const Value& layer, bool visible);
bool layer_get_visible(const Value& layer);
void layer_force_draw_depth(bool force, double depth);
bool layer_is_draw_depth_forced();
double layer_get_forced_depth();

double layer_sprite_create(const Value& layer, double x, double y, const Value& sprite);
void layer_sprite_destroy(double element);
// True when the element exists on that layer.
bool layer_sprite_exists(const Value& layer, double element);
void layer_sprite_change(double element, const Value& sprite);
void layer_sprite_index(double element, double index);
void layer_sprite_speed(double element, double speed);
void layer_sprite_xscale(double element, double scale);
void layer_sprite_yscale(double element, double scale);
void layer_sprite_angle(double element, double angle);
void layer_sprite_blend(double element, double colour);
void layer_sprite_alpha(double element, double alpha);
void layer_sprite_x(double element, double x);
void layer_sprite_y(double element, double y);
Value layer_sprite_get_sprite(double element);
double layer_sprite_get_index(double element);
double layer_sprite_get_speed(double element);
double layer_sprite_get_xscale(double element);
double layer_sprite_get_yscale(double element);
double layer_sprite_get_angle(double element);
double layer_sprite_get_blend(double element);
double layer_sprite_get_alpha(double element);
double layer_sprite_get_x(double element);
double layer_sprite_get_y(double element);

namespace detail {
// Destroys every layer (tests).
void layers_reset();
}  // namespace detail

}  // namespace engine
