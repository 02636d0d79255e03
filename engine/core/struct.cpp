#include "engine/core/struct.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <new>
#include <unordered_map>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/guard.h"
#include "engine/core/method.h"
#include "engine/world/instance.h"

namespace engine {

namespace {

// Field names are interned once; the hash of a name is its index in this table. Lookups take no
// lock: names are never moved or removed, and the open-addressed index is replaced whole (the
// old one kept) when it grows, so a reader always probes a complete table. Writers serialise on
// a mutex.
//
// A name of up to 16 bytes is known by its key alone: its length and two words that between them
// hold every byte, so a lookup compares three words and never the text. A longer name's key
// holds its hash, and its text is compared as well.
class NameTable {
 public:
  [[gnu::always_inline]] int32_t intern(std::string_view name) {
    const detail::NameKey key = detail::key_of(name);
    const size_t h = detail::slot_hash(key);
    const int32_t id = lookup(index_.load(std::memory_order_acquire), name, key, h);
    return id >= 0 ? id : add(name, key, h);
  }

  const std::string* name(int32_t id) const noexcept {
    if (id >= kHeldBase) {
      std::lock_guard lock(mutex_);
      const auto slot = static_cast<size_t>(id - kHeldBase);
      return slot < held_.size() && held_[slot].holds > 0 ? &held_[slot].name : nullptr;
    }
    if (id < 0 || id >= count_.load(std::memory_order_acquire)) return nullptr;
    return &entry(id).name;
  }

  int32_t find(std::string_view name) const {
    const detail::NameKey key = detail::key_of(name);
    const int32_t id =
        lookup(index_.load(std::memory_order_acquire), name, key, detail::slot_hash(key));
    if (id >= 0 || held_live_.load(std::memory_order_acquire) == 0) return id;
    std::lock_guard lock(mutex_);
    const auto it = held_index_.find(name);
    return it == held_index_.end() ? -1 : it->second;
  }

  int32_t hold(std::string_view name) {
    const detail::NameKey key = detail::key_of(name);
    const size_t h = detail::slot_hash(key);
    int32_t id = lookup(index_.load(std::memory_order_acquire), name, key, h);
    if (id >= 0) return id;
    std::lock_guard lock(mutex_);
    id = lookup(index_.load(std::memory_order_relaxed), name, key, h);
    if (id >= 0) return id;
    if (const auto it = held_index_.find(name); it != held_index_.end()) {
      ++held_[static_cast<size_t>(it->second - kHeldBase)].holds;
      return it->second;
    }
    size_t slot;
    if (held_free_.size() > kHeldReuseAfter) {
      slot = held_free_.front();
      held_free_.pop_front();
    } else {
      slot = held_.size();
      held_.emplace_back();
    }
    held_[slot].name = std::string(name);
    held_[slot].holds = 1;
    id = kHeldBase + static_cast<int32_t>(slot);
    held_index_.emplace(held_[slot].name, id);
    held_live_.fetch_add(1, std::memory_order_release);
    return id;
  }

  void release(int32_t id) {
    if (id < kHeldBase) return;
    std::lock_guard lock(mutex_);
    const auto slot = static_cast<size_t>(id - kHeldBase);
    if (slot >= held_.size() || held_[slot].holds == 0 || --held_[slot].holds > 0) return;
    held_index_.erase(held_[slot].name);
    held_[slot].name = std::string();
    held_free_.push_back(slot);
    held_live_.fetch_sub(1, std::memory_order_release);
  }

  size_t count() const noexcept { return static_cast<size_t>(count_.load()); }

