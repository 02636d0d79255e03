#include "engine/core/struct.h"

#include <mutex>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"

namespace engine {

namespace {

// Field names are interned once; the hash of a name is its index in this table.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};

struct NameTable {
  std::mutex mutex;
  std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> ids;
  std::vector<const std::string*> names;
};

NameTable& name_table() {
  static NameTable* t = new NameTable();  // lives as long as the program
  return *t;
}

// Structs with more fields than this keep a hash index beside the ordered slots.
constexpr size_t kIndexThreshold = 12;

}  // namespace

int32_t variable_get_hash(std::string_view name) {
  NameTable& t = name_table();
  std::lock_guard lock(t.mutex);
  auto it = t.ids.find(name);
  if (it != t.ids.end()) return it->second;
  auto [pos, inserted] = t.ids.emplace(std::string(name), static_cast<int32_t>(t.names.size()));
  t.names.push_back(&pos->first);
  return pos->second;
}

const std::string& variable_hash_name(int32_t hash) {
  NameTable& t = name_table();
  std::lock_guard lock(t.mutex);
  static const std::string none;
  if (hash < 0 || static_cast<size_t>(hash) >= t.names.size()) return none;
  return *t.names[static_cast<size_t>(hash)];
}

// ---------------------------------------------------------------------------------------------
// StructType

StructType::StructType(std::string name, const StructType* parent, std::vector<FieldDef> fields,
                       StructFactory factory)
    : d_(new Data{std::move(name), parent, {}, {}, {}, factory, Value(), Value()}) {
  if (parent) {
    for (size_t i = 0; i < parent->field_count(); ++i) d_->fields.push_back(parent->field(i));
  }
  for (auto& f : fields) d_->fields.push_back(f);
  for (size_t i = 0; i < d_->fields.size(); ++i) {
    int32_t h = variable_get_hash(d_->fields[i].name);
    d_->hashes.push_back(h);
    d_->index[h] = static_cast<int>(i);
  }
  auto statics = make_ref<Struct>();
  if (parent) statics->set_statics(parent->statics());
  d_->statics = Value(statics);
  const StructType* self = this;
  d_->function =
      make_ref<Function>(
          d_->name, [self](const Value&, Args) -> Value { return self->statics(); }, this)
          ->value();
}

int StructType::find(int32_t hash) const noexcept {
  auto it = d_->index.find(hash);
  return it == d_->index.end() ? -1 : it->second;
}

bool StructType::is_a(const StructType* other) const noexcept {
  for (const StructType* t = this; t; t = t->parent()) {
    if (t == other) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Struct

Struct::Struct(const StructType& type) : type_(&type), statics_(type.statics()) {}

void Struct::dispose() noexcept {
  std::vector<Slot> gone;
  gone.swap(slots_);
  index_.reset();
  statics_ = Value();
  if (type_) {
    for (size_t i = 0; i < type_->field_count(); ++i) type_->field(i).access(*this) = Value();
  }
}

int Struct::find_slot(int32_t hash) const noexcept {
  if (index_) {
    auto it = index_->find(hash);
    return it == index_->end() ? -1 : static_cast<int>(it->second);
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].hash == hash) return static_cast<int>(i);
  }
  return -1;
}

void Struct::reindex() {
  if (slots_.size() <= kIndexThreshold) {
    index_.reset();
    return;
  }
  if (!index_) index_ = std::make_unique<std::unordered_map<int32_t, uint32_t>>();
  index_->clear();
  for (size_t i = 0; i < slots_.size(); ++i) (*index_)[slots_[i].hash] = static_cast<uint32_t>(i);
}

bool Struct::exists(int32_t hash) const noexcept {
  if (type_) {
    int i = type_->find(hash);
    if (i >= 0) return typed_present(static_cast<size_t>(i));
  }
  return find_slot(hash) >= 0;
}

Value* Struct::find(int32_t hash) noexcept {
  if (type_) {
    int i = type_->find(hash);
    if (i >= 0) {
      if (!typed_present(static_cast<size_t>(i))) return nullptr;
      return &type_->field(static_cast<size_t>(i)).access(*this);
    }
  }
  int s = find_slot(hash);
  return s < 0 ? nullptr : &slots_[static_cast<size_t>(s)].value;
}

Value Struct::get(int32_t hash) const {
  Value* v = const_cast<Struct*>(this)->find(hash);
  return v ? *v : Value();
}

Value Struct::adopt(Value v) {
  // A method bound to this struct, kept in one of its own fields, must not keep it alive.
  if (v.is_method()) {
    MethodObj* m = v.method_obj();
    if (!m->weak_self()) {
      Value self = m->self();
      if (self.is_struct_value() && self.struct_obj() == this) return Value(m->with_weak_self());
    }
  }
  return v;
}

void Struct::set(int32_t hash, Value v) {
  v = adopt(std::move(v));
  if (type_) {
    int i = type_->find(hash);
    if (i >= 0) {
      if (static_cast<size_t>(i) < absent_.size()) absent_[static_cast<size_t>(i)] = false;
      type_->field(static_cast<size_t>(i)).access(*this) = std::move(v);
      return;
    }
  }
  int s = find_slot(hash);
  if (s >= 0) {
    slots_[static_cast<size_t>(s)].value = std::move(v);
    return;
  }
  slots_.push_back(Slot{hash, std::move(v)});
  if (index_) {
    (*index_)[hash] = static_cast<uint32_t>(slots_.size() - 1);
  } else if (slots_.size() > kIndexThreshold) {
    reindex();
  }
}

bool Struct::remove(int32_t hash) {
  if (type_) {
    int i = type_->find(hash);
    if (i >= 0) {
      size_t k = static_cast<size_t>(i);
      if (!typed_present(k)) return false;
      if (absent_.size() <= k) absent_.resize(type_->field_count(), false);
      absent_[k] = true;
      type_->field(k).access(*this) = Value();
      return true;
    }
  }
  int s = find_slot(hash);
  if (s < 0) return false;
  Value gone = std::move(slots_[static_cast<size_t>(s)].value);
  slots_.erase(slots_.begin() + s);
  if (index_) reindex();
  return true;
}

size_t Struct::count() const noexcept {
  size_t n = slots_.size();
  if (type_) {
    for (size_t i = 0; i < type_->field_count(); ++i) n += typed_present(i) ? 1 : 0;
  }
  return n;
}

std::vector<int32_t> Struct::hashes() const {
  std::vector<int32_t> out;
  out.reserve(count());
  if (type_) {
    for (size_t i = 0; i < type_->field_count(); ++i) {
      if (typed_present(i)) out.push_back(type_->field_hash(i));
    }
  }
  for (const auto& s : slots_) out.push_back(s.hash);
  return out;
}

std::vector<std::string> Struct::names() const {
  std::vector<std::string> out;
  for (int32_t h : hashes()) out.push_back(variable_hash_name(h));
  return out;
}

// ---------------------------------------------------------------------------------------------
// Built-ins

namespace {

Struct* as_struct(const Value& s) { return s.is_struct_value() ? s.struct_obj() : nullptr; }

Struct& writable(const Value& s, const char* fn) {
  if (!s.is_struct_value()) runtime_error(std::string(fn) + " :: argument 0 is not a struct");
  return *s.struct_obj();
}

// The weak reference record: its "ref" field is computed from the weak pointer.
class WeakRefObj final : public Struct {
 public:
  explicit WeakRefObj(HeapObject* target) : target_(target) { target_->retain_weak(); }
  ~WeakRefObj() override { target_->release_weak(); }
  bool alive() const noexcept { return target_->alive(); }
  Value target() const {
    if (!target_->try_retain()) return Value();
    // try_retain took a strong count on our behalf; hand it to the value.
    Value v(static_cast<Struct*>(target_));
    target_->release();
    return v;
  }

