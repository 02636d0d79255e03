#pragma once
// Structs: named fields in insertion order, constructors with statics, typed records.
//
// A typed record is a C++ class derived from Struct whose fields are Value members. Its
// StructType lists those members by name (ENGINE_FIELD), so that struct_get, struct_get_names,
// JSON, the cycle collector and every generic helper see them as ordinary fields: the typed
// fields come first, the parent constructor's before the child's, then any fields added at run
// time. Every Value member of a record must be in its list: a member left out would be shadowed
// by a run-time field of the same name and hidden from the collector, so every build checks the
// first record made of each type and refuses (stops the program, naming the type and the
// member's place) a class whose Value members and list disagree. A debug build checks every
// record, and plain structs as well.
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

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/value.h"

namespace engine {

class Struct;

namespace detail {
// Checks a record that was watched while it was made; whether it was.
bool check_record_members(Struct& s);

// Notes, on this thread, every Value constructed in [begin, begin + size) while it lives: what
// an object's first instance is checked with (its named members against its class).
class ValueWatch {
 public:
  ValueWatch(const void* begin, size_t size);
  ~ValueWatch();
  ValueWatch(const ValueWatch&) = delete;
  ValueWatch& operator=(const ValueWatch&) = delete;
  // The places of the values noted so far, in construction order; the watch ends.
  std::vector<const char*> take();

 private:
  const char* begin_;
  bool open_ = true;
};
}  // namespace detail

namespace detail {

// How the name table keys a name. A name of up to 16 bytes is known by its key alone: its length
// and two words that between them hold every byte, so that comparing keys compares the names. A
// longer name's key holds its hash, and the text must be compared as well.
struct NameKey {
  uint64_t a = 0, b = 0;
  uint64_t len = 0;
  bool operator==(const NameKey&) const = default;
};

inline constexpr size_t kShortName = 16;

inline uint64_t load64(const char* p) noexcept {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline uint64_t load32(const char* p) noexcept {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

[[gnu::always_inline]] inline NameKey key_of(std::string_view s) noexcept {
  const char* p = s.data();
  const size_t n = s.size();
  NameKey k;
  k.len = n;
  if (n > kShortName) {
    k.a = std::hash<std::string_view>()(s);
  } else if (n >= 8) {
    k.a = load64(p);
    k.b = load64(p + n - 8);
  } else if (n >= 4) {
    k.a = load32(p);
    k.b = load32(p + n - 4);
  } else if (n > 0) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    k.a = uint64_t{u[0]} | uint64_t{u[n / 2]} << 8 | uint64_t{u[n - 1]} << 16;
  }
  return k;
}

[[gnu::always_inline]] inline size_t slot_hash(const NameKey& k) noexcept {
  const unsigned __int128 m = static_cast<unsigned __int128>(k.a ^ 0xa0761d6478bd642full) *
                              (k.b ^ k.len ^ 0xe7037ed1a0b428dbull);
  return static_cast<size_t>(static_cast<uint64_t>(m) ^ static_cast<uint64_t>(m >> 64));
}

}  // namespace detail

// The engine's name hash: a small integer that stands for a field name, stable for the run.
int32_t variable_get_hash(std::string_view name);
// The name behind a hash.
const std::string& variable_hash_name(int32_t hash);
// The hash of a name in the table or held now, or -1: a look-up that adds no name.
int32_t variable_find_hash(std::string_view name);
// Holds a name outside the table, for keys made at run time (generated ids) that would otherwise
// stay in it for the rest of the run. While held, the name has one hash, which variable_get_hash
// gives too; when its last hold is released the name goes, and its hash may stand for another
// name held later. A name already in the table gives its own hash and needs no release.
int32_t variable_hash_hold(std::string_view name);
void variable_hash_release(int32_t hash);
// The number of names in the table (held names not counted).
size_t variable_hash_count();

// A typed field: its name and how to reach it in a record. A member field (ENGINE_FIELD) is a
// data member, which the engine then reaches by its place in the record; another field's access
// may compute the value when it is read. A shared field reaches one value outside the record,
// the same for every record of the type: the record does not own it, so neither the collector's
// walk nor the record's disposal touches it.
struct FieldDef {
  const char* name;
  Value& (*access)(Struct& s);
  bool member = false;
  bool shared = false;
};

#define ENGINE_FIELD(Type, member)                                                    \
  ::engine::FieldDef {                                                                \
#member, [](::engine::Struct &                                                    \
                s) -> ::engine::Value& { return static_cast<Type&>(s).member; }, true \
  }

// A small open-addressed table from name hashes to positions. A hash's first slot is its
// product with the golden ratio's word, top bits first: the names of a struct are often interned
// a fixed step apart (one per record of a registry, among the names each record adds), and their
// low bits alone would pile them into a few long runs.
class FieldIndex {
 public:
  void build(const int32_t* hashes, size_t count);
  void clear() noexcept { slots_.clear(); }
  int find(int32_t hash) const noexcept {
    if (slots_.empty()) return -1;
    for (size_t i = home(hash);; i = (i + 1) & mask_) {
      const Slot& e = slots_[i];
      if (e.hash == hash) return e.index;
      if (e.hash < 0) return -1;
    }
  }
  // Adds a hash at a position; the table grows as needed.
  void add(int32_t hash, int index);
  // Takes out the hash found at `position`; the other positions stay as they are.
  void remove(int32_t hash, int position) noexcept;
  // The number of slots, which a walk over the table visits.
  size_t capacity() const noexcept { return slots_.size(); }

