#pragma once
// Instances: the live objects of a room, their built-in variables, their events, `with`, and
// the instance built-ins.
//
// Events are virtual methods (on_create, on_step, ...). event_inherited() is a call of the
// parent class's handler (`o_button::on_step()`); event_perform runs an event of the current
// instance, event_perform_object runs one object's own handler of it.
//
// Instances are made only by instance_create_depth / instance_create_layer (and by rooms), which
// construct the object's class with its default constructor and own it; code never constructs
// or deletes one itself.
//
// Ids. An instance is known by its id, Value::ref(RefType::Instance, n), n counting from 100001
// and never reused until engine_reset. instance_get(id) gives the Instance* (nullptr once the
// instance is gone). Ids stay safe to keep and pass around after the instance is destroyed:
// instance_exists is then false and `with` visits nothing.
//
// Targets. Wherever a built-in takes "a target" (with, instance_exists, instance_destroy,
// instance_activate_object, ...) it accepts: an instance id; an object (its active instances and
// those of every descendant object); `all` (every active instance); `self` (-1) and `other`
// (-2), the current self and other; `noone` (-4) and undefined (nothing); a struct (with only:
// the body runs once with the struct as self). A plain number from 100000 up is read as an
// instance id and one from 0 to 99999 as an object index.
//
// Behaviour the engine leaves open, as chosen here:
// - Order. Instances are visited in creation order, by every frame pass, by `with` and by the
//   queries. Drawing goes by depth, larger depth first; equal depths keep creation order (a NaN
//   depth draws first). The draw order is taken once a frame, before Draw Begin, and sorted
//   again only when an instance came, went or changed activation, or a depth changed: a depth
//   changed by a draw event counts from the next frame.
// - Creation during a pass. Each pass of a frame (begin step, step, end step, the draw passes)
//   visits the instances that exist when it starts; an instance created in a step therefore
//   misses that step but receives the same frame's end step and drawing. `with` likewise never
//   visits instances created while it runs.
// - Destruction. instance_destroy runs Destroy then Clean-Up at once; from then on the instance
//   receives no events, is skipped by every loop and query, and instance_get(id) is nullptr. The
//   code that called it runs to its end, and the C++ object itself is only freed at the end of
//   the frame (or at engine_reset), so a pointer held by running code stays valid.
// - Deactivation. A deactivated instance receives no events (asynchronous events wait for it)
//   and is invisible to `with`, the queries and instance_destroy, but keeps its variables and
//   its id; instance_get still gives it. Activation and deactivation take effect at once.
// - Alarms. Each frame, after Begin Step, every alarm above 0 counts down by one; one that
//   reaches 0 (or goes below it) is set to -1 and raises its alarm event, which may set it
//   again. An alarm set to 0 or below never fires. As in the engine, the alarms of an object
//   without an alarm event (no on_alarm override) do not count down.
// - Events an object's class does not override are not dispatched by the frame's passes. An
//   instance with no draw handler at all is in the draw order only while a default draw hook
//   is set, and then the Draw pass draws its sprite when it has one (sprite_index 0 or more).
// - Motion (after Step, before End Step): friction brings speed toward 0 (never past it),
//   gravity adds to hspeed/vspeed in gravity_direction, then x += hspeed and y += vspeed.
//   speed/direction and hspeed/vspeed are kept consistent on every write, as the engine does;
//   a component within 0.0001 of a whole number is made whole, so axis directions move exactly.
// - Animation (at the start of the frame, with xprevious/yprevious): image_index advances by
//   image_speed times the sprite's speed (per game frame, or per second divided by the game
//   speed) and wraps into [0, image_number). An instance without a sprite (sprite_index -1)
//   keeps counting without wrapping.
// - variable_instance_get_names lists the named members and the run-time variables, not the
//   built-in variables; variable_instance_exists is true for all three kinds.
// - Built-in variables that the engine makes read-only (id, object_index, image_number,
//   sprite_width, sprite_height, bbox_*) raise the engine's error when set by name.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "engine/world/event.h"
#include "engine/world/object.h"

namespace engine {

// The engine's special targets (noone is in value.h).
inline constexpr double self = -1;
inline constexpr double other = -2;
inline constexpr double all = -3;

inline constexpr int64_t first_instance_id = 100001;

class Instance;

// A built-in variable that code reads but only the engine writes.
template <class T>
class ReadOnlyVar {
 public:
  ReadOnlyVar() = default;
  explicit ReadOnlyVar(T v) : v_(std::move(v)) {}
  ReadOnlyVar(const ReadOnlyVar&) = delete;
  ReadOnlyVar& operator=(const ReadOnlyVar&) = delete;
  operator const T&() const noexcept { return v_; }
  const T& value() const noexcept { return v_; }