 private:
  // A name not seen before: under the lock, look again and add it, unless it is held.
  [[gnu::noinline]] int32_t add(std::string_view name, const detail::NameKey& key, size_t h) {
    std::lock_guard lock(mutex_);
    Index* ix = index_.load(std::memory_order_relaxed);
    int32_t id = lookup(ix, name, key, h);
    if (id >= 0) return id;
    if (held_live_.load(std::memory_order_relaxed) > 0) {
      if (const auto it = held_index_.find(name); it != held_index_.end()) return it->second;
    }
    id = count_.load(std::memory_order_relaxed);
    const auto chunk = static_cast<size_t>(id) >> kChunkBits;
    if (chunk >= kMaxChunks) {
      std::fprintf(stderr, "engine: too many field names\n");
      std::abort();
    }
    if (!chunks_[chunk].load(std::memory_order_relaxed)) {
      chunks_[chunk].store(new Entry[kChunkSize], std::memory_order_release);
    }
    Entry& e = chunks_[chunk].load(std::memory_order_relaxed)[static_cast<size_t>(id) & kChunkMask];
    e.name = std::string(name);
    e.key = key;
    count_.store(id + 1, std::memory_order_release);
    if (static_cast<size_t>(id + 1) * 2 > ix->mask + 1) {
      grow(ix);
    } else {
      place(ix, id);
    }
    return id;
  }

  struct Entry {
    std::string name;
    detail::NameKey key;
  };
  // A slot's key is written before its id is published, and never changes after.
  struct Slot {
    std::atomic<int32_t> id{-1};
    detail::NameKey key;
  };
  struct Index {
    size_t mask;
    std::unique_ptr<Slot[]> slots;
    std::unique_ptr<Index> older;  // kept for readers that may still probe it
  };
  static constexpr int kChunkBits = 10;
  static constexpr size_t kChunkSize = size_t{1} << kChunkBits;
  static constexpr size_t kChunkMask = kChunkSize - 1;
  static constexpr size_t kMaxChunks = 4096;

  const Entry& entry(int32_t id) const noexcept {
    const auto i = static_cast<size_t>(id);
    return chunks_[i >> kChunkBits].load(std::memory_order_acquire)[i & kChunkMask];
  }

  int32_t lookup(const Index* ix, std::string_view name, const detail::NameKey& key,
                 size_t h) const noexcept {
    for (size_t i = h & ix->mask;; i = (i + 1) & ix->mask) {
      const Slot& slot = ix->slots[i];
      const int32_t id = slot.id.load(std::memory_order_acquire);
      if (id < 0) return -1;
      if (slot.key == key && (key.len <= detail::kShortName || entry(id).name == name)) return id;
    }
  }

  void place(Index* ix, int32_t id) noexcept {
    const detail::NameKey& key = entry(id).key;
    size_t i = detail::slot_hash(key) & ix->mask;
    while (ix->slots[i].id.load(std::memory_order_relaxed) >= 0) i = (i + 1) & ix->mask;
    ix->slots[i].key = key;
    ix->slots[i].id.store(id, std::memory_order_release);
  }

  static Index* make_index(size_t capacity) {
    return new Index{capacity - 1, std::make_unique<Slot[]>(capacity), {}};
  }

  void grow(Index* old) {
    Index* ix = make_index((old->mask + 1) * 2);
    const int32_t n = count_.load(std::memory_order_relaxed);
    for (int32_t id = 0; id < n; ++id) place(ix, id);
    ix->older.reset(old);
    index_.store(ix, std::memory_order_release);
  }

  // Held names: their hashes begin above every interned name's.
  static constexpr int32_t kHeldBase = int32_t{1} << 30;
  struct Held {
    std::string name;
    int32_t holds = 0;
  };
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept {
      return std::hash<std::string_view>()(s);
    }
  };
  std::deque<Held> held_;  // by hash - kHeldBase; a deque keeps each name in its place
  // Released hashes, the oldest first. One is given out again only once more than
  // kHeldReuseAfter wait, so that a hash kept a while past its release (in a struct that named a
  // field by it) is unlikely to stand for another name yet; the names held stay bounded all the
  // same.
  static constexpr size_t kHeldReuseAfter = 1024;
  std::deque<size_t> held_free_;
  std::unordered_map<std::string, int32_t, TextHash, std::equal_to<>> held_index_;
  std::atomic<int32_t> held_live_{0};

  mutable std::mutex mutex_;
  std::atomic<Index*> index_{make_index(1024)};
  std::atomic<int32_t> count_{0};
  std::atomic<Entry*> chunks_[kMaxChunks] = {};
};

[[gnu::always_inline]] inline NameTable& name_table() {
  static NameTable* t = new NameTable();  // lives as long as the program
  return *t;
}

// Structs with more fields than this keep a hash index beside the ordered slots.
constexpr size_t kIndexThreshold = 12;

}  // namespace