 private:
  struct Slot {
    int32_t hash;
    int32_t index;
  };
  size_t home(int32_t hash) const noexcept {
    return static_cast<size_t>((static_cast<uint32_t>(hash) * 0x9E3779B9u) >> shift_);
  }
  // A capacity of 2^k slots: mask_ is 2^k - 1 and shift_ 32 - k.
  void set_capacity(size_t capacity);
  std::vector<Slot> slots_;
  size_t mask_ = 0;
  unsigned shift_ = 32;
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
  // The value of typed field i in a record of this type.
  Value& member(Struct& s, size_t i) const noexcept {
    const Place& p = d_->places[i];
    const int32_t offset = p.offset.load(std::memory_order_relaxed);
    if (offset >= 0) return *reinterpret_cast<Value*>(reinterpret_cast<char*>(&s) + offset);
    return p.access(s);
  }
  // Learns the places of the member fields from a complete record (once per type).
  void learn_places(Struct& s) const noexcept;
  // Calls f(value) for every field a record of this type owns, in order: with `visited`, each
  // member once (the collector's walk), else every owned field. False, having called nothing,
  // while the places are not learnt yet.
  template <class F>
  bool for_each_owned(Struct& s, bool visited, F&& f) const noexcept {
    if (!d_->owned_ready.load(std::memory_order_acquire)) return false;
    char* base = reinterpret_cast<char*>(&s);
    for (const Owned& o : visited ? d_->visited : d_->owned) {
      f(o.offset >= 0 ? *reinterpret_cast<Value*>(base + o.offset) : o.access(s));
    }
    return true;
  }
  // Whether a record of this type has had its members checked against the list.
  bool members_checked() const noexcept {
    return d_->members_checked.load(std::memory_order_acquire);
  }
  void set_members_checked() const noexcept {
    d_->members_checked.store(true, std::memory_order_release);
  }
  // Whether typed field i is a member already listed as an earlier field: a walk over the values
  // a record holds (the collector's) must see each member once.
  bool alias(size_t i) const noexcept { return d_->places[i].alias; }
  // A typed field by its name's hash: its position, or nullptr.
  struct Slot {
    int32_t hash;
    int32_t index;
  };
  const Slot* slot(int32_t hash) const noexcept {
    for (size_t i = static_cast<size_t>(hash) & mask_;; i = (i + 1) & mask_) {
      const Slot& e = slots_[i];
      if (e.hash == hash) return &e;
      if (e.hash < 0) return nullptr;
    }
  }
  // Index of a typed field, or -1.
  int find(int32_t hash) const noexcept {
    const Slot* e = slot(hash);
    return e ? e->index : -1;
  }
  // Index of a typed field by its name, found without the name table; -1 when the type has no
  // field of that name.
  [[gnu::always_inline]] int find_named(std::string_view name) const noexcept {
    const detail::NameKey key = detail::key_of(name);
    const Data::Named* named = d_->named.data();
    const size_t mask = d_->named.size() - 1;
    for (size_t k = detail::slot_hash(key) & mask;; k = (k + 1) & mask) {
      const Data::Named& e = named[k];
      if (e.index < 0) return -1;
      if (e.a == key.a && e.b == key.b && e.len == key.len &&
          (key.len <= detail::kShortName ||
           name == d_->fields[static_cast<size_t>(e.index)].name)) {
        return static_cast<int>(e.index);
      }
    }
  }
  bool is_a(const StructType* other) const noexcept;
  StructFactory factory() const noexcept { return d_->factory; }