 private:
  friend class Instance;
  friend struct InstanceAccess;
  T v_{};
};

// One of speed, direction, hspeed, vspeed: a number that keeps the other three consistent
// when written.
class MotionVar {
 public:
  MotionVar(const MotionVar&) = delete;
  operator double() const noexcept { return v_; }
  double value() const noexcept { return v_; }
  MotionVar& operator=(double v);
  MotionVar& operator=(const MotionVar& o) { return *this = o.v_; }
  MotionVar& operator+=(double d) { return *this = v_ + d; }
  MotionVar& operator-=(double d) { return *this = v_ - d; }
  MotionVar& operator*=(double d) { return *this = v_ * d; }
  MotionVar& operator/=(double d) { return *this = v_ / d; }

 private:
  friend class Instance;
  friend struct InstanceAccess;
  enum Kind : uint8_t { Speed, Direction, HSpeed, VSpeed };
  MotionVar(Instance* owner, Kind kind) : owner_(owner), kind_(kind) {}
  Instance* owner_;
  Kind kind_;
  double v_ = 0;
};

// x or y: a number whose writes tell a watched instance that it moved (see
// instance_watch_position). Axis 0 is x, 1 is y.
template <int Axis>
class PositionVar {
 public:
  static constexpr bool kNumberWrapper = true;
  PositionVar(const PositionVar&) = delete;
  operator double() const noexcept { return v_; }
  double value() const noexcept { return v_; }
  PositionVar& operator=(double v) noexcept {
    v_ = v;
    moved();
    return *this;
  }
  PositionVar& operator=(const PositionVar& o) noexcept { return *this = o.v_; }
  PositionVar& operator+=(double d) noexcept { return *this = v_ + d; }
  PositionVar& operator-=(double d) noexcept { return *this = v_ - d; }
  PositionVar& operator*=(double d) noexcept { return *this = v_ * d; }
  PositionVar& operator/=(double d) noexcept { return *this = v_ / d; }

 private:
  friend class Instance;
  PositionVar() = default;
  inline void moved() noexcept;
  double v_ = 0;
};

// Arithmetic and comparison on a position read as double. They are spelled out because a
// position also converts to Value, whose operators would otherwise tie with the built-in ones.
#define ENGINE_POSITION_OPERATOR(op, R)                                             \
  template <int A, class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>     \
  inline R operator op(const PositionVar<A>& a, T b) noexcept {                     \
    return a.value() op b;                                                          \
  }                                                                                 \
  template <int A, class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>     \
  inline R operator op(T a, const PositionVar<A>& b) noexcept {                     \
    return a op b.value();                                                          \
  }                                                                                 \
  template <int A, int B>                                                           \
  inline R operator op(const PositionVar<A>& a, const PositionVar<B>& b) noexcept { \
    return a.value() op b.value();                                                  \
  }
ENGINE_POSITION_OPERATOR(+, double)
ENGINE_POSITION_OPERATOR(-, double)
ENGINE_POSITION_OPERATOR(*, double)
ENGINE_POSITION_OPERATOR(/, double)
ENGINE_POSITION_OPERATOR(==, bool)
ENGINE_POSITION_OPERATOR(!=, bool)
ENGINE_POSITION_OPERATOR(<, bool)
ENGINE_POSITION_OPERATOR(>, bool)
ENGINE_POSITION_OPERATOR(<=, bool)
ENGINE_POSITION_OPERATOR(>=, bool)
#undef ENGINE_POSITION_OPERATOR
template <int A>
inline double operator-(const PositionVar<A>& a) noexcept {
  return -a.value();
}
template <int A>
inline double operator+(const PositionVar<A>& a) noexcept {
  return a.value();
}

namespace detail {
// Where x lies in an Instance (y follows it), measured by the first instance made.
inline std::ptrdiff_t position_offset = 0;
// Lists a watched instance whose position was written since the last instance_take_moved.
void note_moved(Instance& i);
}  // namespace detail

class Instance {
  // The engine's bookkeeping comes first, beside the table of handlers: every pass of a frame
  // reads it for each instance it visits.
  friend class MotionVar;
  template <int Axis>
  friend class PositionVar;
  friend struct InstanceAccess;
  friend void instance_watch_position(Instance& i, bool on);
  friend void instance_note_moved(Instance& i);
  friend void instance_take_moved(std::vector<Instance*>& out);
  friend void detail::note_moved(Instance& i);
  const ObjectInfo* object_ = nullptr;
  int64_t number_ = 0;
  bool alive_ = true;
  bool active_ = true;
  bool live_ = true;  // alive and active: what every pass, `with` and query checks
  bool dying_ = false;
  // Position notices: 0 not watched, 1 watched, 2 watched and listed as moved.
  uint8_t position_notice_ = 0;

