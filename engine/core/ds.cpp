/*
 * Implements the list, map, priority queue, grid, queue and stack functions, whose containers are
 * named by number. A call turns its handle into an object through the registry of that kind,
 * usually by Registry::get, which raises an error naming the function when there is none, and then
 * works on the body struct directly. Lists and maps may also mark an entry as holding another list
 * or map; destroy_tree follows those marks, so destroying the outer container destroys the marked
 * ones too. Clearing, overwriting or deleting an entry never does that. The registries and the
 * pool of emptied lists are shared by the whole process.
 */
#include "engine/core/ds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/handle.h"
#include "engine/core/random.h"

namespace engine {

namespace {

// ---- Handles and registries ----------------------------------------------------------------

// A handle that is not a whole number: within the epsilon of one it names that one, otherwise
// it is floored.
[[gnu::noinline]] int64_t fractional_handle(double d) {
  // With an epsilon below 0.25, 2.75 gives 2, while a value a hair under 3 gives 3 instead of
  // being floored to 2.
  double r = std::nearbyint(d);
  return static_cast<int64_t>(std::fabs(d - r) <= math_epsilon ? r : std::floor(d));
}

// The container number a handle value names; false for values that name none.
[[gnu::always_inline]] inline bool handle_of(const Value& v, int64_t& out) {
  if (!v.is_numeric()) return false;
  if (!v.is_real()) {
    out = v.integer();
    // The number is written even when the answer is false, so callers must test the result before
    // using it.
    return out >= 0;
  }
  double d = v.raw_real();
  // Written as a negated comparison because NaN fails every comparison. The upper bound lies just
  // below 2^53, which keeps the casts below defined and whole numbers exact.
  if (!(d >= 0) || d > 9.0e15) return false;  // negative, NaN or beyond any handle
  // A whole number, as handles nearly always are, names itself.
  const auto whole = static_cast<int64_t>(d);
  if (static_cast<double>(whole) == d) {
    out = whole;
    return true;
  }
  out = fractional_handle(d);
  return true;
}

// A position argument, floored; -1 for anything below 0 or not a number.
int64_t position_of(double pos) {
  // 2.9 gives 2, and -0.5 gives -1 rather than 0. NaN also fails this test and lands on -1.
  if (!(pos >= 0)) return -1;
  // A cast of so large a double could overflow, so it becomes the largest position, which callers
  // then reject as out of range or too large.
  if (pos >= 9.0e15) return INT64_MAX;
  return static_cast<int64_t>(std::floor(pos));
}

// Tags an entry whose value is the handle of a nested list or map that its holder destroys along
// with itself. None is the default, and a plain write puts it back.
enum class Mark : uint8_t { None, Map, List };

struct ListObj;
struct MapObj;

// One registry per kind (handle.h), with the errors of the ds functions.
template <class T>
class Registry {
 public:
  // The pointer is kept, not the text, so the kind must outlive the registry; the accessors below
  // pass string literals.
  explicit Registry(const char* kind) : kind_(kind) {}

  double create() { return static_cast<double>(live_.create()); }
  // Registers a container made elsewhere.
  double adopt(std::unique_ptr<T> object) {
    return static_cast<double>(live_.add(std::move(object)));
  }
  [[gnu::always_inline]] T* find(const Value& handle) {
    int64_t id;
    // A value that can't be a handle is treated like a handle with nothing behind it, so callers
    // have one failure to test.
    if (!handle_of(handle, id)) return nullptr;
    return find(id);
  }
  [[gnu::always_inline]] T* find(int64_t id) { return live_.find(id); }
  // The container, or the engine's error naming the function.
  [[gnu::always_inline]] T& get(const char* fn, const Value& handle) {
    if (T* t = find(handle)) [[likely]]
      return *t;
    not_found(fn, handle);
  }
  // Takes the container out of the registry; its number stays dead.
  std::unique_ptr<T> take(int64_t id) { return live_.take(id); }

 private:
  // Kept out of line and cold so that building the message adds nothing to the lookup inlined into
  // each caller.
  [[noreturn, gnu::noinline, gnu::cold]] void not_found(const char* fn, const Value& handle) const {
    // The text has the form "ds_map_size :: map 7 does not exist"; missing() builds the same form
    // for the destroy functions.
    runtime_error(std::string(fn) + " :: " + kind_ + " " + string(handle) + " does not exist");
  }
  const char* kind_;
  HandleRegistry<T> live_;
};

// ---- Container bodies ----------------------------------------------------------------------

struct ListEntry {
  // Must stay the first member: DsListView reads values straight out of the entry array and
  // asserts this offset.
  Value value;
  Mark mark = Mark::None;
};

// A list's entries. Taking the first entry out moves no other: the entries start a number of
// places into the storage, and that gap is taken back by an entry put in at the front, closed
// when it is half the storage (or when the storage must grow), and gone when the list empties.
class ListItems {
 public:
  using iterator = std::vector<ListEntry>::iterator;
  using const_iterator = std::vector<ListEntry>::const_iterator;

  // Counts live entries only. The vector also holds front_ vacated slots before them, so v_.size()
  // alone is too large.
  size_t size() const noexcept { return v_.size() - front_; }
  bool empty() const noexcept { return v_.size() == front_; }
  size_t capacity() const noexcept { return v_.capacity(); }
  iterator begin() noexcept { return v_.begin() + static_cast<std::ptrdiff_t>(front_); }
  iterator end() noexcept { return v_.end(); }
  const_iterator begin() const noexcept { return v_.begin() + static_cast<std::ptrdiff_t>(front_); }
  const_iterator end() const noexcept { return v_.end(); }
  const ListEntry* data() const noexcept { return v_.data() + front_; }
  ListEntry& operator[](size_t i) noexcept { return v_[front_ + i]; }
  const ListEntry& operator[](size_t i) const noexcept { return v_[front_ + i]; }
  ListEntry& back() noexcept { return v_.back(); }