 private:
  HeapObject* target_;
};

const int32_t kRefHash = variable_get_hash("ref");

Value clone_value(const Value& v, double depth);

Value clone_struct(const Struct& src, double depth) {
  const StructType* type = src.struct_type();
  Ref<Struct> copy;
  if (type && type->factory()) {
    copy = type->factory()();
    for (size_t i = 0; i < type->field_count(); ++i) {
      if (!src.exists(type->field_hash(i))) copy->remove(type->field_hash(i));
    }
  } else if (type && type->field_count() == 0) {
    copy = make_ref<Struct>(*type);
  } else {
    copy = make_ref<Struct>();
  }
  copy->set_statics(src.statics());
  Struct& s = const_cast<Struct&>(src);
  s.for_each([&](int32_t hash, Value& field) { copy->set(hash, clone_value(field, depth - 1)); });
  return Value(copy);
}

Value clone_value(const Value& v, double depth) {
  if (depth < 0) return v;
  if (v.is_array()) {
    std::vector<Value> items;
    items.reserve(v.array_obj()->items.size());
    for (const auto& e : v.array_obj()->items) items.push_back(clone_value(e, depth - 1));
    return array_from(std::move(items));
  }
  if (v.is_struct_value()) {
    if (dynamic_cast<WeakRefObj*>(v.struct_obj())) return v;
    return clone_struct(*v.struct_obj(), depth);
  }
  return v;
}

}  // namespace

Value struct_create() { return Value(make_ref<Struct>()); }

Value struct_create(std::initializer_list<std::pair<std::string_view, Value>> fields) {
  auto s = make_ref<Struct>();
  for (const auto& [name, value] : fields) s->set(name, value);
  return Value(s);
}

std::vector<std::string> struct_get_names_list(const Value& s) {
  if (auto* w = dynamic_cast<WeakRefObj*>(as_struct(s))) {
    (void)w;
    return {"ref"};
  }
  Struct* p = as_struct(s);
  return p ? p->names() : std::vector<std::string>();
}

Value struct_get_names(const Value& s) {
  std::vector<Value> out;
  for (auto& n : struct_get_names_list(s)) out.emplace_back(std::move(n));
  return array_from(std::move(out));
}

double struct_names_count(const Value& s) {
  return static_cast<double>(struct_get_names_list(s).size());
}

bool struct_exists(const Value& s, std::string_view name) {
  Struct* p = as_struct(s);
  if (!p) return false;
  if (auto* w = dynamic_cast<WeakRefObj*>(p)) return name == "ref" && w->alive();
  return p->exists(name);
}

Value struct_get(const Value& s, std::string_view name) {
  return struct_get_from_hash(s, variable_get_hash(name));
}

Value struct_get_from_hash(const Value& s, int32_t hash) {
  Struct* p = as_struct(s);
  if (!p) return Value();
  if (auto* w = dynamic_cast<WeakRefObj*>(p)) return hash == kRefHash ? w->target() : Value();
  return p->get(hash);
}

void struct_set(const Value& s, std::string_view name, Value v) {
  writable(s, "struct_set").set(name, std::move(v));
}

void struct_set_from_hash(const Value& s, int32_t hash, Value v) {
  writable(s, "struct_set_from_hash").set(hash, std::move(v));
}

void struct_remove(const Value& s, std::string_view name) {
  if (Struct* p = as_struct(s)) p->remove(name);
}

void struct_foreach(const Value& s, const Value& f) {
  Struct* p = as_struct(s);
  if (!p) return;
  Value keep = s;
  for (int32_t h : p->hashes()) {
    Value* v = p->find(h);
    if (!v) continue;
    Value field = *v;
    f(Value(variable_hash_name(h)), field);
  }
}

Value static_get(const Value& v) {
  if (v.is_struct_value()) return v.struct_obj()->statics();
  if (v.is_method()) {
    if (const StructType* t = v.method_obj()->function().constructs()) return t->statics();
  }
  return Value();
}

void static_set(const Value& s, const Value& statics) {
  writable(s, "static_set").set_statics(statics);
}

Value instanceof (const Value& s) {
  if (!s.is_struct_value()) {
    if (s.is_method()) return Value("function");
    return Value();
  }
  if (dynamic_cast<WeakRefObj*>(s.struct_obj())) return Value("weakref");
  const StructType* t = s.struct_obj()->struct_type();
  return Value(t ? t->name() : std::string("struct"));
}

bool is_instanceof(const Value& s, const StructType& type) {
  if (!s.is_struct_value()) return false;
  const StructType* t = s.struct_obj()->struct_type();
  return t && t->is_a(&type);
}

bool is_instanceof(const Value& s, const Value& constructor) {
  if (!constructor.is_method()) return false;
  const StructType* t = constructor.method_obj()->function().constructs();
  return t && is_instanceof(s, *t);
}

Value variable_clone(const Value& v, double depth) { return clone_value(v, depth); }

Value weak_ref_create(const Value& s) {
  if (!s.is_struct_value()) runtime_error("weak_ref_create :: argument 0 is not a struct");
  return Value(make_ref<WeakRefObj>(s.struct_obj()));
}

bool weak_ref_alive(const Value& w) {
  auto* p = dynamic_cast<WeakRefObj*>(as_struct(w));
  return p && p->alive();
}

bool weak_ref_any_alive(const Value& arr, double index, double length) {
  auto& items = array_items(arr, "weak_ref_any_alive", 0);
  ArrayWalk w = array_walk(items.size(), index, length);
  for (int64_t k = 0; k < w.count; ++k) {
    if (weak_ref_alive(items[w.index(k)])) return true;
  }
  return false;
}

}  // namespace engine