 public:
  // --- Built-in variables ---------------------------------------------------------------
  // In the order the frame's passes read them: what the draw passes need shares the first
  // cache line with the bookkeeping, then the previous position and animation, then motion.
  bool visible = true;
  bool persistent = false;
  PositionVar<0> x;
  PositionVar<1> y;
  double depth = 0;
  double image_index = 0;
  double xprevious = 0, yprevious = 0;
  double image_speed = 1;
  double friction = 0;
  double gravity = 0;
  Value sprite_index = Value(-1);
  MotionVar hspeed{this, MotionVar::HSpeed};
  MotionVar vspeed{this, MotionVar::VSpeed};
  MotionVar speed{this, MotionVar::Speed};
  MotionVar direction{this, MotionVar::Direction};
  double gravity_direction = 270;
  ReadOnlyVar<Value> id;            // Value::ref(RefType::Instance, n)
  ReadOnlyVar<Value> object_index;  // Value::ref(RefType::Object, i)
  double xstart = 0, ystart = 0;
  Value layer = Value(-1);  // the layer an instance_create_layer placed it on, else -1
  Value mask_index = Value(-1);
  double image_xscale = 1, image_yscale = 1;
  double image_angle = 0;
  double image_blend = 16777215;  // c_white
  double image_alpha = 1;
  std::array<double, alarm_count> alarm;  // frames left; -1 when off

  Instance();
  virtual ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  // Read-only built-ins computed from the sprite (see instance_set_sprite_hook).
  double image_number() const;
  double sprite_width() const;
  double sprite_height() const;
  double bbox_left() const;
  double bbox_top() const;
  double bbox_right() const;
  double bbox_bottom() const;

  // The engine's motion_set and motion_add on this instance.
  void motion_set(double dir, double spd);
  void motion_add(double dir, double spd);

  // --- Events ---------------------------------------------------------------------------
  // Every handler does nothing unless overridden, except on_draw, which draws the sprite
  // through the default-draw hook, as the engine draws an object without a Draw event.
  virtual void on_create() {}
  virtual void on_destroy() {}
  virtual void on_clean_up() {}
  virtual void on_begin_step() {}
  virtual void on_step() {}
  virtual void on_end_step() {}
  virtual void on_draw_begin() {}
  virtual void on_draw();
  virtual void on_draw_end() {}
  virtual void on_draw_gui_begin() {}
  virtual void on_draw_gui() {}
  virtual void on_draw_gui_end() {}
  virtual void on_alarm(int /*n*/) {}
  virtual void on_user_event(int /*n*/) {}
  virtual void on_room_start() {}
  virtual void on_room_end() {}
  virtual void on_game_end() {}
  // Asynchronous events: async_load() holds the event's data while they run.
  virtual void on_async_save_load() {}
  virtual void on_async_http() {}
  virtual void on_async_dialog() {}
  virtual void on_async_system() {}
  virtual void on_async_social() {}
  virtual void on_async_steam() {}

  // --- State ----------------------------------------------------------------------------
  const ObjectInfo& object() const noexcept { return *object_; }
  int64_t id_number() const noexcept { return number_; }
  // Not destroyed (a deactivated instance still exists).
  bool alive() const noexcept { return alive_; }
  bool active() const noexcept { return active_; }
  // Alive and active: the instances that events, `with` and the queries reach.
  bool live() const noexcept { return live_; }
  // This instance's object is `obj` or descends from it.
  bool is_object(const Value& obj) const noexcept;