  // The vector keeps its capacity, which is what makes an emptied list worth holding in
  // SpareLists.
  void clear() noexcept {
    v_.clear();
    front_ = 0;
  }
  void push_back(ListEntry e) {
    // Closing the gap in full storage frees front_ slots, so the push that follows needs no
    // reallocation.
    if (v_.size() == v_.capacity() && front_ > 0) close_gap();
    v_.push_back(std::move(e));
  }
  void pop_back() {
    v_.pop_back();
    // Only vacated slots are left, so the gap is dropped as well; otherwise an empty list would go
    // on carrying it.
    if (v_.size() == front_) {
      v_.clear();
      front_ = 0;
    }
  }
  // n is the wanted number of live entries, so the gap is added to reach the vector's size.
  void resize(size_t n, const ListEntry& fill) { v_.resize(front_ + n, fill); }
  void insert(size_t at, ListEntry e) {
    // The slot just before the first entry is vacant, so a front insert fills it without moving
    // anything.
    if (at == 0 && front_ > 0) {
      v_[--front_] = std::move(e);
      return;
    }
    if (v_.size() == v_.capacity() && front_ > 0) close_gap();
    // begin() is taken after the gap may have closed, since closing it changes front_ and shifts
    // the entries.
    v_.insert(begin() + static_cast<std::ptrdiff_t>(at), std::move(e));
  }
  // Positions count from the first live entry. Removing the first only widens the gap, while
  // removing another shifts the entries behind it.
  void erase(size_t at) {
    if (at != 0) {
      v_.erase(begin() + static_cast<std::ptrdiff_t>(at));
      return;
    }
    // The value goes once the list no longer holds it.
    ListEntry gone = std::move(v_[front_]);
    // The vacated slot stays in the vector, so its tag is reset along with the value moved out of
    // it.
    v_[front_].mark = Mark::None;
    ++front_;
    if (front_ == v_.size()) {
      v_.clear();
      front_ = 0;
    } else if (front_ * 2 >= v_.size()) {
      // Here the live entries are no more than the vacated slots, so the shift costs at most one
      // move per earlier front removal. With 6 entries, the third removal makes front_ 3, and the
      // 3 left move down.
      close_gap();
    }
  }
  void assign(std::vector<ListEntry>&& entries) {
    // The old entries are released when the function returns, after both the storage and front_
    // describe the new contents.
    std::vector<ListEntry> old = std::exchange(v_, std::move(entries));
    front_ = 0;
  }

 private:
  void close_gap() {
    v_.erase(v_.begin(), v_.begin() + static_cast<std::ptrdiff_t>(front_));
    front_ = 0;
  }
  std::vector<ListEntry> v_;
  // Index in v_ of the first live entry. It is 0 whenever the list is empty and otherwise less
  // than v_.size().
  size_t front_ = 0;
};

struct ListObj {
  ListItems items;
};

// Map keys: numbers by exact value (bools, integers and references as numbers), strings by
// text, undefined by itself, pointers by address, heap values by identity.
enum class KeyKind : uint8_t { Number, String, Undefined, Pointer, Heap };

// Both KeyHash and KeyEq classify through this function, which keeps them agreeing on what kind a
// key is. The last case takes whatever the earlier tests leave.
KeyKind key_kind(const Value& k) noexcept {
  if (k.is_numeric()) return KeyKind::Number;
  if (k.is_string()) return KeyKind::String;
  if (k.is_undefined()) return KeyKind::Undefined;
  if (k.is_ptr()) return KeyKind::Pointer;
  return KeyKind::Heap;
}

// The numeric value a key stands for: -0 as 0 and every NaN as one NaN.
double key_number(const Value& k) noexcept {
  double d = k.number();
  // The comparison also holds for -0, so both zeros come back as the same bits.
  if (d == 0) return 0.0;
  if (std::isnan(d)) return NaN;
  return d;
}

// Keys that KeyEq calls equal must hash alike, or a lookup would search the wrong bucket. Hence
// the number 1 hashes the same whether stored as an integer or a real.
struct KeyHash {
  size_t operator()(const Value& k) const noexcept {
    switch (key_kind(k)) {
      case KeyKind::Number: {
        double d = key_number(k);
        // NaNs get one fixed hash, matching KeyEq, which treats them as a single key.
        return std::isnan(d) ? 0x7ff8u : std::hash<double>()(d);
      }
      case KeyKind::String:
        return std::hash<std::string_view>()(k.string_obj()->text);
      case KeyKind::Undefined:
        return 0x5bd1e995u;
      case KeyKind::Pointer:
        return std::hash<const void*>()(k.raw_pointer());
      case KeyKind::Heap:
        return std::hash<const void*>()(k.heap());
    }
    return 0;
  }
};

struct KeyEq {
  bool operator()(const Value& a, const Value& b) const noexcept {
    KeyKind ka = key_kind(a);
    // Kinds never mix, so the number 1 and the string "1" are two different keys.
    if (ka != key_kind(b)) return false;
    switch (ka) {
      case KeyKind::Number: {
        double x = key_number(a), y = key_number(b);
        // NaN is unequal to itself, so without the second test a NaN key could be added repeatedly
        // and never found again.
        return x == y || (std::isnan(x) && std::isnan(y));
      }
      case KeyKind::String:
        return a.string_obj()->text == b.string_obj()->text;
      case KeyKind::Undefined:
        return true;
      case KeyKind::Pointer:
        return a.raw_pointer() == b.raw_pointer();
      case KeyKind::Heap:
        return a.heap() == b.heap();
    }
    return false;
  }
};

// The key is held here and again in the index. Changing it here alone would leave the index filed
// under the old key.
struct MapEntry {
  Value key;
  Value value;
  Mark mark = Mark::None;
};

// The list keeps the order of adding and the index finds entries by key. A std::list iterator
// stays valid while other entries come and go, which lets the index store iterators. Each key in
// one must be in the other.
struct MapObj {
  std::list<MapEntry> order;
  std::unordered_map<Value, std::list<MapEntry>::iterator, KeyHash, KeyEq> index;

