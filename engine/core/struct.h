#pragma once
// Structs: named fields in insertion order, constructors with statics, typed records.
//
// A typed record is a C++ class derived from Struct whose fields are Value members. Its
// StructType lists those members by name (ENGINE_FIELD), so that struct_get, struct_get_names,
// JSON, the cycle collector and every generic helper see them as ordinary fields: the typed
// fields come first, the parent constructor's before the child's, then any fields added at run
// time. Every Value member of a record must be in its list (a debug build checks this when the
// record is made: a member left out would be shadowed by a run-time field of the same name and
// hidden from the collector).
//
//   class Point : public engine::Struct {
//    public:
//     engine::Value x = 0, y = 0;
//     static const engine::StructType& type_info() {
//       static const engine::StructType t("Point", nullptr,
//                                         {ENGINE_FIELD(Point, x), ENGINE_FIELD(Point, y)},
//                                         engine::struct_factory<Point>);
//       return t;
//     }
//     Point() : Struct(type_info()) {}
//   };
//
// Records are made with struct_new<Point>() (or make_ref): a record lives on the heap, and is
// alive (held by its creator) while its constructor runs, so a constructor may bind methods to
// Value(this). struct_cast<Point>(v) gives the record behind a value, or nullptr.
//
// Names. A field name is interned once; its hash is its index in the name table, which any
// thread may read without a lock.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/value.h"

namespace engine {

class Struct;

#if defined(SKIRMADA_DEBUG_MODE)
namespace detail {
void check_record_members(Struct& s);
}
#endif

// The engine's name hash: a small integer that stands for a field name, stable for the run.
int32_t variable_get_hash(std::string_view name);
// The name behind a hash.
const std::string& variable_hash_name(int32_t hash);

struct FieldDef {
  const char* name;
  Value& (*access)(Struct& s);
};

#define ENGINE_FIELD(Type, member)                                                                 \
  ::engine::FieldDef {                                                                             \
#member, [](::engine::Struct & s) -> ::engine::Value& { return static_cast<Type&>(s).member; } \
  }

// A small open-addressed table from name hashes to positions.
class FieldIndex {
 public:
  void build(const int32_t* hashes, size_t count);
  void clear() noexcept { slots_.clear(); }
  int find(int32_t hash) const noexcept {
    if (slots_.empty()) return -1;
    for (size_t i = static_cast<size_t>(hash) & mask_;; i = (i + 1) & mask_) {
      const Slot& e = slots_[i];
      if (e.hash == hash) return e.index;
      if (e.hash < 0) return -1;
    }
  }
  // Adds a hash at a position; the table grows as needed.
  void add(int32_t hash, int index);

 private:
  struct Slot {
    int32_t hash;
    int32_t index;
  };
  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t count_ = 0;
};

// A constructor: its name, its parent, its static struct and the typed fields of its records.
using StructFactory = Ref<Struct> (*)();
template <class T>
Ref<Struct> struct_factory() {
  return make_ref<T>();
}

// Constructors live as long as the program: a StructType keeps its data in a block that is never
// freed and has a trivial destructor, so records held by globals can still be torn down at exit,
// whatever the order in which the program's statics are destroyed.
class StructType {
 public:
  // factory makes an empty record of the type (for copies); a type without one copies as a
  // plain struct with the same fields.
  StructType(std::string name, const StructType* parent, std::vector<FieldDef> fields = {},
             StructFactory factory = nullptr);
  StructType(const StructType&) = delete;
  StructType& operator=(const StructType&) = delete;

  const std::string& name() const noexcept { return d_->name; }
  const StructType* parent() const noexcept { return d_->parent; }
  // The static struct shared by every record this constructor makes.
  const Value& statics() const noexcept { return d_->statics; }
  // The constructor as a value (a method with no self): static_get of it gives statics().
  const Value& function() const noexcept { return d_->function; }
  size_t field_count() const noexcept { return d_->fields.size(); }
  const FieldDef& field(size_t i) const noexcept { return d_->fields[i]; }
  int32_t field_hash(size_t i) const noexcept { return d_->hashes[i]; }
  // Index of a typed field, or -1.
  int find(int32_t hash) const noexcept { return d_->index.find(hash); }
  bool is_a(const StructType* other) const noexcept;
  StructFactory factory() const noexcept { return d_->factory; }

 private:
  struct Data {
    std::string name;
    const StructType* parent;
    std::vector<FieldDef> fields;
    std::vector<int32_t> hashes;
    FieldIndex index;
    StructFactory factory;
    Value statics;
    Value function;
  };
  Data* d_;
};
static_assert(std::is_trivially_destructible_v<StructType>);

class Struct : public GcObject {
 public:
  Struct();
  explicit Struct(const StructType& type);

  const StructType* struct_type() const noexcept { return type_; }

  // Field access. get of a missing field is undefined.
  bool exists(int32_t hash) const noexcept;
  bool exists(std::string_view name) const { return exists(variable_get_hash(name)); }
  Value get(int32_t hash) const {
    const Value* v = const_cast<Struct*>(this)->find(hash);
    return v ? *v : Value();
  }
  Value get(std::string_view name) const { return get(variable_get_hash(name)); }
  // A pointer to the stored value, or nullptr.
  Value* find(int32_t hash) noexcept {
    if (type_) {
      const int i = type_->find(hash);
      if (i >= 0) {
        const auto k = static_cast<size_t>(i);
        return typed_present(k) ? &type_->field(k).access(*this) : nullptr;
      }
    }
    const int s = find_slot(hash);
    return s < 0 ? nullptr : &slots_[static_cast<size_t>(s)].value;
  }
  // Sets a field, adding it at the end when it is new. A method bound to this very struct is
  // stored with a weak self, so the struct does not keep itself alive.
  void set(int32_t hash, Value v);
  void set(std::string_view name, Value v) { set(variable_get_hash(name), std::move(v)); }
  // Removes a field; false when there was none.
  bool remove(int32_t hash);
  bool remove(std::string_view name) { return remove(variable_get_hash(name)); }