  // --- Variables by name ------------------------------------------------------------------
  // Built-in variables, named members and run-time variables. get of an unknown name is
  // undefined; set of an unknown name adds a run-time variable.
  Value get(std::string_view name) const;
  Value get(int32_t hash) const;
  void set(std::string_view name, const Value& v);
  void set(int32_t hash, const Value& v);
  bool has(std::string_view name) const;
  // The named members and run-time variables, in that order.
  std::vector<std::string> names() const;
  // The run-time variables (an empty struct until one is set).
  const Value& runtime_vars() const noexcept { return extra_; }

 private:
  void motion_changed(MotionVar::Kind kind);

  Value extra_;  // struct of run-time variables, made on first use
};

template <int Axis>
inline void PositionVar<Axis>::moved() noexcept {
  Instance* owner =
      reinterpret_cast<Instance*>(reinterpret_cast<char*>(this) - detail::position_offset -
                                  Axis * static_cast<std::ptrdiff_t>(sizeof(double)));
  if (owner->position_notice_ == 1) detail::note_moved(*owner);
}

// --- Position notices ----------------------------------------------------------------------
// A watched instance is listed once as moved at the first write of its x or y after it was
// last taken: by code, by name (variable_instance_set, Instance::set) or by the frame's motion.
// Creation places an instance before anything can watch it. A destroyed instance leaves the
// list when it is freed at the end of the frame; a deactivated one stays listed.
void instance_watch_position(Instance& i, bool on);
// Lists a watched instance as moved, as a write of its x or y would, without writing either: for
// a change of something that those who watch its position read together with it (its size).
void instance_note_moved(Instance& i);
// Moves the instances listed since the last call into `out` (appended, in the order of their
// first write) and watches them again.
void instance_take_moved(std::vector<Instance*>& out);

// --- Hooks that the drawing and layer code fill ------------------------------------------

// What an instance needs to know of a sprite.
struct SpriteFacts {
  double frames = 1;
  double speed = 1;                  // the sprite's own playback speed
  bool speed_per_game_frame = true;  // false: speed is in frames per second
  double width = 0, height = 0;
  double xoffset = 0, yoffset = 0;
  // The sprite's bounding box in its own pixels, edges inclusive as the engine gives them.
  double bbox_left = 0, bbox_top = 0, bbox_right = -1, bbox_bottom = -1;
};
// Fills the facts of a sprite; false when the value names no sprite. Without a hook every
// sprite value of 0 or more is a single-frame sprite of size 0 and speed 1.
using SpriteFactsHook = std::function<bool(const Value& sprite, SpriteFacts& out)>;
void instance_set_sprite_hook(SpriteFactsHook hook);
// The facts of a sprite; false for -1 or a sprite the hook does not know.
bool instance_sprite_facts(const Value& sprite, SpriteFacts& out);

// Draws an instance's sprite as the engine's default Draw event does.
using DefaultDrawHook = std::function<void(Instance&)>;
void instance_set_default_draw_hook(DefaultDrawHook hook);

// Resolves a layer (id or name) to its id and depth; false when there is no such layer. Without
// a hook no layer exists.
using LayerHook = std::function<bool(const Value& layer, Value& layer_id, double& depth)>;
void instance_set_layer_hook(LayerHook hook);

// Drawing that belongs to no instance but goes by depth among the instances' Draw events: the
// sprites of layers and the particle systems. Each source lists its items once a frame, when the
// Draw pass starts (a source does its once-a-frame work, such as animation, there), and the Draw
// pass draws everything in one order by depth, larger first; at an equal depth the layers'
// items come first, then the particle systems', then the instances in creation order. The
// items of one source keep the order in which it lists them.
struct DepthDraw {
  double depth;
  void (*draw)(void* ctx);
  void* ctx;
};
enum class DepthSource : uint8_t { layers, particles };
using DepthDrawHook = std::function<void(std::vector<DepthDraw>& out)>;
void instance_set_depth_draw_hook(DepthSource source, DepthDrawHook hook);

// --- Lookup ------------------------------------------------------------------------------

// The instance with this id (deactivated ones included), or nullptr once it is gone.
Instance* instance_get(const Value& id) noexcept;
// The same as a T (nullptr for an instance of another class).
template <class T>
T* instance_get(const Value& id) noexcept;

// The current self and other: the instance whose event runs, the one `with` visits or the one
// a called method is bound to, and the caller. self_value() is the struct when `with` runs on a
// struct or a method bound to a struct runs; undefined outside any event. Outside any event
// and `with`, a called method's other is its self.
//
// Calling a method (method_call, a Value call, a listener, a delayed call) runs its body with
// self = the method's self and other = the caller's self, and restores both when the body
// returns or throws; a method without self runs with the caller's self and other, and its
// function receives the caller's self. A method bound to an instance that is gone runs with
// no self instance (self_instance() is nullptr, self_value() the id).
Instance* self_instance() noexcept;
Instance* other_instance() noexcept;
Value self_value();
// The record whose own code is the innermost that runs (its constructor, or a StructCode of it:
// engine/core/struct.h), when it began after the current self's event, `with` or method; nullptr
// when the current self's code is the innermost.
const Struct* struct_code_self() noexcept;
Value other_value();
// The type and number of the event that runs (-1 outside events).
double event_type() noexcept;
double event_number() noexcept;

// --- Creation and destruction --------------------------------------------------------------

// Creates an instance; its Create event has run when the call returns. The fields of `vars`
// (a struct, or undefined) are set on the instance before Create runs. In Create, `other` is
// the instance whose code made the call.
Value instance_create_depth(double x, double y, double depth, const Value& obj,
                            const Value& vars = Value());
// The same on a layer (an id or a name, through the layer hook): the instance takes the
// layer's depth and remembers the layer in `layer`.
Value instance_create_layer(double x, double y, const Value& layer, const Value& obj,
                            const Value& vars = Value());
// Destroys the target's instances (self by default); Destroy runs unless execute_event is
// false, Clean-Up always.
void instance_destroy(const Value& target = Value(self), bool execute_event = true);

// --- Queries -------------------------------------------------------------------------------

bool instance_exists(const Value& target);
double instance_number(const Value& obj);
// The n-th active instance of the object (0-based, creation order), or noone.
Value instance_find(const Value& obj, double n);
// The active instance of the object whose position is nearest to / furthest from (x, y);
// the first in order on ties; noone when there is none.
Value instance_nearest(double x, double y, const Value& obj);
Value instance_furthest(double x, double y, const Value& obj);

// --- Activation ----------------------------------------------------------------------------

void instance_activate_object(const Value& target);
void instance_deactivate_object(const Value& target);
void instance_activate_all();
// With notme, the calling instance stays active.
void instance_deactivate_all(bool notme = false);

// --- Variables by name -----------------------------------------------------------------------
// The instance may be an id, an object (its first active instance), self/other, or a struct.

bool variable_instance_exists(const Value& inst, std::string_view name);
Value variable_instance_get(const Value& inst, std::string_view name);
void variable_instance_set(const Value& inst, std::string_view name, const Value& v);
Value variable_instance_get_names(const Value& inst);
// The variables of the instance whose id a number is (a deactivated one's too), as
// variable_instance_get_names lists them; no names when no instance has that id, and none for a
// value that is no number or instance id. struct_get_names answers this for a number.
Value instance_id_variable_names(const Value& id);

// --- Events ----------------------------------------------------------------------------------

// Runs an event of the current self, as the engine's event dispatch would.
void event_perform(double type, double number);
// Runs the handler of `obj` for the event on the current self; the self must be an instance
// of that object or of a descendant.
void event_perform_object(const Value& obj, double type, double number);
// Runs user event n (0 to 15) of the current self.
void event_user(double n);

// --- with ------------------------------------------------------------------------------------

namespace detail {
// One `with` in progress: the target resolved and a scope pushed whose self each visit sets
// (other is the caller). The visit goes by index over the target's list as it was when the
// visit began, so instances created meanwhile are not visited; the caller skips destroyed and
// deactivated ones.
class WithVisit {
 public:
  explicit WithVisit(const Value& target);
  ~WithVisit();
  WithVisit(const WithVisit&) = delete;
  WithVisit& operator=(const WithVisit&) = delete;