  // The pointer stays good until this entry is erased or the map is cleared; additions don't move
  // list nodes.
  MapEntry* find(const Value& key) {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &*it->second;
  }
  // The entry for the key, added at the end when new; second is whether it was added.
  std::pair<MapEntry*, bool> insert(const Value& key) {
    auto it = index.find(key);
    // An existing key keeps its place in the order, and its value and mark are left for the caller
    // to decide.
    if (it != index.end()) return {&*it->second, false};
    // The entry goes into the list first because the index needs its iterator.
    order.push_back(MapEntry{key, Value(), Mark::None});
    auto pos = std::prev(order.end());
    index.emplace(key, pos);
    return {&*pos, true};
  }
  void erase(const Value& key) {
    auto it = index.find(key);
    if (it == index.end()) return;
    // The list position is copied out before the index node that holds it is erased.
    auto pos = it->second;
    index.erase(it);
    order.erase(pos);
  }
  void clear() {
    index.clear();
    order.clear();
  }
};

struct PriorityEntry {
  double priority;
  uint64_t order;  // when the entry was added: ties go to the earlier one
  // Mutable because a std::set hands out const entries. The value takes no part in PriorityLess,
  // so it can be moved out without disturbing the order.
  mutable Value value;
};

// Orders by priority, NaN after every number, then by the time of adding.
struct PriorityLess {
  bool operator()(const PriorityEntry& a, const PriorityEntry& b) const noexcept {
    bool na = std::isnan(a.priority), nb = std::isnan(b.priority);
    // When just one side is NaN, the other goes first. Without this the comparison would not be a
    // consistent order, which std::set requires.
    if (na != nb) return nb;
    if (!na && a.priority != b.priority) return a.priority < b.priority;
    return a.order < b.order;
  }
};

struct PriorityObj {
  std::set<PriorityEntry, PriorityLess> entries;
  // Grows with each addition and is not reset by clearing, so no two entries of a queue compare
  // equal and the set never refuses an insert.
  uint64_t next_order = 0;

  // The entry holding the value with the lowest priority.
  std::set<PriorityEntry, PriorityLess>::iterator find(const Value& value) {
    // A linear search, as the set is ordered by priority and not by value. Going from the front,
    // it meets the lowest priority first and, among ties, the earliest added.
    return std::find_if(entries.begin(), entries.end(),
                        [&](const PriorityEntry& e) { return e.value == value; });
  }
  // The first-added entry of the highest priority.
  std::set<PriorityEntry, PriorityLess>::iterator max() {
    if (entries.empty()) return entries.end();
    const PriorityEntry& last = *std::prev(entries.end());
    // The last entry is the latest of the highest priority, so a probe with order 0 finds the
    // earliest. With (5, order 1) and (5, order 3), the last is order 3 and lower_bound returns
    // order 1. If NaN is present, it counts as the highest.
    return entries.lower_bound(PriorityEntry{last.priority, 0, Value()});
  }
};

struct GridObj {
  // cells holds exactly w * h values, so these change only together with it. In a grid 3 wide,
  // column 2 of row 1 is cell 5.
  int64_t w = 0, h = 0;
  std::vector<Value> cells;  // column x, row y at y * w + x
};

struct QueueObj {
  // The front is the head, where values leave; new ones join at the back.
  std::deque<Value> items;
};

struct StackObj {
  // The back is the top of the stack, so push and pop move no other value.
  std::vector<Value> items;
};

[[gnu::always_inline]] inline Registry<ListObj>& lists() {
  // Built on the first call, so it exists whenever another initializer needs it.
  static Registry<ListObj> r("list");
  return r;
}

// Destroyed lists, emptied, whose storage the next lists take over: a list that is built up,
// destroyed and built up again (a tag's list of frames) grows its storage once. Bounded in count
// and in the storage each keeps; belongs to the lists' registry's thread.
class SpareLists {
 public:
  void keep(std::unique_ptr<ListObj> l) {
    // The values are released now, not when the storage is reused, and the list is already empty
    // when take() hands it out.
    l->items.clear();
    // A list with no storage has nothing to offer, and one past the limits is freed as the pointer
    // goes out of scope.
    if (l->items.capacity() == 0 || l->items.capacity() > kMaxEntries ||
        spare_.size() >= kMaxLists) {
      return;
    }
    spare_.push_back(std::move(l));
  }
  // Gives back the most recently kept list, or a new one. The caller registers it with adopt(), so
  // only storage is reused and not the old handle.
  std::unique_ptr<ListObj> take() {
    if (spare_.empty()) return std::make_unique<ListObj>();
    std::unique_ptr<ListObj> l = std::move(spare_.back());
    spare_.pop_back();
    return l;
  }