 private:
  // How a typed field is reached: its offset in the record once learnt (-1 before, and for a
  // field that is no member), else its access.
  struct Place {
    Value& (*access)(Struct& s);
    std::atomic<int32_t> offset{-1};
    bool alias = false;  // the same member as an earlier field (listed twice)
  };
  // A field a record owns (no shared one), as a walk over them reaches it: its offset, or -1 and
  // its access for a field that is no member.
  struct Owned {
    int32_t offset;
    Value& (*access)(Struct& s);
  };
  struct Data {
    std::string name;
    const StructType* parent = nullptr;
    std::vector<FieldDef> fields;
    std::vector<int32_t> hashes;
    std::vector<Slot> slots;  // open-addressed by hash, at least one empty
    // The fields' names, keyed as the name table keys them, open-addressed by those keys
    // (index -1 for an empty slot), for find_named.
    struct Named {
      uint64_t a, b, len;
      int64_t index;
    };
    std::vector<Named> named;
    std::unique_ptr<Place[]> places;
    std::once_flag places_learnt;
    // Once the places are learnt: the owned fields in order, and those of them the collector
    // visits (each member once).
    std::vector<Owned> owned, visited;
    std::atomic<bool> owned_ready{false};
    std::atomic<bool> members_checked{false};  // a record of the type has been checked
    StructFactory factory = nullptr;
    Value statics;
    Value function;
  };
  Data* d_;
  // The lookup table, beside the pointer to the data so that a lookup loads one line less.
  const Slot* slots_;
  size_t mask_;
};
static_assert(std::is_trivially_destructible_v<StructType>);

// The code of a record. While a record's constructor runs (a record made on the heap) and while
// a StructCode of it lives, the record's own code runs on this thread: what names the code that
// calls (the program's developer output) names the record, unless an event, `with` or method
// entered since is running (engine/world tells which: struct_code_self). A StructCode marks the
// record's code where it runs as a plain C++ call (a member function called directly), and keeps
// the record alive while it lives. Scopes and constructors nest; the innermost one counts.
class StructCode {
 public:
  explicit StructCode(const Struct& record) noexcept;
  ~StructCode();
  StructCode(const StructCode&) = delete;
  StructCode& operator=(const StructCode&) = delete;

 private:
  Struct* record_;
};

namespace detail {
// How many records' code runs on this thread: constructors and StructCode scopes, nested.
uint32_t struct_code_depth() noexcept;
// The record of the i-th of them, the outermost first (i below struct_code_depth()); nullptr past
// the deepest nesting that is kept.
const Struct* struct_code_at(uint32_t i) noexcept;
}  // namespace detail

class Struct : public GcObject {
 public:
  Struct();
  explicit Struct(const StructType& type);
  ~Struct() override;

  const StructType* struct_type() const noexcept { return type_; }

  // Field access. get of a missing field is undefined.
  bool exists(int32_t hash) const noexcept;
  bool exists(std::string_view name) const;
  Value get(int32_t hash) const {
    const Value* v = peek(hash);
    return v ? *v : Value();
  }
  Value get(std::string_view name) const {
    const Value* v = peek(name);
    return v ? *v : Value();
  }
  // A pointer to the stored value, or nullptr. The pointer lets the caller change the field, so
  // it ends a watch (see watch()); a reader that changes nothing uses peek.
  Value* find(std::string_view name) noexcept {
    changing();
    return const_cast<Value*>(peek(name));
  }
  Value* find(int32_t hash) noexcept {
    changing();
    return const_cast<Value*>(peek(hash));
  }
  // The stored value for reading, or nullptr.
  const Value* peek(std::string_view name) const noexcept {
    if (type_) {
      const int i = type_->find_named(name);
      if (i >= 0) {
        const auto k = static_cast<size_t>(i);
        return typed_present(k) ? &type_->member(const_cast<Struct&>(*this), k) : nullptr;
      }
    }
    return find_dynamic(name);
  }
  const Value* peek(int32_t hash) const noexcept {
    if (type_) {
      if (const StructType::Slot* e = type_->slot(hash)) {
        const auto i = static_cast<size_t>(e->index);
        return typed_present(i) ? &type_->member(const_cast<Struct&>(*this), i) : nullptr;
      }
    }
    const int s = find_slot(hash);
    return s < 0 ? nullptr : &slots_[static_cast<size_t>(s)].value;
  }
  // Run-time fields by their place among the run-time fields (insertion order): the place of a
  // field, or -1; and the field at a place when it has that name's hash, else nullptr. A caller
  // that remembers where a field was checks that place first, with no index to search.
  int dynamic_place(int32_t hash) const noexcept { return find_slot(hash); }
  Value* dynamic_at(size_t place, int32_t hash) noexcept {
    changing();
    return const_cast<Value*>(std::as_const(*this).dynamic_at(place, hash));
  }
  const Value* dynamic_at(size_t place, int32_t hash) const noexcept {
    return hash >= 0 && place < slots_.size() && slots_[place].hash == hash ? &slots_[place].value
                                                                            : nullptr;
  }
  // Sets a field, adding it at the end when it is new. A method bound to this very struct is
  // stored with a weak self, so the struct does not keep itself alive.
  void set(int32_t hash, Value v);
  void set(std::string_view name, Value v);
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
    changing();
    if (type_) {
      for (size_t i = 0; i < type_->field_count(); ++i) {
        if (typed_present(i)) f(type_->field_hash(i), type_->member(*this, i));
      }
    }
    for (auto& s : slots_) {
      if (s.hash >= 0) f(s.hash, s.value);
    }
  }
  // Visits every field in order, for reading.
  template <class F>
  void for_each(F&& f) const {
    if (type_) {
      for (size_t i = 0; i < type_->field_count(); ++i) {
        if (typed_present(i)) {
          f(type_->field_hash(i), std::as_const(type_->member(const_cast<Struct&>(*this), i)));
        }
      }
    }
    for (const auto& s : slots_) {
      if (s.hash >= 0) f(s.hash, s.value);
    }
  }