  // The target is a struct: the body runs once with it as self.
  bool on_struct() const noexcept { return on_struct_; }
  const Value& strukt() const noexcept { return strukt_; }
  size_t size() const noexcept { return n_; }
  Instance* at(size_t k) const noexcept { return list_ ? (*list_)[k] : one_; }
  // The object the target names (its instances and its descendants'), or nullptr.
  const ObjectInfo* object() const noexcept { return object_; }
  void enter(Instance* i) noexcept { *self_slot_ = i; }

 private:
  const std::vector<Instance*>* list_ = nullptr;
  Instance* one_ = nullptr;
  size_t n_ = 0;
  const ObjectInfo* object_ = nullptr;
  Instance** self_slot_ = nullptr;
  Value strukt_;
  bool on_struct_ = false;
  bool pushed_ = false;
};

// Calls a `with` body; false stops the visit.
template <class F, class... A>
bool with_call(F& f, A&&... a) {
  if constexpr (std::is_same_v<std::invoke_result_t<F&, A...>, bool>) {
    return f(std::forward<A>(a)...);
  } else {
    f(std::forward<A>(a)...);
    return true;
  }
}

// T's object, once it is registered.
template <class T>
const ObjectInfo* object_of_class() noexcept {
  static const ObjectInfo* known = nullptr;
  if (!known) known = object_info_of(std::type_index(typeid(T)));
  return known;
}
}  // namespace detail

// The instance as a T, or nullptr. An instance of T's object or of a descendant is a T by
// registration and needs no run-time type test; others are tested.
template <class T>
T* instance_cast(Instance* i) noexcept {
  if (!i) return nullptr;
  const ObjectInfo* t_object = detail::object_of_class<T>();
  if (t_object && i->object().is_a(t_object)) return static_cast<T*>(i);
  return dynamic_cast<T*>(i);
}

template <class T>
T* instance_get(const Value& id) noexcept {
  return instance_cast<T>(instance_get(id));
}

// The engine's `with`: body runs once for each instance the target designates, or once for a
// struct, with self set to it and other to the caller. The body takes an Instance&, a
// const Value& (the self: an instance id or the struct) or nothing. A body that returns bool
// stops the visit when it returns false (the engine's `break`). A body taking Instance& is not
// run for a struct.
template <class F>
void with(const Value& target, F&& body) {
  using Fn = std::remove_reference_t<F>;
  constexpr bool takes_instance = std::is_invocable_v<Fn&, Instance&>;
  constexpr bool takes_value = !takes_instance && std::is_invocable_v<Fn&, const Value&>;
  static_assert(takes_instance || takes_value || std::is_invocable_v<Fn&>,
                "with: the body takes Instance&, Value or nothing");
  detail::WithVisit v(target);
  if (v.on_struct()) {
    if constexpr (takes_value) {
      detail::with_call(body, v.strukt());
    } else if constexpr (!takes_instance) {
      detail::with_call(body);
    }
    return;
  }
  const size_t n = v.size();
  for (size_t k = 0; k < n; ++k) {
    Instance* i = v.at(k);
    if (!i->live()) continue;
    v.enter(i);
    bool go_on;
    if constexpr (takes_instance) {
      go_on = detail::with_call(body, *i);
    } else if constexpr (takes_value) {
      go_on = detail::with_call(body, i->id.value());
    } else {
      go_on = detail::with_call(body);
    }
    if (!go_on) return;
  }
}

// `with` over the instances of the target that are of class T (others are skipped).
template <class T, class F>
void with(const Value& target, F&& body) {
  using Fn = std::remove_reference_t<F>;
  static_assert(std::is_invocable_v<Fn&, T&>, "with<T>: the body takes T&");
  detail::WithVisit v(target);
  if (v.on_struct()) return;
  // T's object: its descendants are T by registration, so a target that is one of them needs
  // no check per instance.
  const ObjectInfo* t_object = detail::object_of_class<T>();
  const bool all_t = t_object && v.object() && v.object()->is_a(t_object);
  const size_t n = v.size();
  for (size_t k = 0; k < n; ++k) {
    Instance* i = v.at(k);
    if (!i->live()) continue;
    T* t;
    if (all_t || (t_object && i->object().is_a(t_object))) {
      t = static_cast<T*>(i);
    } else {
      t = dynamic_cast<T*>(i);
      if (!t) continue;
    }
    v.enter(i);
    if (!detail::with_call(body, *t)) return;
  }
}

// --- Engine side -------------------------------------------------------------------------------
// Used by the frame, the rooms and the asynchronous queue.
//
// Each event that a pass runs over all instances (the steps, alarms, drawing, room start and
// end, game end, the broadcast asynchronous events) has its list of the instances whose object
// handles it, in creation order; a pass walks that list only, with one scope for the whole
// pass, and skips destroyed and deactivated instances.

namespace detail {
// Runs one event of an instance with self = the instance, other = `other` (the instance itself
// when null), and the event's type and number.
void dispatch(Instance& inst, EventCode event, Instance* other = nullptr);
// Runs an event on every live, active instance whose object handles it, in creation order; the
// instances created during the pass are not visited.
void perform_all(EventCode event);
// The frame's built-in updates.
void update_previous_and_animation(double game_speed);
void update_alarms();
void update_motion();
// Takes the frame's draw order, before Draw Begin: the live, active instances that can draw,
// larger depth first, equal depths in creation order. It is sorted again only when an
// instance came, went or changed activation, or a depth changed since the last frame.
void draw_order_refresh();
// The draw order taken by the last draw_order_refresh (empty once destroyed instances have been
// freed, until the next refresh).
const std::vector<Instance*>& draw_order();
// One draw pass (draw_begin to draw_gui_end) over the draw order, visible instances only; the
// Draw pass draws the depth-draw sources' items among the instances.
void draw_pass(Event event);
// Removes the instance without its Destroy event (Clean-Up runs, once): what a room change
// does to non-persistent instances.
void remove_with_clean_up(Instance& inst);
// Every instance, active or not, live or not yet freed, in creation order.
std::vector<Instance*> all_instances();
// Frees destroyed instances; only at a point where no event or loop runs.
void collect();
// Runs fn with inst as self (and the current self as other; inst itself outside any event).
void run_as(Instance* inst, const std::function<void()>& fn);
// Destroys every instance without events and restarts ids.
void instances_reset();
size_t instance_storage_size() noexcept;
}  // namespace detail

// --- Object registration (declared in object.h) -----------------------------------------------

namespace detail {
[[noreturn]] void handler_not_public(const char* type_name);

// Runs T's own handler of the event (not an override further down) when T makes it public.
template <class T>
bool perform_as(Instance& inst, EventCode code) {
  T* t = dynamic_cast<T*>(&inst);
  if (!t) return false;
  [[maybe_unused]] const int arg = code.arg;
  switch (code.event) {
#define ENGINE_PERFORM_(id, type, first, last, handler, args) \
  case Event::id:                                             \
    if constexpr (requires { t->T::handler args; }) {         \
      t->T::handler args;                                     \
    } else {                                                  \
      handler_not_public(typeid(T).name());                   \
    }                                                         \
    break;
    ENGINE_EVENT_TABLE(ENGINE_PERFORM_)
#undef ENGINE_PERFORM_
    default:
      break;
  }
  return true;
}

// The events whose handlers T (or a class between it and Instance) overrides: the member
// pointer of a handler nobody overrides is still one of Instance. A handler that is not public
// counts as overridden.
template <class T>
constexpr uint32_t overridden_events() {
  uint32_t bits = 0;
#define ENGINE_OVERRIDES_(id, type, first, last, handler, args)                 \
  if constexpr (requires { &T::handler; }) {                                    \
    if (!std::is_same_v<decltype(&T::handler), decltype(&Instance::handler)>) { \
      bits |= event_bit(Event::id);                                             \
    }                                                                           \
  } else {                                                                      \
    bits |= event_bit(Event::id);                                               \
  }
  ENGINE_EVENT_TABLE(ENGINE_OVERRIDES_)
#undef ENGINE_OVERRIDES_
  return bits;
}
}  // namespace detail

namespace detail {
// Constructs a T; with `values`, notes the place of every Value constructed inside it.
template <class T>
Instance* make_object(std::vector<const char*>* values) {
  if (!values) return new T();
  constexpr bool over_aligned = alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__;
  void* mem = over_aligned ? ::operator new(sizeof(T), std::align_val_t(alignof(T)))
                           : ::operator new(sizeof(T));
  T* t;
  {
    ValueWatch watch(mem, sizeof(T));
    try {
      t = ::new (mem) T();
    } catch (...) {
      if constexpr (over_aligned) {
        ::operator delete(mem, std::align_val_t(alignof(T)));
      } else {
        ::operator delete(mem);
      }
      throw;
    }
    *values = watch.take();
  }
  return t;
}
}  // namespace detail

template <class T, class Parent>
Value object_register(std::string name, ObjectOptions options) {
  static_assert(std::is_base_of_v<Instance, T>, "an object derives from engine::Instance");
  static_assert(std::is_base_of_v<Parent, T>, "an object derives from its parent object");
  static_assert(std::is_default_constructible_v<T>, "an object needs a default constructor");
  return object_register_impl(std::type_index(typeid(T)), std::type_index(typeid(Parent)),
                              std::move(name), std::move(options), &detail::make_object<T>,
                              &detail::perform_as<T>, detail::overridden_events<T>());
}

}  // namespace engine