 private:
  // Together the two limits hold the pool to 8 * 4096 = 32768 entries of storage.
  static constexpr size_t kMaxLists = 8;
  static constexpr size_t kMaxEntries = 4096;
  std::vector<std::unique_ptr<ListObj>> spare_;
};

SpareLists& spare_lists() {
  static SpareLists* s = new SpareLists();  // lives as long as the program, as the lists do
  return *s;
}
Registry<MapObj>& maps() {
  static Registry<MapObj> r("map");
  return r;
}
Registry<PriorityObj>& priorities() {
  static Registry<PriorityObj> r("priority queue");
  return r;
}
Registry<GridObj>& grids() {
  static Registry<GridObj> r("grid");
  return r;
}
Registry<QueueObj>& queues() {
  static Registry<QueueObj> r("queue");
  return r;
}
Registry<StackObj>& stacks() {
  static Registry<StackObj> r("stack");
  return r;
}

// Destroys a list or map and, through a work list rather than recursion (nesting may be deep),
// every container marked inside it. A container is out of its registry before its contents are
// visited, so containers that hold each other are destroyed once.
void destroy_tree(Mark kind, int64_t id) {
  // If list 3 holds marked map 5 and that map holds marked list 3, the loop takes list 3, then map
  // 5, then finds list 3 already gone and skips it.
  std::vector<std::pair<Mark, int64_t>> work{{kind, id}};
  auto note = [&](Mark mark, const Value& v) {
    int64_t child;
    // Unmarked handles are left alone, and a marked value that can't be a handle is skipped.
    if (mark != Mark::None && handle_of(v, child)) work.emplace_back(mark, child);
  };
  while (!work.empty()) {
    // The pair is copied before the pop, because the slot goes away and note() may reallocate the
    // work list.
    auto [k, n] = work.back();
    work.pop_back();
    if (k == Mark::List) {
      std::unique_ptr<ListObj> l = lists().take(n);
      if (!l) continue;
      for (const ListEntry& e : l->items) note(e.mark, e.value);
      // Must follow the loop above: keep() empties the list, and the marks would be lost before
      // their containers were queued.
      spare_lists().keep(std::move(l));
    } else {
      std::unique_ptr<MapObj> m = maps().take(n);
      if (!m) continue;
      for (const MapEntry& e : m->order) note(e.mark, e.value);
    }
  }
}

// For the destroy functions, which look up or take the container themselves instead of going
// through Registry::get.
[[noreturn]] void missing(const char* fn, const char* kind, const Value& id) {
  runtime_error(std::string(fn) + " :: " + kind + " " + string(id) + " does not exist");
}

double priority_of(const Value& p) { return real(p); }

// Sort ranks: numbers, then strings, then everything else.
int sort_rank(const Value& v) noexcept {
  if (v.is_numeric()) return 0;
  if (v.is_string()) return 1;
  return 2;
}

// A strict weak order, as std::stable_sort requires. Ascending, the values "b", NaN, undefined and
// 3 come out as 3, NaN, "b", undefined.
bool sort_less(const Value& a, const Value& b) noexcept {
  int ra = sort_rank(a), rb = sort_rank(b);
  if (ra != rb) return ra < rb;
  if (ra == 0) {
    double x = a.number(), y = b.number();
    bool nx = std::isnan(x), ny = std::isnan(y);
    // NaN sorts after the other numbers and ties with another NaN.
    if (nx || ny) return !nx && ny;
    return x < y;
  }
  if (ra == 1) return a.string_obj()->text < b.string_obj()->text;
  // Values of the last rank all tie, so a stable sort leaves them in their existing order.
  return false;
}

// Undefined asks for a new array; a given array is used as it is, and the callers append after the
// items it already has.
Value to_array_into(const Value& array, const char* fn) {
  if (array.is_undefined()) return array_from({});
  if (!array.is_array()) not_an_array(fn, 2);
  return array;
}

}  // namespace

// ---- ds_exists -------------------------------------------------------------------------------

bool ds_exists(const Value& id, const Value& type) {
  int64_t n;
  // Anything that can't be a handle or a type answers false instead of raising an error.
  if (!handle_of(id, n) || !type.is_numeric()) return false;
  double t = type.number();
  // The type picks the registry to search, since a handle alone doesn't tell its kind. It must
  // equal a constant exactly.
  if (t == ds_type_list) return lists().find(n) != nullptr;
  if (t == ds_type_map) return maps().find(n) != nullptr;
  if (t == ds_type_priority) return priorities().find(n) != nullptr;
  if (t == ds_type_grid) return grids().find(n) != nullptr;
  if (t == ds_type_queue) return queues().find(n) != nullptr;
  if (t == ds_type_stack) return stacks().find(n) != nullptr;
  return false;
}

// ---- Lists -------------------------------------------------------------------------------------

double ds_list_create() { return lists().adopt(spare_lists().take()); }

void ds_list_destroy(const Value& id) {
  int64_t n;
  // Checked here because destroy_tree silently skips a container that is missing.
  if (!handle_of(id, n) || !lists().find(n)) missing("ds_list_destroy", "list", id);
  destroy_tree(Mark::List, n);
}

// Drops the entries and their marks only. A nested list or map that was marked stays alive under
// its own handle.
void ds_list_clear(const Value& id) { lists().get("ds_list_clear", id).items.clear(); }

bool ds_list_empty(const Value& id) { return lists().get("ds_list_empty", id).items.empty(); }

double ds_list_size(const Value& id) {
  return static_cast<double>(lists().get("ds_list_size", id).items.size());
}

void ds_list_add(const Value& id, const Value& value) {
  lists().get("ds_list_add", id).items.push_back(ListEntry{value});
}

void ds_list_add(const Value& id, Args values) {
  // One lookup serves all the values, which are appended in argument order without marks.
  auto& items = lists().get("ds_list_add", id).items;
  for (const Value& v : values) items.push_back(ListEntry{v});
}

void ds_list_set(const Value& id, double pos, const Value& value) {
  auto& items = lists().get("ds_list_set", id).items;
  int64_t p = position_of(pos);
  // A negative or NaN position is ignored, while a missing list has already raised its error
  // above.
  if (p < 0) return;
  // Tested before the resize, so a huge position raises an error instead of asking for that much
  // storage.
  if (p > INT32_MAX) runtime_error("ds_list_set :: position " + string_real(pos) + " is too large");
  if (static_cast<size_t>(p) >= items.size()) {
    // Writing past the end fills the space between with 0: setting position 5 of a 2-entry list
    // makes its size 6, with 0 at positions 2 to 4.
    items.resize(static_cast<size_t>(p) + 1, ListEntry{0.0});
  }
  // The whole entry is replaced, so a mark at this position is cleared too.
  items[static_cast<size_t>(p)] = ListEntry{value};
}

// Unlike ds_list_set, never grows the list; a position outside it is ignored. The old mark goes
// with the old value.
void ds_list_replace(const Value& id, double pos, const Value& value) {
  auto& items = lists().get("ds_list_replace", id).items;
  int64_t p = position_of(pos);
  if (p < 0 || static_cast<uint64_t>(p) >= items.size()) return;
  items[static_cast<size_t>(p)] = ListEntry{value};
}

void ds_list_delete(const Value& id, double pos) {
  auto& items = lists().get("ds_list_delete", id).items;
  int64_t p = position_of(pos);
  if (p < 0 || static_cast<uint64_t>(p) >= items.size()) return;
  items.erase(static_cast<size_t>(p));
}

bool ds_list_pop_last(const Value& id, Value& out) {
  // A list that doesn't exist is reported here under the name ds_list_size.
  auto& items = lists().get("ds_list_size", id).items;
  // On an empty list, out is left as it was.
  if (items.empty()) return false;
  out = std::move(items.back().value);
  items.pop_back();
  return true;
}

// Both lists are looked up before anything changes, so a missing source leaves the target
// untouched. The values arrive without their marks.
void ds_list_move_all(const Value& target, const Value& source) {
  auto& to = lists().get("ds_list_add", target).items;
  auto& from = lists().get("ds_list_clear", source).items;
  // Appending to the list being walked would invalidate the loop's iterators. Moving a list onto
  // itself just empties it.
  if (&to == &from) {
    to.clear();
    return;
  }
  for (ListEntry& e : from) to.push_back(ListEntry{std::move(e.value)});
  from.clear();
}

void ds_list_insert(const Value& id, double pos, const Value& value) {
  auto& items = lists().get("ds_list_insert", id).items;
  int64_t p = position_of(pos);
  // A position equal to the size is allowed and appends; anything beyond is ignored.
  if (p < 0 || static_cast<uint64_t>(p) > items.size()) return;
  items.insert(static_cast<size_t>(p), ListEntry{value});
}

// Searches from the front, so of equal values the lowest position wins.
double ds_list_find_index(const Value& id, const Value& value) {
  const auto& items = lists().get("ds_list_find_index", id).items;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].value == value) return static_cast<double>(i);
  }
  return -1;
}

