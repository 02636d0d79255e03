#pragma once
// Objects: the registry of object types.
//
// An object is a C++ class derived from engine::Instance. It is registered once, with its name
// and its parent object, and from then on it is an engine value: Value::ref(RefType::Object, i),
// where i counts registrations from 0. Object inheritance is class inheritance: the parent
// named at registration must be a base class of the object's class, and a query over an object
// covers the instances of every object that descends from it.
//
//   class o_button : public engine::Instance {
//    public:
//     engine::Value label = "";
//     void on_create() override { ... }
//   };
//   class o_confirm_button : public o_button {
//    public:
//     void on_create() override {
//       o_button::on_create();  // event_inherited()
//       ...
//     }
//   };
//   const engine::Value o_button_obj = engine::object_register<o_button>(
//       "o_button", {.depth = -10, .vars = {ENGINE_VAR(o_button, label)}});
//   engine::object_register<o_confirm_button, o_button>("o_confirm_button");
//
// Registering the same class again returns the object it already has (its first options
// stay). Registration happens at start-up, on the main thread, before the first room is
// entered: indices follow the order of registration, so the game registers every object from
// one table run at start-up (never on first use), and a registration once a room has been
// entered is refused with the engine's error.
//
// Named members (ENGINE_VAR) are what variable_instance_get and friends reach by name, beside
// the built-in variables and the variables that content adds at run time. A member may be a
// Value, a double, a float, a bool, any integer type or a std::string.
//
// Every Value member of an object's class must be in its list (its own or an ancestor's): one
// left out would be shadowed without a word by a run-time variable of the same name (a member
// `hp` holding 10 reading 3 by name). Every build watches the values constructed while the
// first instance of each object is made and refuses (stops the program, naming the object and
// the member's place) a Value member that no entry of the list reaches. A Value that is the
// class's own C++ state and never read by name is declared so in .internal
// (ENGINE_INTERNAL(o_button, cache)); members of other kinds (numbers, bools, strings) are
// plain C++ state unless listed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/value.h"
#include "engine/world/event.h"

namespace engine {

class Instance;

// One variable reachable by name: how to read it and, unless it is read-only, how to write it.
struct VarDef {
  const char* name;
  Value (*get)(Instance&);
  void (*set)(Instance&, const Value&);  // nullptr: read-only
  // The member it reaches in an instance (ENGINE_VAR); nullptr for a variable computed when
  // read.
  const void* (*member)(const Instance&) = nullptr;
};

// A Value member reached by no name: the class's own C++ state (ENGINE_INTERNAL).
using MemberOf = const void* (*)(const Instance&);

// Conversions between a named member and a value.
inline Value var_get(const Value& v) { return v; }
inline Value var_get(double d) { return Value(d); }
inline Value var_get(float d) { return Value(static_cast<double>(d)); }
inline Value var_get(bool b) { return Value(b); }
inline Value var_get(const std::string& s) { return Value(s); }
template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
Value var_get(I i) {
  return Value(static_cast<double>(i));
}
inline void var_set(Value& m, const Value& v) { m = v; }
inline void var_set(double& m, const Value& v) { m = real(v); }
inline void var_set(float& m, const Value& v) { m = static_cast<float>(real(v)); }
inline void var_set(bool& m, const Value& v) { m = static_cast<bool>(v); }
inline void var_set(std::string& m, const Value& v) { m = string(v); }
template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
void var_set(I& m, const Value& v) {
  m = static_cast<I>(real(v));
}

#define ENGINE_VAR(Type, member) ENGINE_VAR_AS(Type, member, #member)

// A variable known to game code by a name the member cannot carry (one that C++ reserves).
#define ENGINE_VAR_AS(Type, member, name)                                                 \
  ::engine::VarDef {                                                                      \
    name,                                                                                 \
        [](::engine::Instance& i) -> ::engine::Value {                                      \
          return ::engine::var_get(static_cast<Type&>(i).member);                           \
        },                                                                                  \
        [](::engine::Instance& i, const ::engine::Value& v) {                               \
          ::engine::var_set(static_cast<Type&>(i).member, v);                               \
        },                                                                                  \
        [](const ::engine::Instance& i) -> const void* {                                    \
          return &static_cast<const Type&>(i).member;                                       \
        } \
  }

#define ENGINE_INTERNAL(Type, member) \
  [](const ::engine::Instance& i) -> const void* { return &static_cast<const Type&>(i).member; }

// What the engine's data file would say about an object, besides its events.
struct ObjectOptions {
  Value sprite_index = Value(-1);  // the sprite new instances start with
  Value mask_index = Value(-1);
  double depth = 0;  // the depth of instances that rooms place (instance_create_depth names one)
  bool visible = true;
  bool persistent = false;
  std::vector<VarDef> vars = {};  // the members reachable by name, besides the parent's
  // Value members that are C++ state only, reached by no name (ENGINE_INTERNAL).
  std::vector<MemberOf> internal = {};
};

// One registered object.
class ObjectInfo {
 public:
  // Constructs an instance of the object's class; with `values`, also notes there the place of
  // every Value constructed inside it.
  using Factory = Instance* (*)(std::vector<const char*>* values);
  // Runs this object's own handler of an event on an instance of this object (or of a
  // descendant); false when the instance's class is not this object's class.
  using Performer = bool (*)(Instance&, EventCode event);