  // Watching. A plain struct (no record type: every field of it is reached through the struct)
  // may be watched: its next change (a field set or removed, a field handed out for writing by
  // find, dynamic_at or the writing for_each, its disposal) ends the watch and counts one more in
  // watched_changes(). A reader that keeps what it read of watched structs, with the count it saw
  // then, knows that they still hold it while the count stays the same, without reading them.
  // False, watching nothing, for a record.
  bool watch() noexcept {
    if (type_) return false;
    if (watch_stamp_ == 0) watch_stamp_ = next_watch_stamp_.fetch_add(1) + 1;
    return true;
  }
  static uint64_t watched_changes() noexcept {
    return watched_changes_.load(std::memory_order_relaxed);
  }
  // The watch's own number, the same from the watch's start to its end and never given to
  // another (0 while the struct is not watched). A reader that holds the struct, and whose count
  // of watched changes has moved for other structs' changes, knows that this one holds what it
  // read while its number is the one it saw.
  uint64_t watch_stamp() const noexcept { return watch_stamp_; }

  // The static struct (undefined for a struct literal).
  const Value& statics() const noexcept { return statics_; }
  void set_statics(Value s) { statics_ = std::move(s); }

  // The typed fields (the type's list is the traversal), the run-time fields and the statics.
  void gc_traverse(GcVisitor& visit) noexcept override;

  // While on, reaching a typed field by its access gives its storage as it stands: a record
  // whose fields make their values when first read (a UI frame's shown fields) makes none of
  // them. The check of a new record's members reaches every field this way.
  virtual void set_fields_raw(bool /*on*/) noexcept {}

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
  // Which typed fields were removed: the first kInlineAbsent in a word of the struct itself, so
  // that a read of a record's field needs no other block of memory; the rest, rare, in a list.
  static constexpr size_t kInlineAbsent = 64;
  bool typed_present(size_t i) const noexcept {
    if (i < kInlineAbsent) return ((absent_ >> i) & 1u) == 0;
    const size_t k = i - kInlineAbsent;
    return !absent_more_ || k >= absent_more_->size() || !(*absent_more_)[k];
  }
  void set_absent(size_t i, bool absent);
  const Value* find_dynamic(std::string_view name) const noexcept;
  // Called before every change: ends a watch.
  void changing() noexcept {
    if (watch_stamp_ != 0) [[unlikely]]
      end_watch();
  }
  void end_watch() noexcept;
  void adopt(Value& v);
  void set_typed(size_t i, Value v);
  int find_slot(int32_t hash) const noexcept {
    if (index_) return index_->find(hash);
    if (hash < 0) return -1;
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
  }
  void reindex();
  // Closes the holes that removals left among the run-time fields, keeping their order.
  void close_holes();

  const StructType* type_ = nullptr;
  uint64_t watch_stamp_ = 0;
  // The run-time fields in insertion order. A field taken out of an indexed struct (a registry)
  // before its end leaves a hole (hash -1) rather than moving every later field and renumbering
  // the index; the holes are closed once they are half the list. Every walk passes over them.
  std::vector<Slot> slots_;
  std::unique_ptr<FieldIndex> index_;
  uint32_t holes_ = 0;
  // Whether the constructor's code is still counted as running (from the base constructor of a
  // record made on the heap to the end of the most derived one, or to its failure).
  bool constructing_ = false;
  uint64_t absent_ = 0;
  std::unique_ptr<std::vector<bool>> absent_more_;
  Value statics_;
  static inline std::atomic<uint64_t> watched_changes_{0};
  static inline std::atomic<uint64_t> next_watch_stamp_{0};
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
// the engine's error, and so does listing the names of undefined with struct_get_names
// ("struct_get_names :: argument 0 is not a struct"). struct_get_names takes a number as an
// instance id: the variables of that instance, or no names when there is none.
// struct_get_names_list, the walk's own list, answers no names for undefined or a number.
std::vector<std::string> struct_get_names_list(const Value& s);
// struct_get_names's refusal of undefined, for the helpers that list names their own way.
void struct_names_require_listable(const Value& s);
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