Value ds_list_find_value(const Value& id, double pos) {
  const auto& items = lists().get("ds_list_find_value", id).items;
  int64_t p = position_of(pos);
  if (p < 0 || static_cast<uint64_t>(p) >= items.size()) return Value();
  return items[static_cast<size_t>(p)].value;
}

// Borrows the list's storage without copying, starting at the first live entry. Adding, removing
// or destroying can move or free that storage, so a view must not be used after such a change.
DsListView::DsListView(const Value& id) {
  static_assert(offsetof(ListEntry, value) == 0, "a list entry starts with its value");
  const auto& items = lists().get("ds_list_size", id).items;
  base_ = reinterpret_cast<const char*>(items.data());
  size_ = items.size();
  // Steps by whole entries, because a mark lies between one value and the next.
  stride_ = sizeof(ListEntry);
}

void ds_list_shuffle(const Value& id) {
  auto& items = lists().get("ds_list_shuffle", id).items;
  // Each pass settles position i - 1 with a draw from the i entries not yet settled, so 3 entries
  // take two draws. Whole entries are swapped, so marks travel with their values.
  for (size_t i = items.size(); i > 1; --i) {
    size_t j = static_cast<size_t>(random_below(i));
    std::swap(items[i - 1], items[j]);
  }
}

void ds_list_sort(const Value& id, bool ascending) {
  auto& items = lists().get("ds_list_sort", id).items;
  if (ascending) {
    std::stable_sort(items.begin(), items.end(), [](const ListEntry& a, const ListEntry& b) {
      return sort_less(a.value, b.value);
    });
  } else {
    std::stable_sort(items.begin(), items.end(), [](const ListEntry& a, const ListEntry& b) {
      // Swapping the arguments, instead of reversing an ascending result, keeps ties in their
      // existing order. Other values then come first, strings next, then NaN, then numbers from
      // high to low.
      return sort_less(b.value, a.value);
    });
  }
}

// A shallow copy: nested handles are copied as numbers and the marks dropped, so destroying the
// copy leaves the containers the source marked alone.
void ds_list_copy(const Value& dest, const Value& src) {
  auto& to = lists().get("ds_list_copy", dest).items;
  const auto& from = lists().get("ds_list_copy", src).items;
  if (&to == &from) {
    // Even a copy onto itself drops the marks, as a copy to another list does.
    for (ListEntry& e : to) e.mark = Mark::None;
    return;
  }
  std::vector<ListEntry> copy;
  copy.reserve(from.size());
  for (const ListEntry& e : from) copy.push_back(ListEntry{e.value});
  to.assign(std::move(copy));
}

namespace {
// The value isn't checked here; one that names no container is passed over when the list is
// destroyed.
void list_mark(const char* fn, const Value& id, double pos, Mark mark) {
  auto& items = lists().get(fn, id).items;
  int64_t p = position_of(pos);
  if (p < 0 || static_cast<uint64_t>(p) >= items.size()) return;
  items[static_cast<size_t>(p)].mark = mark;
}
bool list_marked(const char* fn, const Value& id, double pos, Mark mark) {
  const auto& items = lists().get(fn, id).items;
  int64_t p = position_of(pos);
  if (p < 0 || static_cast<uint64_t>(p) >= items.size()) return false;
  return items[static_cast<size_t>(p)].mark == mark;
}
}  // namespace