  int index() const noexcept { return index_; }
  const std::string& name() const noexcept { return name_; }
  const ObjectInfo* parent() const noexcept { return parent_; }
  const ObjectOptions& options() const noexcept { return options_; }
  Value ref() const noexcept { return Value::ref(RefType::Object, index_); }
  // This object or one of its ancestors is `other`.
  bool is_a(const ObjectInfo* other) const noexcept {
    for (const ObjectInfo* o = this; o; o = o->parent_) {
      if (o == other) return true;
    }
    return false;
  }
  // The named member with this hash (the object's own, then its ancestors'), or nullptr.
  const VarDef* find_var(int32_t hash) const noexcept;
  // The named members in order: the root ancestor's first.
  const std::vector<VarDef>& vars() const noexcept { return vars_; }
  // Constructs an instance (no event runs); the first is checked against the variable list.
  Instance* make() const { return members_checked_ ? factory_(nullptr) : make_checked(); }
  // The places (bytes from the start of the object) of the Value members of a fresh instance
  // that neither the variable list nor the internal list reach; constructs and frees one.
  std::vector<std::ptrdiff_t> unlisted_members() const;
  bool perform(Instance& inst, EventCode event) const { return performer_(inst, event); }
  // Whether the object's class overrides the handler of the event; an object that does not is
  // left out of that event's pass, as the engine skips objects without the event.
  bool handles(Event e) const noexcept { return (handled_ & event_bit(e)) != 0; }
  // The set of handled events (event_bit).
  uint32_t handled() const noexcept { return handled_; }

 private:
  friend Value object_register_impl(std::type_index, std::type_index, std::string, ObjectOptions,
                                    ObjectInfo::Factory, ObjectInfo::Performer, uint32_t);
  Instance* make_checked() const;
  std::vector<std::ptrdiff_t> unlisted(const Instance& inst,
                                       const std::vector<const char*>& values) const;

  int index_ = 0;
  std::string name_;
  const ObjectInfo* parent_ = nullptr;
  ObjectOptions options_;
  std::vector<VarDef> vars_;
  std::unordered_map<int32_t, size_t> var_index_;
  Factory factory_ = nullptr;
  Performer performer_ = nullptr;
  uint32_t handled_ = ~0u;
  std::vector<MemberOf> internal_;  // the ancestors' and the object's own
  mutable bool members_checked_ = false;
};

// The object a value names (an object reference, or an object index as a number), or nullptr.
const ObjectInfo* object_info(const Value& obj) noexcept;
const ObjectInfo* object_info_at(int64_t index) noexcept;
// The object registered for a C++ class, or nullptr.
const ObjectInfo* object_info_of(std::type_index type) noexcept;
double object_count() noexcept;

// Registration: the class must derive from Parent, and Parent must be registered first (or be
// Instance, for an object without parent). Objects are registered at start-up, before the first
// room: a registration once a room has been entered raises the engine's error (registering a
// class that is already registered is still answered with its object).
Value object_register_impl(std::type_index type, std::type_index parent, std::string name,
                           ObjectOptions options, ObjectInfo::Factory factory,
                           ObjectInfo::Performer performer, uint32_t handled = ~0u);

template <class T, class Parent = Instance>
Value object_register(std::string name, ObjectOptions options = {});

[[noreturn]] void throw_unregistered(const char* type_name);

namespace detail {
// Registration of objects and rooms is open from program start until the first room is entered,
// and again after engine_reset.
bool registration_open() noexcept;
void registration_set_open(bool open) noexcept;
// Raises the engine's error for a registration (of what, by fn) made while registration is
// closed.
void registration_check(const char* fn, const std::string& name);
}  // namespace detail

// The object of a registered class; raises the engine's error for a class never registered.
template <class T>
Value object_of() {
  const ObjectInfo* o = object_info_of(std::type_index(typeid(T)));
  if (!o) throw_unregistered(typeid(T).name());
  return o->ref();
}
// The object with this name, or -1.
Value object_get_index(std::string_view name);
// The object's name; "<undefined>" for a value that names no object.
std::string object_get_name(const Value& obj);
// The parent object; -100 for an object without parent, -1 for a value that names no object.
Value object_get_parent(const Value& obj);
// Whether `parent` is an ancestor (parent, grandparent, ...) of `obj`; an object is not its own
// ancestor.
bool object_is_ancestor(const Value& obj, const Value& parent);
bool object_exists(const Value& obj);
// The options an object was registered with.
Value object_get_sprite(const Value& obj);
double object_get_depth(const Value& obj);
bool object_get_persistent(const Value& obj);
bool object_get_visible(const Value& obj);

}  // namespace engine