  size_t count() const noexcept;
  // Field hashes in order: typed fields first, then the others in insertion order.
  std::vector<int32_t> hashes() const;
  std::vector<std::string> names() const;
  // Visits every field in order; the visitor must not add or remove fields.
  template <class F>
  void for_each(F&& f) {
    if (type_) {
      for (size_t i = 0; i < type_->field_count(); ++i) {
        if (typed_present(i)) f(type_->field_hash(i), type_->field(i).access(*this));
      }
    }
    for (auto& s : slots_) f(s.hash, s.value);
  }

  // The static struct (undefined for a struct literal).
  const Value& statics() const noexcept { return statics_; }
  void set_statics(Value s) { statics_ = std::move(s); }

  // The typed fields (the type's list is the traversal), the run-time fields and the statics.
  void gc_traverse(GcVisitor& visit) noexcept override;

 protected:
  // The run-time fields and the statics, for a record that visits its typed fields itself.
  void gc_traverse_dynamic(GcVisitor& visit) noexcept;
  void dispose() noexcept override;
  void heap_constructed() noexcept override;

 private:
  struct Slot {
    int32_t hash;
    Value value;
  };
  bool typed_present(size_t i) const noexcept { return i >= absent_.size() || !absent_[i]; }
  Value adopt(Value v);
  int find_slot(int32_t hash) const noexcept {
    if (index_) return index_->find(hash);
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
  }
  void reindex();

  const StructType* type_ = nullptr;
  std::vector<Slot> slots_;
  std::unique_ptr<FieldIndex> index_;
  std::vector<bool> absent_;
  Value statics_;
};

[[noreturn]] void struct_cast_mismatch(const char* type_name) noexcept;

// The record of type T behind a value: nullptr when the value is no struct or a struct of
// another type (T's own type or a descendant of it counts). For a typed record (a class with a
// type_info()) this compares types, without a dynamic_cast.
template <class T>
T* struct_cast(const Value& v) noexcept {
  static_assert(std::is_base_of_v<Struct, T>);
  if (!v.is_struct_value()) return nullptr;
  Struct* s = v.struct_obj();
  if constexpr (std::is_same_v<T, Struct>) {
    return s;
  } else if constexpr (!requires { T::type_info(); }) {
    return dynamic_cast<T*>(s);  // a class without a type of its own
  } else {
    const StructType* t = s->struct_type();
    T* out = t && t->is_a(&T::type_info()) ? static_cast<T*>(s) : nullptr;
#if defined(SKIRMADA_DEBUG_MODE)
    // A class that inherits its parent's type_info() without a type of its own would be taken
    // for its parent here.
    if (out != dynamic_cast<T*>(s)) struct_cast_mismatch(t ? t->name().c_str() : "struct");
#endif
    return out;
  }
}

// A new struct literal, optionally filled from name/value pairs.
Value struct_create();
Value struct_create(std::initializer_list<std::pair<std::string_view, Value>> fields);
// A typed record made by its constructor.
template <class T, class... A>
Ref<T> struct_new(A&&... a) {
  return make_ref<T>(std::forward<A>(a)...);
}

// The engine's struct built-ins. A value that is no struct has no fields; writing to one raises
// the engine's error.
std::vector<std::string> struct_get_names_list(const Value& s);
Value struct_get_names(const Value& s);  // an array of names
double struct_names_count(const Value& s);
bool struct_exists(const Value& s, std::string_view name);
Value struct_get(const Value& s, std::string_view name);
void struct_set(const Value& s, std::string_view name, Value v);
void struct_remove(const Value& s, std::string_view name);
Value struct_get_from_hash(const Value& s, int32_t hash);
void struct_set_from_hash(const Value& s, int32_t hash, Value v);
// Calls f(name, value) for every field in order.
void struct_foreach(const Value& s, const Value& f);

inline Value variable_struct_get(const Value& s, std::string_view n) { return struct_get(s, n); }
inline void variable_struct_set(const Value& s, std::string_view n, Value v) {
  struct_set(s, n, std::move(v));
}
inline bool variable_struct_exists(const Value& s, std::string_view n) {
  return struct_exists(s, n);
}
inline void variable_struct_remove(const Value& s, std::string_view n) { struct_remove(s, n); }
inline Value variable_struct_get_names(const Value& s) { return struct_get_names(s); }
inline double variable_struct_names_count(const Value& s) { return struct_names_count(s); }

// Statics: of a struct, its static struct; of a constructor (its function value), the static
// struct of its records; of a static struct, the parent constructor's static struct.
Value static_get(const Value& v);
void static_set(const Value& s, const Value& statics);
// The name of the constructor that made a struct ("struct" for a literal), undefined otherwise.
Value instanceof (const Value& s);
// Whether a struct was made by the constructor or one of its descendants.
bool is_instanceof(const Value& s, const StructType& type);
bool is_instanceof(const Value& s, const Value& constructor);

// A deep copy: arrays and structs are copied all the way down; methods are shared; typed
// records copy as the same type, with the same statics.
Value variable_clone(const Value& v, double depth = 128);

// Weak references: a struct with the field "ref" that gives the struct while it lives.
Value weak_ref_create(const Value& s);
bool weak_ref_alive(const Value& w);
// True when any of the weak references in the array is alive.
bool weak_ref_any_alive(const Value& arr, double index = 0, double length = infinity);

}  // namespace engine