int32_t variable_get_hash(std::string_view name) { return name_table().intern(name); }

int32_t variable_find_hash(std::string_view name) { return name_table().find(name); }

int32_t variable_hash_hold(std::string_view name) { return name_table().hold(name); }

void variable_hash_release(int32_t hash) { name_table().release(hash); }

size_t variable_hash_count() { return name_table().count(); }

const std::string& variable_hash_name(int32_t hash) {
  static const std::string none;
  const std::string* n = name_table().name(hash);
  return n ? *n : none;
}

// ---------------------------------------------------------------------------------------------
// FieldIndex

void FieldIndex::build(const int32_t* hashes, size_t count) {
  slots_.clear();
  count_ = 0;
  if (count == 0) return;
  size_t capacity = 8;
  while (capacity < count * 2) capacity *= 2;
  set_capacity(capacity);
  for (size_t i = 0; i < count; ++i) add(hashes[i], static_cast<int>(i));
}

void FieldIndex::set_capacity(size_t capacity) {
  slots_.assign(capacity, Slot{-1, -1});
  mask_ = capacity - 1;
  unsigned bits = 0;
  while ((size_t{1} << bits) < capacity) ++bits;
  shift_ = 32 - bits;
}

// A removed entry leaves a mark that lookups pass over (a hash no name has, so it never
// matches) and that additions reuse: moving entries into the hole would walk its run of slots to
// the end. Marks count as taken until the table is rebuilt.
constexpr int32_t kGoneHash = INT32_MAX;

