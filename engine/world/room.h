#pragma once
// Rooms: the table of rooms, the current room and room changes.
//
// A room is registered with its name, its size and the instances it places when it starts
// (the first room places the start-up object, which no code creates). Rooms are engine values,
// Value::ref(RefType::Room, i), i counting registrations from 0; room 0 is the game's first room.
//
// A change of room (room_goto, room_goto_next, room_restart) takes effect at the end of the
// current frame, after drawing; when several are asked for in one frame the last one wins. The
// change runs, in this order: Room End on every active instance; every non-persistent instance
// is removed with its Clean-Up event but without Destroy (deactivated ones too); the new room's
// placed instances are created, in the order the room lists them, each with its Create event;
// then Room Start on every active instance, persistent ones included. Persistent instances keep
// everything, deactivation included. Rooms themselves are not persistent: entering a room again
// builds it afresh, and a persistent object that the room places is placed again.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace engine {

// One instance a room places when it starts.
struct RoomInstance {
  Value object = Value(-1);
  double x = 0, y = 0;
  // The instance's depth; NaN takes the object's registered depth.
  double depth = __builtin_nan("");
  // Variables set before its Create event (a struct, or undefined).
  Value vars = Value();
};

struct RoomDef {
  std::string name = "";
  double width = 1366;
  double height = 768;
  std::vector<RoomInstance> instances = {};
};

// Registers a room; a second room of the same name raises the engine's error, and so does a
// registration once the first room has been entered (rooms, like objects, are registered from
// the start-up table).
Value room_register(RoomDef def);
Value room_register(std::string name, double width, double height,
                    std::vector<RoomInstance> instances = {});

// The current room (-1 before the game has entered one) and its size.
Value room();
double room_width();
double room_height();
Value room_first();
Value room_last();
// The room after / before the given one, or -1.
Value room_next(const Value& r);
Value room_previous(const Value& r);
bool room_exists(const Value& r);
// The room's name; "<undefined>" when the value names no room.
std::string room_get_name(const Value& r);
// The room with this name, or -1.
Value room_get_index(std::string_view name);
double room_get_width(const Value& r);
double room_get_height(const Value& r);

// Asks for a room change at the end of the frame; raise the engine's error for a room that
// does not exist (room_goto_next: when the current room is the last).
void room_goto(const Value& r);
void room_goto_next();
void room_goto_previous();
void room_restart();
// The room that a change asked for this frame will enter at the frame's end, or -1 when none is
// asked for.
int64_t room_goto_target() noexcept;

namespace detail {
// The room change asked for this frame, or -1.
int64_t room_pending() noexcept;
// Enters the first room if no room has been entered yet (placed instances, then Room Start).
void room_enter_first(int64_t index = 0);
// Carries out the pending room change, if any.
void room_change_pending();
// Forgets every room and the current room.
void rooms_reset();
}  // namespace detail

}  // namespace engine