void ds_list_mark_as_list(const Value& id, double pos) {
  list_mark("ds_list_mark_as_list", id, pos, Mark::List);
}
void ds_list_mark_as_map(const Value& id, double pos) {
  list_mark("ds_list_mark_as_map", id, pos, Mark::Map);
}
// Reports the mark, not whether the value still names a live list.
bool ds_list_is_list(const Value& id, double pos) {
  return list_marked("ds_list_is_list", id, pos, Mark::List);
}
bool ds_list_is_map(const Value& id, double pos) {
  return list_marked("ds_list_is_map", id, pos, Mark::Map);
}

// ---- Maps --------------------------------------------------------------------------------------

double ds_map_create() { return maps().create(); }

void ds_map_destroy(const Value& id) {
  int64_t n;
  if (!handle_of(id, n) || !maps().find(n)) missing("ds_map_destroy", "map", id);
  destroy_tree(Mark::Map, n);
}

// As with lists, marked containers inside stay alive.
void ds_map_clear(const Value& id) { maps().get("ds_map_clear", id).clear(); }

bool ds_map_empty(const Value& id) { return maps().get("ds_map_empty", id).order.empty(); }

double ds_map_size(const Value& id) {
  return static_cast<double>(maps().get("ds_map_size", id).order.size());
}

namespace {
// An existing key keeps its value and its mark, and the answer is false.
bool map_add(const char* fn, const Value& id, const Value& key, const Value& value, Mark mark) {
  auto [e, added] = maps().get(fn, id).insert(key);
  if (added) {
    e->value = value;
    e->mark = mark;
  }
  return added;
}
// Writes the value and mark whether or not the key is new. An existing key keeps its place in the
// order, and the answer tells whether it was there before.
bool map_put(const char* fn, const Value& id, const Value& key, const Value& value, Mark mark) {
  auto [e, added] = maps().get(fn, id).insert(key);
  e->value = value;
  e->mark = mark;
  return !added;
}
}  // namespace

bool ds_map_add(const Value& id, const Value& key, const Value& value) {
  return map_add("ds_map_add", id, key, value, Mark::None);
}

void ds_map_set(const Value& id, const Value& key, const Value& value) {
  map_put("ds_map_set", id, key, value, Mark::None);
}

// A missing key is added as well, and the answer is then false.
bool ds_map_replace(const Value& id, const Value& key, const Value& value) {
  return map_put("ds_map_replace", id, key, value, Mark::None);
}

// An absent key is ignored, and a nested container under the key is not destroyed.
void ds_map_delete(const Value& id, const Value& key) {
  maps().get("ds_map_delete", id).erase(key);
}

bool ds_map_exists(const Value& id, const Value& key) {
  return maps().get("ds_map_exists", id).find(key) != nullptr;
}

Value ds_map_find_value(const Value& id, const Value& key) {
  MapEntry* e = maps().get("ds_map_find_value", id).find(key);
  // An absent key reads the same as a key that holds a default Value; ds_map_exists tells them
  // apart.
  return e ? e->value : Value();
}

// First means added earliest, not smallest. With ds_map_find_next it walks the keys in the order
// of adding.
Value ds_map_find_first(const Value& id) {
  const auto& order = maps().get("ds_map_find_first", id).order;
  return order.empty() ? Value() : order.front().key;
}

Value ds_map_find_last(const Value& id) {
  const auto& order = maps().get("ds_map_find_last", id).order;
  return order.empty() ? Value() : order.back().key;
}

Value ds_map_find_next(const Value& id, const Value& key) {
  MapObj& m = maps().get("ds_map_find_next", id);
  auto it = m.index.find(key);
  // A key that has been deleted has no successor, so a walk that deletes as it goes must fetch the
  // next key first.
  if (it == m.index.end()) return Value();
  auto next = std::next(it->second);
  return next == m.order.end() ? Value() : next->key;
}

Value ds_map_find_previous(const Value& id, const Value& key) {
  MapObj& m = maps().get("ds_map_find_previous", id);
  auto it = m.index.find(key);
  // The first entry must be ruled out here, because stepping back from begin() is undefined.
  if (it == m.index.end() || it->second == m.order.begin()) return Value();
  return std::prev(it->second)->key;
}

Value ds_map_keys_to_array(const Value& id, const Value& array) {
  const auto& order = maps().get("ds_map_keys_to_array", id).order;
  Value out = to_array_into(array, "ds_map_keys_to_array");
  auto& items = out.array_obj()->items;
  for (const MapEntry& e : order) items.push_back(e.key);
  return out;
}

Value ds_map_values_to_array(const Value& id, const Value& array) {
  const auto& order = maps().get("ds_map_values_to_array", id).order;
  Value out = to_array_into(array, "ds_map_values_to_array");
  auto& items = out.array_obj()->items;
  // Same order as ds_map_keys_to_array, so arrays filled by the two into new arrays match index by
  // index.
  for (const MapEntry& e : order) items.push_back(e.value);
  return out;
}

void ds_map_copy(const Value& dest, const Value& src) {
  MapObj& to = maps().get("ds_map_copy", dest);
  MapObj& from = maps().get("ds_map_copy", src);
  if (&to == &from) {
    for (MapEntry& e : to.order) e.mark = Mark::None;
    return;
  }
  MapObj copy;
  // Only the value is carried over, leaving the marks at None: nested containers still belong to
  // the source alone.
  for (const MapEntry& e : from.order) copy.insert(e.key).first->value = e.value;
  // Swapping std::list keeps its iterators valid, so the new index still points at the right
  // entries, provided both members are swapped. The old contents go with the local copy.
  to.order.swap(copy.order);
  to.index.swap(copy.index);
}

// On a false answer the key was taken and nothing was marked, so the given list still has to be
// destroyed separately.
bool ds_map_add_list(const Value& id, const Value& key, const Value& list) {
  return map_add("ds_map_add_list", id, key, list, Mark::List);
}
bool ds_map_add_map(const Value& id, const Value& key, const Value& map) {
  return map_add("ds_map_add_map", id, key, map, Mark::Map);
}
// A list or map previously held under the key is not destroyed; only the entry is overwritten.
void ds_map_replace_list(const Value& id, const Value& key, const Value& list) {
  map_put("ds_map_replace_list", id, key, list, Mark::List);
}
void ds_map_replace_map(const Value& id, const Value& key, const Value& map) {
  map_put("ds_map_replace_map", id, key, map, Mark::Map);
}

