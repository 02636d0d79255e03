/*
 * Edits the state of the drawn o_ql_cursor instances from outside: their per-player image lists
 * and the numbers that steer the stick-driven pointer. The public functions reach the instances
 * through with<o_ql_cursor>, so nothing is cached here and a call acts on whatever cursor exists
 * at that moment. Image lists are changed in place, apart from clearing, which swaps in a new
 * array.
 */
#include "src/input/onscreen/ql_cursor.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/world/instance.h"
#include "src/core/log/assertions.h"
#include "src/input/onscreen/o_ql_cursor.h"
#include "src/input/onscreen/ql_cursor_image.h"

namespace skirmada {

using namespace engine;

namespace {

// The player's image list of a drawn cursor (a player the lists do not have is the engine's
// "index out of bounds").
Value images_of(const o_ql_cursor& c, const Value& player) {
  return c.cursor_sprites.at(static_cast<int64_t>(real(player)));
}

}  // namespace

Value ql_cursor_attach_image(const Value& player, const Value& sprite, const Value& subimage,
                             const Value& xoffset, const Value& yoffset, const Value& scale,
                             const Value& speed, const Value& rotation, const Value& color,
                             const Value& centered) {
  Value image;
  bool found = false;
  with<o_ql_cursor>(o_ql_cursor_object(), [&](o_ql_cursor& c) {
    // Built inside the callback, so no image is made when there is no cursor to hold it; found
    // tells that case apart afterwards.
    image = Value(struct_new<QlCursorImage>(player, sprite, subimage, xoffset, yoffset, scale,
                                            speed, rotation, color, centered));
    array_push(images_of(c, player), image);
    found = true;
    return false;  // the first instance only
  });
  if (!found) show_error("Cannot attach image to no cursor.", true);
  return image;
}

void ql_cursor_clear_sprite(const Value& player, const Value& image) {
  with<o_ql_cursor>(o_ql_cursor_object(), [&](o_ql_cursor& c) {
    const Value images = images_of(c, player);
    const double at = array_get_index(images, image);
    // -1 means the image is not in this player's list and must not reach array_delete as a
    // position.
    if (at != -1) array_delete(images, at, 1);
  });
}

void ql_cursor_clear_all_sprites(const Value& player) {
  with<o_ql_cursor>(o_ql_cursor_object(), [&](o_ql_cursor& c) {
    // The result is dropped: the call is there for its index check, so an unknown player fails
    // here before array_set runs.
    images_of(c, player);
    array_set(c.cursor_sprites, real(player), array_create(0));
  });
}

void ql_cursor_set_joystick_speed(const Value& min_speed, const Value& max_speed,
                                  const Value& accel) {
  with<o_ql_cursor>(o_ql_cursor_object(), [&](o_ql_cursor& c) {
    c.cursor_maxspeed = max_speed;
    c.cursor_minspeed = min_speed;
    c.cursor_accel = accel;
  });
}

void ql_cursor_set_joystick(const Value& stick) {
  assert(stick == Value(0) || stick == Value(1));
  with<o_ql_cursor>(o_ql_cursor_object(), [&](o_ql_cursor& c) { c.joystick_id = stick; });
}

}  // namespace skirmada
