/*
 * Keeps the table of rooms and moves the game between them. The functions share one Rooms record,
 * in which a room's value carries its position in defs, and room_index turns a value back into a
 * checked position. The room_goto family only writes pending; room_change_pending later consumes
 * it, clears out the old room and calls enter, which room_enter_first also uses for the opening
 * room. Registration must come before that first entry, which closes it until rooms_reset.
 */
#include "engine/world/room.h"

#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/core/error.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"

namespace engine {

namespace {

// current and pending are positions in defs, or -1 for none; by_name holds the same positions, so
// defs may only grow until all four are reset together.
struct Rooms {
  std::vector<RoomDef> defs;
  std::unordered_map<std::string, int64_t> by_name;
  int64_t current = -1;
  int64_t pending = -1;
};

Rooms& rooms() {
  static Rooms* r = new Rooms();  // lives as long as the program
  return *r;
}

// Accepts a room reference or a whole number within the table, else gives -1. With three rooms, 2
// gives 2, while 2.5 and 3 give -1; NaN fails too, since it never equals its own floor.
int64_t room_index(const Value& r) noexcept {
  int64_t i = -1;
  if (r.is_ref()) {
    if (r.ref_type() != RefType::Room) return -1;
    i = r.integer();
  } else if (r.is_real() || r.is_int32() || r.is_int64()) {
    double d = r.number();
    if (d != std::floor(d)) return -1;
    i = static_cast<int64_t>(d);
  } else {
    return -1;
  }
  if (i < 0 || i >= static_cast<int64_t>(rooms().defs.size())) return -1;
  return i;
}

Value room_value(int64_t i) { return i < 0 ? Value(-1) : Value::ref(RefType::Room, i); }

void place_instances(int64_t index) {
  // Copy: a Create event may register rooms, which moves the table.
  std::vector<RoomInstance> placed = rooms().defs[static_cast<size_t>(index)].instances;
  for (const RoomInstance& p : placed) {
    const ObjectInfo* o = object_info(p.object);
    if (!o) runtime_error("room :: room places an object that does not exist: " + string(p.object));
    // NaN means no depth was given: with a registered depth of -10, NaN yields -10 while an
    // explicit 0 stays 0.
    double depth = std::isnan(p.depth) ? o->options().depth : p.depth;
    instance_create_depth(p.x, p.y, depth, o->ref(), p.vars);
  }
}

void enter(int64_t index) {
  // Set before the instances are created, so a Create event that asks for room() or its size gets
  // the new room.
  rooms().current = index;
  place_instances(index);
  detail::perform_all(EventCode{Event::room_start});
}

}  // namespace

Value room_register(RoomDef def) {
  Rooms& r = rooms();
  if (r.by_name.count(def.name)) runtime_error("room_register :: room " + def.name + " exists");
  detail::registration_check("room_register", def.name);
  int64_t i = static_cast<int64_t>(r.defs.size());
  // The name is filed before the move below, which may leave def.name empty.
  r.by_name[def.name] = i;
  r.defs.push_back(std::move(def));
  return room_value(i);
}

Value room_register(std::string name, double width, double height,
                    std::vector<RoomInstance> instances) {
  return room_register(RoomDef{std::move(name), width, height, std::move(instances)});
}

Value room() { return room_value(rooms().current); }

double room_width() {
  const Rooms& r = rooms();
  return r.current < 0 ? 0 : r.defs[static_cast<size_t>(r.current)].width;
}

double room_height() {
  const Rooms& r = rooms();
  return r.current < 0 ? 0 : r.defs[static_cast<size_t>(r.current)].height;
}

Value room_first() { return room_value(rooms().defs.empty() ? -1 : 0); }

Value room_last() { return room_value(static_cast<int64_t>(rooms().defs.size()) - 1); }

Value room_next(const Value& r) {
  int64_t i = room_index(r);
  if (i < 0 || i + 1 >= static_cast<int64_t>(rooms().defs.size())) return Value(-1);
  return room_value(i + 1);
}

Value room_previous(const Value& r) {
  int64_t i = room_index(r);
  // Covers both an unknown room (-1) and the first room (0), which has none before it.
  return i <= 0 ? Value(-1) : room_value(i - 1);
}

bool room_exists(const Value& r) { return room_index(r) >= 0; }

std::string room_get_name(const Value& r) {
  int64_t i = room_index(r);
  return i < 0 ? std::string("<undefined>") : rooms().defs[static_cast<size_t>(i)].name;
}

Value room_get_index(std::string_view name) {
  const Rooms& r = rooms();
  auto it = r.by_name.find(std::string(name));
  return it == r.by_name.end() ? Value(-1) : room_value(it->second);
}

double room_get_width(const Value& r) {
  int64_t i = room_index(r);
  return i < 0 ? 0 : rooms().defs[static_cast<size_t>(i)].width;
}

double room_get_height(const Value& r) {
  int64_t i = room_index(r);
  return i < 0 ? 0 : rooms().defs[static_cast<size_t>(i)].height;
}

void room_goto(const Value& r) {
  int64_t i = room_index(r);
  if (i < 0) runtime_error("room_goto :: room does not exist: " + string(r));
  rooms().pending = i;
}

void room_goto_next() {
  Rooms& r = rooms();
  if (r.current < 0 || r.current + 1 >= static_cast<int64_t>(r.defs.size())) {
    runtime_error("room_goto_next :: moving to the next room after the last room");
  }
  r.pending = r.current + 1;
}

void room_goto_previous() {
  Rooms& r = rooms();
  if (r.current <= 0) {
    runtime_error("room_goto_previous :: moving to the previous room before the first room");
  }
  r.pending = r.current - 1;
}

void room_restart() {
  Rooms& r = rooms();
  if (r.current < 0) runtime_error("room_restart :: no room has been entered");
  // Asking for the current room is a full change: enter does not skip an equal index, so the room
  // is rebuilt.
  r.pending = r.current;
}

int64_t room_goto_target() noexcept { return rooms().pending; }

namespace detail {

int64_t room_pending() noexcept { return rooms().pending; }

void room_enter_first(int64_t index) {
  Rooms& r = rooms();
  // A repeated call does nothing, even with another index.
  if (r.current >= 0) return;
  if (r.defs.empty()) runtime_error("game :: no room is registered");
  if (index < 0 || index >= static_cast<int64_t>(r.defs.size())) {
    runtime_error("game :: the first room does not exist");
  }
  // From here on the tables of objects and rooms are fixed.
  registration_set_open(false);
  enter(index);
}

void room_change_pending() {
  Rooms& r = rooms();
  int64_t next = r.pending;
  if (next < 0) return;
  // Cleared before the events run, so a room_goto made in Room End or Create stays pending for the
  // next call instead of being wiped, while this change still goes to next.
  r.pending = -1;
  perform_all(EventCode{Event::room_end});
  for (Instance* i : all_instances()) {
    if (i->alive() && !i->persistent) remove_with_clean_up(*i);
  }
  collect();
  enter(next);
}

void rooms_reset() {
  Rooms& r = rooms();
  r.defs.clear();
  r.by_name.clear();
  r.current = -1;
  r.pending = -1;
  registration_set_open(true);
}

}  // namespace detail

}  // namespace engine