bool ds_map_is_list(const Value& id, const Value& key) {
  MapEntry* e = maps().get("ds_map_is_list", id).find(key);
  return e && e->mark == Mark::List;
}
bool ds_map_is_map(const Value& id, const Value& key) {
  MapEntry* e = maps().get("ds_map_is_map", id).find(key);
  return e && e->mark == Mark::Map;
}

// ---- Priority queues ---------------------------------------------------------------------------

double ds_priority_create() { return priorities().create(); }

void ds_priority_destroy(const Value& id) {
  int64_t n;
  // One take() both tests the handle and removes the queue. Its values are not followed, since
  // these containers carry no marks.
  if (!handle_of(id, n) || !priorities().take(n))
    missing("ds_priority_destroy", "priority queue", id);
}

void ds_priority_clear(const Value& id) {
  priorities().get("ds_priority_clear", id).entries.clear();
}

bool ds_priority_empty(const Value& id) {
  return priorities().get("ds_priority_empty", id).entries.empty();
}

double ds_priority_size(const Value& id) {
  return static_cast<double>(priorities().get("ds_priority_size", id).entries.size());
}

void ds_priority_add(const Value& id, const Value& value, const Value& priority) {
  PriorityObj& q = priorities().get("ds_priority_add", id);
  double p = priority_of(priority);
  // Equal values may be added repeatedly, each as an entry of its own.
  q.entries.insert(PriorityEntry{p, q.next_order++, value});
}

void ds_priority_change_priority(const Value& id, const Value& value, const Value& priority) {
  PriorityObj& q = priorities().get("ds_priority_change_priority", id);
  double p = priority_of(priority);
  auto it = q.find(value);
  if (it == q.entries.end()) return;
  // A set entry can't change its ordering key in place, so its node is taken out, altered and put
  // back. It keeps its order number: raised to a priority that others already have, it still ranks
  // by when it was first added.
  auto node = q.entries.extract(it);
  node.value().priority = p;
  q.entries.insert(std::move(node));
}

Value ds_priority_find_priority(const Value& id, const Value& value) {
  PriorityObj& q = priorities().get("ds_priority_find_priority", id);
  auto it = q.find(value);
  return it == q.entries.end() ? Value() : Value(it->priority);
}

// Removes one entry at most, the one with the lowest priority if the value was added several
// times.
void ds_priority_delete_value(const Value& id, const Value& value) {
  PriorityObj& q = priorities().get("ds_priority_delete_value", id);
  auto it = q.find(value);
  if (it != q.entries.end()) q.entries.erase(it);
}

Value ds_priority_delete_min(const Value& id) {
  PriorityObj& q = priorities().get("ds_priority_delete_min", id);
  if (q.entries.empty()) return Value();
  auto it = q.entries.begin();
  Value v = std::move(it->value);
  q.entries.erase(it);
  return v;
}

Value ds_priority_delete_max(const Value& id) {
  PriorityObj& q = priorities().get("ds_priority_delete_max", id);
  // Among equal highest priorities the earliest added goes first, just as with the minimum.
  auto it = q.max();
  if (it == q.entries.end()) return Value();
  Value v = std::move(it->value);
  q.entries.erase(it);
  return v;
}

Value ds_priority_find_min(const Value& id) {
  PriorityObj& q = priorities().get("ds_priority_find_min", id);
  return q.entries.empty() ? Value() : q.entries.begin()->value;
}

Value ds_priority_find_max(const Value& id) {
  PriorityObj& q = priorities().get("ds_priority_find_max", id);
  auto it = q.max();
  return it == q.entries.end() ? Value() : it->value;
}

void ds_priority_copy(const Value& dest, const Value& src) {
  PriorityObj& to = priorities().get("ds_priority_copy", dest);
  PriorityObj& from = priorities().get("ds_priority_copy", src);
  if (&to == &from) return;
  to.entries = from.entries;
  // Carried over so that later additions still rank behind the copied entries of the same
  // priority.
  to.next_order = from.next_order;
}

// ---- Grids -------------------------------------------------------------------------------------

namespace {
int64_t grid_extent(const char* fn, double n) {
  int64_t e = position_of(n);
  // Negative and NaN sizes become 0, giving a grid without cells.
  if (e < 0) e = 0;
  if (e > INT32_MAX)
    runtime_error(std::string(fn) + " :: size " + string_real(n) + " is too large");
  return e;
}
void grid_shape(const char* fn, GridObj& g, double w, double h) {
  int64_t nw = grid_extent(fn, w), nh = grid_extent(fn, h);
  // Caps the grid at 2^31 cells. For a height of 3 the widest allowed is 715827882; a height of 0
  // skips the division.
  if (nh != 0 && nw > (int64_t{1} << 31) / nh) {
    runtime_error(std::string(fn) + " :: grid of " + string_real(w) + " by " + string_real(h) +
                  " is too large");
  }
  // New cells start as 0. The errors above come before any change, so a refused resize leaves the
  // grid as it was.
  std::vector<Value> cells(static_cast<size_t>(nw * nh), Value(0.0));
  for (int64_t y = 0; y < std::min(nh, g.h); ++y) {
    for (int64_t x = 0; x < std::min(nw, g.w); ++x) {
      // Each side uses its own width: going from 3 by 2 to 2 by 4, column 1 of row 1 moves from
      // cell 4 to cell 3.
      cells[static_cast<size_t>(y * nw + x)] = std::move(g.cells[static_cast<size_t>(y * g.w + x)]);
    }
  }
  g.w = nw;
  g.h = nh;
  g.cells = std::move(cells);
}
// The cell at x, y, or nullptr outside the grid.
Value* grid_cell(GridObj& g, double x, double y) {
  int64_t cx = position_of(x), cy = position_of(y);
  // The column needs its own test, because one past the width would land in the next row.
  if (cx < 0 || cy < 0 || cx >= g.w || cy >= g.h) return nullptr;
  return &g.cells[static_cast<size_t>(cy * g.w + cx)];
}
}  // namespace