void FieldIndex::add(int32_t hash, int index) {
  if (slots_.empty() || (count_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old;
    old.swap(slots_);
    size_t live = 0;
    for (const Slot& e : old) live += e.hash >= 0 && e.hash != kGoneHash ? 1 : 0;
    size_t capacity = 8;
    while (capacity < (live + 1) * 3) capacity *= 2;  // half as many again before the next rebuild
    // A table emptied by removals shrinks by halves: a registry whose entries all go and come
    // back (a screen's frames) does not grow its table again from the smallest each time.
    capacity = std::max(capacity, old.size() / 2);
    set_capacity(capacity);
    count_ = 0;
    for (const Slot& e : old) {
      if (e.hash >= 0 && e.hash != kGoneHash) add(e.hash, e.index);
    }
  }
  size_t i = home(hash);
  size_t gone = SIZE_MAX;
  while (slots_[i].hash >= 0 && slots_[i].hash != hash) {
    if (slots_[i].hash == kGoneHash && gone == SIZE_MAX) gone = i;
    i = (i + 1) & mask_;
  }
  if (slots_[i].hash < 0) {
    if (gone != SIZE_MAX) {
      i = gone;
    } else {
      ++count_;
    }
  }
  slots_[i] = Slot{hash, index};
}

void FieldIndex::remove(int32_t hash, int) noexcept {
  if (slots_.empty()) return;
  size_t i = home(hash);
  while (slots_[i].hash != hash) {
    if (slots_[i].hash < 0) return;
    i = (i + 1) & mask_;
  }
  // At the end of its run the slot is simply empty again.
  if (slots_[(i + 1) & mask_].hash < 0) {
    slots_[i] = Slot{-1, -1};
    --count_;
  } else {
    slots_[i] = Slot{kGoneHash, -1};
  }
}

// ---------------------------------------------------------------------------------------------
// StructType

StructType::StructType(std::string name, const StructType* parent, std::vector<FieldDef> fields,
                       StructFactory factory)
    : d_(new Data()), slots_(nullptr), mask_(0) {
  d_->name = std::move(name);
  d_->parent = parent;
  d_->factory = factory;
  if (parent) {
    for (size_t i = 0; i < parent->field_count(); ++i) d_->fields.push_back(parent->field(i));
  }
  for (auto& f : fields) d_->fields.push_back(f);
  for (size_t i = 0; i < d_->fields.size(); ++i) {
    d_->hashes.push_back(variable_get_hash(d_->fields[i].name));
  }
  size_t capacity = 4;
  while (capacity < d_->fields.size() * 2) capacity *= 2;
  d_->slots.assign(capacity, Slot{-1, -1});
  d_->places = std::make_unique<Place[]>(d_->fields.size());
  for (size_t i = 0; i < d_->fields.size(); ++i) d_->places[i].access = d_->fields[i].access;
  mask_ = capacity - 1;
  for (size_t i = 0; i < d_->fields.size(); ++i) {
    const int32_t h = d_->hashes[i];
    size_t k = static_cast<size_t>(h) & mask_;
    while (d_->slots[k].hash >= 0 && d_->slots[k].hash != h) k = (k + 1) & mask_;
    // A name listed twice (a child repeating a parent's field) is the later field.
    d_->slots[k] = Slot{h, static_cast<int32_t>(i)};
  }
  slots_ = d_->slots.data();
  // Sparse, so that a lookup seldom probes a second slot.
  size_t named_capacity = 16;
  while (named_capacity < d_->fields.size() * 4) named_capacity *= 2;
  d_->named.assign(named_capacity, Data::Named{0, 0, 0, -1});
  const size_t named_mask = named_capacity - 1;
  for (size_t i = 0; i < d_->fields.size(); ++i) {
    const detail::NameKey key = detail::key_of(d_->fields[i].name);
    size_t k = detail::slot_hash(key) & named_mask;
    while (d_->named[k].index >= 0 && d_->fields[static_cast<size_t>(d_->named[k].index)].name !=
                                          std::string_view(d_->fields[i].name)) {
      k = (k + 1) & named_mask;
    }
    d_->named[k] = Data::Named{key.a, key.b, key.len, static_cast<int64_t>(i)};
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

void StructType::learn_places(Struct& s) const noexcept {
  std::call_once(d_->places_learnt, [&] {
    const char* base = reinterpret_cast<const char*>(&s);
    for (size_t i = 0; i < d_->fields.size(); ++i) {
      if (!d_->fields[i].member) continue;
      const char* at = reinterpret_cast<const char*>(&d_->fields[i].access(s));
      const auto offset = static_cast<int32_t>(at - base);
      for (size_t k = 0; k < i; ++k) {
        if (d_->places[k].offset.load(std::memory_order_relaxed) == offset) {
          d_->places[i].alias = true;
        }
      }
      d_->places[i].offset.store(offset, std::memory_order_relaxed);
    }
    for (size_t i = 0; i < d_->fields.size(); ++i) {
      if (d_->fields[i].shared) continue;
      const Owned o{d_->places[i].offset.load(std::memory_order_relaxed), d_->fields[i].access};
      d_->owned.push_back(o);
      if (!d_->places[i].alias) d_->visited.push_back(o);
    }
    d_->owned_ready.store(true, std::memory_order_release);
  });
}

bool StructType::is_a(const StructType* other) const noexcept {
  for (const StructType* t = this; t; t = t->parent()) {
    if (t == other) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// The check of a record's members

namespace detail {

std::atomic<int> record_watch_depth{0};

namespace {

// A record under construction: its memory and the values constructed inside it (self is
// nullptr for a watch of plain memory).
struct RecordWatch {
  const Struct* self;
  const char* begin;
  const char* end;
  std::vector<const char*> values;
};

std::vector<RecordWatch>& record_watches() {
  thread_local std::vector<RecordWatch> w;
  return w;
}

void watch_record(const Struct* s) {
  if (!s->on_heap()) return;
  HeapBlock b = last_heap_block();
  const char* self = reinterpret_cast<const char*>(s);
  if (self < b.begin || self >= b.end) return;
  record_watches().push_back(RecordWatch{s, b.begin, b.end, {}});
  record_watch_depth.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

void note_value_in_record(const void* at) noexcept {
  const char* p = static_cast<const char*>(at);
  auto& watches = record_watches();
  for (size_t i = watches.size(); i-- > 0;) {
    RecordWatch& w = watches[i];
    if (p < w.begin || p >= w.end) continue;
    // The struct's own members (its statics) are not fields.
    const char* base = reinterpret_cast<const char*>(w.self);
    if (base && p >= base && p < base + sizeof(Struct)) return;
    w.values.push_back(p);
    return;
  }
}

void forget_record_watch(const void* block) noexcept {
  if (record_watch_depth.load(std::memory_order_relaxed) == 0) return;
  auto& watches = record_watches();
  const auto gone = std::erase_if(watches, [&](const RecordWatch& w) { return w.begin == block; });
  if (gone) record_watch_depth.fetch_sub(static_cast<int>(gone), std::memory_order_relaxed);
}

ValueWatch::ValueWatch(const void* begin, size_t size) : begin_(static_cast<const char*>(begin)) {
  record_watches().push_back(RecordWatch{nullptr, begin_, begin_ + size, {}});
  record_watch_depth.fetch_add(1, std::memory_order_relaxed);
}

ValueWatch::~ValueWatch() {
  if (open_) take();
}

std::vector<const char*> ValueWatch::take() {
  std::vector<const char*> values;
  if (!open_) return values;
  open_ = false;
  auto& watches = record_watches();
  auto it = std::find_if(watches.begin(), watches.end(), [&](const RecordWatch& w) {
    return w.self == nullptr && w.begin == begin_;
  });
  if (it == watches.end()) return values;
  values = std::move(it->values);
  watches.erase(it);
  record_watch_depth.fetch_sub(1, std::memory_order_relaxed);
  return values;
}

// Every Value member constructed inside the record must be one of its typed fields.
bool check_record_members(Struct& s) {
  if (record_watch_depth.load(std::memory_order_relaxed) == 0) return false;
  auto& watches = record_watches();
  auto it = std::find_if(watches.begin(), watches.end(),
                         [&](const RecordWatch& w) { return w.self == &s; });
  if (it == watches.end()) return false;
  std::vector<const char*> values = std::move(it->values);
  const char* begin = it->begin;
  watches.erase(it);
  record_watch_depth.fetch_sub(1, std::memory_order_relaxed);
  std::vector<const char*> fields;
  if (const StructType* t = s.struct_type()) {
    s.set_fields_raw(true);
    for (size_t i = 0; i < t->field_count(); ++i) {
      fields.push_back(reinterpret_cast<const char*>(&t->field(i).access(s)));
    }
    s.set_fields_raw(false);
  }
  for (const char* v : values) {
    if (std::find(fields.begin(), fields.end(), v) != fields.end()) continue;
    const StructType* t = s.struct_type();
    std::fprintf(stderr,
                 "engine: record type %s has a Value member at byte %td that its field list "
                 "(ENGINE_FIELD) does not name\n",
                 t ? t->name().c_str() : "(none)", v - begin);
    std::abort();
  }
  return true;
}

}  // namespace detail

void struct_cast_mismatch(const char* type_name) noexcept {
  std::fprintf(stderr,
               "engine: struct_cast disagrees with the class of a %s record: give the class a "
               "type_info() of its own\n",
               type_name);
  std::abort();
}

// ---------------------------------------------------------------------------------------------
// Struct

namespace {

// The records whose code runs on this thread, the outermost first. Nesting deeper than the list
// keeps is counted but not kept: the code past it names no record.
constexpr uint32_t kStructCodeKept = 64;
[[gnu::tls_model("initial-exec")]] thread_local const Struct* t_struct_code[kStructCodeKept];
[[gnu::tls_model("initial-exec")]] thread_local uint32_t t_struct_code_depth = 0;

void struct_code_push(const Struct* record) noexcept {
  if (t_struct_code_depth < kStructCodeKept) t_struct_code[t_struct_code_depth] = record;
  ++t_struct_code_depth;
}

void struct_code_pop() noexcept { --t_struct_code_depth; }

}  // namespace

uint32_t detail::struct_code_depth() noexcept { return t_struct_code_depth; }

const Struct* detail::struct_code_at(uint32_t i) noexcept {
  return i < t_struct_code_depth && i < kStructCodeKept ? t_struct_code[i] : nullptr;
}

StructCode::StructCode(const Struct& record) noexcept : record_(const_cast<Struct*>(&record)) {
  record_->retain();
  struct_code_push(record_);
}

StructCode::~StructCode() {
  struct_code_pop();
  record_->release();
}

Struct::Struct() {
#if defined(SKIRMADA_DEBUG_MODE)
  detail::watch_record(this);
#endif
}

Struct::Struct(const StructType& type) : type_(&type), statics_(type.statics()) {
#if defined(SKIRMADA_DEBUG_MODE)
  detail::watch_record(this);
#else
  if (!type.members_checked()) detail::watch_record(this);
#endif
  // A record on the heap is finished by make_ref, which ends its constructor's code; one that
  // lives elsewhere (a local, a member) is never told, so its code is not counted.
  if (on_heap()) {
    struct_code_push(this);
    constructing_ = true;
  }
}

// A constructor that threw never finished: its record's code ends as the stack unwinds.
Struct::~Struct() {
  if (constructing_) struct_code_pop();
}

void Struct::end_watch() noexcept {
  watch_stamp_ = 0;
  watched_changes_.fetch_add(1, std::memory_order_relaxed);
}

namespace {

// The values a disposal takes out of a record's fields, let go a batch at a time, in the fields'
// order. The objects a batch holds are fetched together before any count changes: each change
// is a locked instruction, which would otherwise wait for its object to arrive before the next
// could even start fetching.
class ReleaseBatch {
 public:
  ReleaseBatch() noexcept = default;
  ReleaseBatch(const ReleaseBatch&) = delete;
  ReleaseBatch& operator=(const ReleaseBatch&) = delete;
  ~ReleaseBatch() { flush(); }
  // Empties a field: a number or other plain value is cleared at once, a heap value joins the
  // batch.
  void take(Value& v) noexcept {
    if (!v.is_heap()) {
      if (!v.is_undefined()) v = Value();
      return;
    }
    __builtin_prefetch(v.heap(), 1);
    new (at(count_++)) Value(std::move(v));
    if (count_ == kSize) flush();
  }
  void flush() noexcept {
    for (size_t i = 0; i < count_; ++i) at(i)->~Value();
    count_ = 0;
  }

 private:
  static constexpr size_t kSize = 32;
  Value* at(size_t i) noexcept { return reinterpret_cast<Value*>(held_) + i; }
  alignas(Value) unsigned char held_[kSize * sizeof(Value)];
  size_t count_ = 0;
};

}  // namespace

void Struct::dispose() noexcept {
  changing();
  std::vector<Slot> gone;
  gone.swap(slots_);
  holes_ = 0;
  index_.reset();
  statics_ = Value();
  if (type_) {
    ReleaseBatch batch;
    if (!type_->for_each_owned(*this, false, [&](Value& v) { batch.take(v); })) {
      for (size_t i = 0; i < type_->field_count(); ++i) {
        if (!type_->field(i).shared) batch.take(type_->member(*this, i));
      }
    }
  }
}

void Struct::gc_traverse(GcVisitor& visit) noexcept {
  if (type_ && !type_->for_each_owned(*this, true, [&](Value& v) { visit(v); })) {
    for (size_t i = 0; i < type_->field_count(); ++i) {
      if (!type_->alias(i) && !type_->field(i).shared) visit(type_->member(*this, i));
    }
  }
  gc_traverse_dynamic(visit);
}

void Struct::gc_traverse_dynamic(GcVisitor& visit) noexcept {
  for (const Slot& slot : slots_) visit(slot.value);  // a hole holds nothing
  visit(statics_);
}

void Struct::heap_constructed() noexcept {
  if (constructing_) {
    constructing_ = false;
    struct_code_pop();
  }
  if (type_) type_->learn_places(*this);
  GcObject::heap_constructed();
  if (detail::check_record_members(*this) && type_) type_->set_members_checked();
}

void Struct::reindex() {
  close_holes();
  if (slots_.size() <= kIndexThreshold) {
    index_.reset();
    return;
  }
  if (!index_) index_ = std::make_unique<FieldIndex>();
  std::vector<int32_t> hashes;
  hashes.reserve(slots_.size());
  for (const Slot& slot : slots_) hashes.push_back(slot.hash);
  index_->build(hashes.data(), hashes.size());
}

const Value* Struct::find_dynamic(std::string_view name) const noexcept {
  const int s = find_slot(variable_get_hash(name));
  return s < 0 ? nullptr : &slots_[static_cast<size_t>(s)].value;
}

bool Struct::exists(std::string_view name) const {
  if (type_) {
    const int i = type_->find_named(name);
    if (i >= 0) return typed_present(static_cast<size_t>(i));
  }
  return find_slot(variable_get_hash(name)) >= 0;
}

void Struct::set(std::string_view name, Value v) {
  changing();
  if (type_) {
    const int i = type_->find_named(name);
    if (i >= 0) {
      adopt(v);
      set_typed(static_cast<size_t>(i), std::move(v));
      return;
    }
  }
  set(variable_get_hash(name), std::move(v));
}

void Struct::set_absent(size_t i, bool absent) {
  if (i < kInlineAbsent) {
    const uint64_t bit = uint64_t{1} << i;
    absent_ = absent ? absent_ | bit : absent_ & ~bit;
    return;
  }
  const size_t k = i - kInlineAbsent;
  if (!absent_more_) {
    if (!absent) return;
    absent_more_ = std::make_unique<std::vector<bool>>();
  }
  if (k >= absent_more_->size()) {
    if (!absent) return;
    absent_more_->resize(type_->field_count() - kInlineAbsent, false);
  }
  (*absent_more_)[k] = absent;
}

void Struct::set_typed(size_t i, Value v) {
  if (absent_ != 0 || absent_more_) set_absent(i, false);
  type_->member(*this, i) = std::move(v);
}

bool Struct::exists(int32_t hash) const noexcept {
  if (type_) {
    int i = type_->find(hash);
    if (i >= 0) return typed_present(static_cast<size_t>(i));
  }
  return find_slot(hash) >= 0;
}

void Struct::adopt(Value& v) {
  // A method bound to this struct, kept in one of its own fields, must not keep it alive.
  if (!v.is_method()) return;
  MethodObj* m = v.method_obj();
  Value self = m->self();
  const bool own = self.is_struct_value() && self.struct_obj() == this;
  if (m->weak_self()) {
    // Copied from its own struct into another, the method keeps its binding as any bound
    // method does: it holds its struct.
    if (!own && !self.is_undefined()) v = method(self, v);
    return;
  }
  if (own) v = Value(m->with_weak_self());
}

void Struct::set(int32_t hash, Value v) {
  changing();
  adopt(v);
  if (type_) {
    int i = type_->find(hash);
    if (i >= 0) {
      set_typed(static_cast<size_t>(i), std::move(v));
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
    index_->add(hash, static_cast<int>(slots_.size() - 1));
  } else if (slots_.size() > kIndexThreshold) {
    reindex();
  }
}

bool Struct::remove(int32_t hash) {
  changing();
  if (type_) {
    int i = type_->find(hash);
    if (i >= 0) {
      size_t k = static_cast<size_t>(i);
      if (!typed_present(k)) return false;
      set_absent(k, true);
      type_->member(*this, k) = Value();
      return true;
    }
  }
  int s = find_slot(hash);
  if (s < 0) return false;
  const auto at = static_cast<size_t>(s);
  Value gone = std::move(slots_[at].value);
  if (!index_) {
    slots_.erase(slots_.begin() + s);
    return true;
  }
  index_->remove(hash, s);
  if (at + 1 == slots_.size()) {
    slots_.pop_back();
    while (!slots_.empty() && slots_.back().hash < 0) {
      slots_.pop_back();
      --holes_;
    }
  } else {
    // The later fields keep their places: a registry taken apart in order renumbers nothing.
    slots_[at].hash = -1;
    ++holes_;
  }
  if (slots_.size() - holes_ <= kIndexThreshold) {
    close_holes();
    index_.reset();
  } else if (holes_ * 2 > slots_.size()) {
    close_holes();
    reindex();
  }
  return true;
}

void Struct::close_holes() {
  if (holes_ == 0) return;
  std::erase_if(slots_, [](const Slot& slot) { return slot.hash < 0; });
  holes_ = 0;
}

size_t Struct::count() const noexcept {
  size_t n = slots_.size() - holes_;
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
  for (const auto& s : slots_) {
    if (s.hash >= 0) out.push_back(s.hash);
  }
  return out;
}

std::vector<std::string> Struct::names() const {
  const std::vector<int32_t> hs = hashes();
  std::vector<std::string> out;
  out.reserve(hs.size());
  for (int32_t h : hs) out.push_back(variable_hash_name(h));
  return out;
}

// ---------------------------------------------------------------------------------------------
// Built-ins

namespace {

Struct* as_struct(const Value& s) { return s.is_struct_value() ? s.struct_obj() : nullptr; }

Struct& writable(const Value& s, const char* fn) {
  if (!s.is_struct_value()) not_a_struct(fn, 0);
  return *s.struct_obj();
}

// The weak reference record: its "ref" field is computed from the weak pointer. Its own type
// tells it from other structs without a dynamic_cast.
// The weak references' type, once the first was made: reads compare a struct's type with it
// without calling anything.
std::atomic<const StructType*> g_weak_ref_type{nullptr};

const StructType& weak_ref_type() {
  static const StructType& t = [] {
    const StructType* made = new StructType("weakref", nullptr);
    g_weak_ref_type.store(made, std::memory_order_release);
    return std::ref(*made);
  }();
  return t;
}

class WeakRefObj final : public Struct {
 public:
  explicit WeakRefObj(HeapObject* target) : Struct(weak_ref_type()), target_(target) {
    target_->retain_weak();
  }
  ~WeakRefObj() override { target_->release_weak(); }
  bool alive() const noexcept { return target_->alive(); }
  Value target() const {
    if (!target_->try_retain()) return Value();
    // try_retain took a strong count on our behalf; hand it to the value.
    return Value(Ref<Struct>::adopt(static_cast<Struct*>(target_)));
  }

 private:
  HeapObject* target_;
};

WeakRefObj* as_weak_ref(Struct* p) noexcept {
  const StructType* weak = g_weak_ref_type.load(std::memory_order_acquire);
  return p && weak && p->struct_type() == weak ? static_cast<WeakRefObj*>(p) : nullptr;
}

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
  src.for_each(
      [&](int32_t hash, const Value& field) { copy->set(hash, clone_value(field, depth - 1)); });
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
    if (as_weak_ref(v.struct_obj())) return v;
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
  if (as_weak_ref(as_struct(s))) return {"ref"};
  Struct* p = as_struct(s);
  return p ? p->names() : std::vector<std::string>();
}

void struct_names_require_listable(const Value& s) {
  if (s.is_undefined()) not_a_struct("struct_get_names", 0);
}

Value struct_get_names(const Value& s) {
  struct_names_require_listable(s);
  // A number is taken as an instance id: the names of that instance's variables.
  if (s.is_numeric()) return instance_id_variable_names(s);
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
  if (auto* w = as_weak_ref(p)) return name == "ref" && w->alive();
  return p->exists(name);
}

Value struct_get(const Value& s, std::string_view name) {
  Struct* p = as_struct(s);
  // Undefined; Value::get tells the read guard of an instance id read as a struct.
  if (!p) return s.get(name);
  if (auto* w = as_weak_ref(p)) return name == "ref" ? w->target() : Value();
  return p->get(name);
}

Value struct_get_from_hash(const Value& s, int32_t hash) {
  Struct* p = as_struct(s);
  // The same, with the name spelled out only for the guard.
  if (!p) return guard_on() ? s.get(variable_hash_name(hash)) : Value();
  if (auto* w = as_weak_ref(p)) return hash == kRefHash ? w->target() : Value();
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
    const Value* v = p->peek(h);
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
  if (as_weak_ref(s.struct_obj())) return Value("weakref");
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
  if (!s.is_struct_value()) not_a_struct("weak_ref_create", 0);
  return Value(make_ref<WeakRefObj>(s.struct_obj()));
}

bool weak_ref_alive(const Value& w) {
  auto* p = as_weak_ref(as_struct(w));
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
