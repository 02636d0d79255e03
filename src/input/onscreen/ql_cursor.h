#pragma once
// Dressing and tuning the drawn game cursor: the images of each player's pointer, the stick
// speeds and the stick that drives the pointers. Everything but attaching acts on every drawn
// cursor and does nothing, silently, when there is none.

#include "engine/core/value.h"

namespace skirmada {

// Makes a QlCursorImage (arguments and defaults as its constructor) and appends it to the
// player's list of the first drawn cursor; returns the image. Without a drawn cursor: the
// engine's fatal error "Cannot attach image to no cursor.".
engine::Value ql_cursor_attach_image(const engine::Value& player, const engine::Value& sprite,
                                     const engine::Value& subimage = engine::undefined,
                                     const engine::Value& xoffset = engine::undefined,
                                     const engine::Value& yoffset = engine::undefined,
                                     const engine::Value& scale = engine::undefined,
                                     const engine::Value& speed = engine::undefined,
                                     const engine::Value& rotation = engine::undefined,
                                     const engine::Value& color = engine::undefined,
                                     const engine::Value& centered = engine::undefined);
// Removes the first occurrence of the image from the player's list; nothing when it is not
// there.
void ql_cursor_clear_sprite(const engine::Value& player, const engine::Value& image);
// Gives the player a new empty list (code holding the old list keeps its images).
void ql_cursor_clear_all_sprites(const engine::Value& player);
// The stick speeds, as given; the players' current speeds follow from the next frame.
void ql_cursor_set_joystick_speed(const engine::Value& min_speed, const engine::Value& max_speed,
                                  const engine::Value& accel);
// Which stick (0 left, 1 right) drives the pointers; anything else fails the assertion and
// changes nothing.
void ql_cursor_set_joystick(const engine::Value& stick);

}  // namespace skirmada