double ds_grid_create(double w, double h) {
  GridObj probe;
  grid_shape("ds_grid_create", probe, w, h);  // checks the size before a handle is spent
  // The cells were built apart, so a refused size never leaves an empty grid registered.
  double id = grids().create();
  *grids().find(Value(id)) = std::move(probe);
  return id;
}

void ds_grid_destroy(const Value& id) {
  int64_t n;
  if (!handle_of(id, n) || !grids().take(n)) missing("ds_grid_destroy", "grid", id);
}

double ds_grid_width(const Value& id) {
  return static_cast<double>(grids().get("ds_grid_width", id).w);
}

double ds_grid_height(const Value& id) {
  return static_cast<double>(grids().get("ds_grid_height", id).h);
}

Value ds_grid_get(const Value& id, double x, double y) {
  Value* c = grid_cell(grids().get("ds_grid_get", id), x, y);
  // Reading outside the grid gives a default Value, and ds_grid_set ignores such a cell.
  return c ? *c : Value();
}

void ds_grid_set(const Value& id, double x, double y, const Value& value) {
  if (Value* c = grid_cell(grids().get("ds_grid_set", id), x, y)) *c = value;
}

void ds_grid_clear(const Value& id, const Value& value) {
  for (Value& c : grids().get("ds_grid_clear", id).cells) c = value;
}

void ds_grid_resize(const Value& id, double w, double h) {
  grid_shape("ds_grid_resize", grids().get("ds_grid_resize", id), w, h);
}

void ds_grid_copy(const Value& dest, const Value& src) {
  GridObj& to = grids().get("ds_grid_copy", dest);
  const GridObj& from = grids().get("ds_grid_copy", src);
  // Takes over the source's width and height along with its cells.
  if (&to != &from) to = from;
}

// ---- Queues ------------------------------------------------------------------------------------

double ds_queue_create() { return queues().create(); }

void ds_queue_destroy(const Value& id) {
  int64_t n;
  if (!handle_of(id, n) || !queues().take(n)) missing("ds_queue_destroy", "queue", id);
}

void ds_queue_clear(const Value& id) { queues().get("ds_queue_clear", id).items.clear(); }

bool ds_queue_empty(const Value& id) { return queues().get("ds_queue_empty", id).items.empty(); }

double ds_queue_size(const Value& id) {
  return static_cast<double>(queues().get("ds_queue_size", id).items.size());
}

void ds_queue_enqueue(const Value& id, const Value& value) {
  queues().get("ds_queue_enqueue", id).items.push_back(value);
}

void ds_queue_enqueue(const Value& id, Args values) {
  auto& items = queues().get("ds_queue_enqueue", id).items;
  // Appended in argument order, so the first argument is dequeued first.
  for (const Value& v : values) items.push_back(v);
}

Value ds_queue_dequeue(const Value& id) {
  auto& items = queues().get("ds_queue_dequeue", id).items;
  // An empty queue gives a default Value, which might also have been enqueued; ds_queue_empty
  // settles which it is.
  if (items.empty()) return Value();
  Value v = std::move(items.front());
  items.pop_front();
  return v;
}

Value ds_queue_head(const Value& id) {
  const auto& items = queues().get("ds_queue_head", id).items;
  return items.empty() ? Value() : items.front();
}

Value ds_queue_tail(const Value& id) {
  const auto& items = queues().get("ds_queue_tail", id).items;
  return items.empty() ? Value() : items.back();
}

void ds_queue_copy(const Value& dest, const Value& src) {
  QueueObj& to = queues().get("ds_queue_copy", dest);
  const QueueObj& from = queues().get("ds_queue_copy", src);
  if (&to != &from) to = from;
}

// ---- Stacks ------------------------------------------------------------------------------------

double ds_stack_create() { return stacks().create(); }

void ds_stack_destroy(const Value& id) {
  int64_t n;
  if (!handle_of(id, n) || !stacks().take(n)) missing("ds_stack_destroy", "stack", id);
}

void ds_stack_clear(const Value& id) { stacks().get("ds_stack_clear", id).items.clear(); }

bool ds_stack_empty(const Value& id) { return stacks().get("ds_stack_empty", id).items.empty(); }

double ds_stack_size(const Value& id) {
  return static_cast<double>(stacks().get("ds_stack_size", id).items.size());
}

void ds_stack_push(const Value& id, const Value& value) {
  stacks().get("ds_stack_push", id).items.push_back(value);
}

void ds_stack_push(const Value& id, Args values) {
  auto& items = stacks().get("ds_stack_push", id).items;
  // The last argument ends up on top and is popped first.
  for (const Value& v : values) items.push_back(v);
}

Value ds_stack_pop(const Value& id) {
  auto& items = stacks().get("ds_stack_pop", id).items;
  // Popping an empty stack gives a default Value and changes nothing.
  if (items.empty()) return Value();
  Value v = std::move(items.back());
  items.pop_back();
  return v;
}

Value ds_stack_top(const Value& id) {
  const auto& items = stacks().get("ds_stack_top", id).items;
  return items.empty() ? Value() : items.back();
}

void ds_stack_copy(const Value& dest, const Value& src) {
  StackObj& to = stacks().get("ds_stack_copy", dest);
  const StackObj& from = stacks().get("ds_stack_copy", src);
  // Replaces whatever the destination held and keeps the same value on top.
  if (&to != &from) to = from;
}

}  // namespace engine
