#include "engine/core/gc.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#include "engine/core/heap.h"
#include "engine/core/value.h"

namespace engine {

namespace {

// ---- Telling heap objects from the others ----------------------------------------------------

// The blocks HeapObject::operator new handed out whose object has not been constructed yet.
// Allocations nest only as far as constructor arguments make further objects. These are read on
// every allocation: the library is loaded with the program, so they live in its static TLS block.
struct PendingBlock {
  const char* begin;
  const char* end;
};
constexpr int kMaxPending = 32;
#define ENGINE_STATIC_TLS [[gnu::tls_model("initial-exec")]]
ENGINE_STATIC_TLS thread_local PendingBlock t_pending[kMaxPending];
ENGINE_STATIC_TLS thread_local int t_pending_count = 0;
ENGINE_STATIC_TLS thread_local detail::HeapBlock t_last_block;
// Whether this thread is the main one: 0 until asked, then 1 for the main thread, 2 for another.
ENGINE_STATIC_TLS thread_local int t_thread_kind = 0;
#undef ENGINE_STATIC_TLS

void forget_pending(int i) noexcept {
  for (int k = i + 1; k < t_pending_count; ++k) t_pending[k - 1] = t_pending[k];
  --t_pending_count;
}

[[gnu::noinline]] int learn_thread_kind() noexcept {
  static const pthread_t main_thread = pthread_self();
  t_thread_kind = pthread_equal(main_thread, pthread_self()) != 0 ? 1 : 2;
  return t_thread_kind;
}

[[gnu::always_inline]] inline bool on_main_thread() noexcept {
  const int kind = t_thread_kind;
  return (kind != 0 ? kind : learn_thread_kind()) == 1;
}

// Blocks of the objects above the allocator's small sizes, kept by size for the next object of
// that size: a request of that kind makes the allocator sort all its freed small blocks first,
// which for a screen of frames cost more than making the frames. A few sizes and a bounded number
// of blocks of each; a build with the address sanitizer keeps none, so that it still sees every
// use of a freed object.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif
constexpr std::size_t kKeptFrom = 1024;
constexpr int kKeptSizes = 8;
constexpr std::size_t kKeptPerSize = 512;

struct KeptBlocks {
  std::size_t sizes[kKeptSizes] = {};
  std::vector<void*> blocks[kKeptSizes];
  KeptBlocks() = default;
  KeptBlocks(const KeptBlocks&) = delete;
  KeptBlocks& operator=(const KeptBlocks&) = delete;
  ~KeptBlocks() {
    for (auto& list : blocks) {
      for (void* p : list) ::operator delete(p);
    }
  }
  void* take(std::size_t size) noexcept {
    for (int i = 0; i < kKeptSizes; ++i) {
      if (sizes[i] == size && !blocks[i].empty()) {
        void* p = blocks[i].back();
        blocks[i].pop_back();
        return p;
      }
    }
    return nullptr;
  }
  bool keep(void* p, std::size_t size) noexcept {
    for (int i = 0; i < kKeptSizes; ++i) {
      if (sizes[i] == 0) sizes[i] = size;
      if (sizes[i] != size) continue;
      if (blocks[i].size() >= kKeptPerSize) return false;
      try {
        blocks[i].push_back(p);
      } catch (...) {
        return false;
      }
      return true;
    }
    return false;
  }
};
// Freed blocks of the small objects (strings, arrays, structs, methods, array storage), kept in
// one list per size class for the next block of that class: a screen makes and drops thousands
// of them, and taking one from the thread's own list costs less than the allocator's bins. A
// class holds the sizes the allocator would round to the same chunk (16 bytes apart, each 8 past
// a multiple of 16), so a kept block wastes nothing; every small block is allocated at its
// class's size, so any block of a class fits any request of it. Each class keeps a bounded number
// of bytes, and all of them together a bounded number more; what is over goes back to the
// allocator.
constexpr std::size_t kSmallClasses = (kKeptFrom + 7) / 16 + 1;
constexpr std::size_t kSmallBytesPerClass = std::size_t{4} << 20;
constexpr std::size_t kSmallBytesInAll = std::size_t{16} << 20;
struct FreeBlock {
  FreeBlock* next;
};
[[gnu::always_inline]] inline std::size_t small_class(std::size_t size) noexcept {
  return (size + 7) >> 4;
}
constexpr std::size_t small_class_size(std::size_t c) noexcept { return (c << 4) + 8; }
[[gnu::tls_model("initial-exec")]] thread_local FreeBlock* t_small[kSmallClasses];
[[gnu::tls_model("initial-exec")]] thread_local std::size_t t_small_bytes[kSmallClasses];
[[gnu::tls_model("initial-exec")]] thread_local std::size_t t_small_total;

// The thread's kept blocks: the lists open at the first block let go and are freed when the
// thread ends; a block let go after that (a global's, at exit) goes straight back to the
// allocator. 0 before the lists open, 1 while open, 2 once closed.
[[gnu::tls_model("initial-exec")]] thread_local KeptBlocks* t_kept = nullptr;
[[gnu::tls_model("initial-exec")]] thread_local int t_kept_state = 0;
struct KeptOwner {
  ~KeptOwner() {
    delete t_kept;
    t_kept = nullptr;
    for (std::size_t c = 0; c < kSmallClasses; ++c) {
      while (FreeBlock* f = t_small[c]) {
        t_small[c] = f->next;
        ::operator delete(f);
      }
      t_small_bytes[c] = 0;
    }
    t_small_total = 0;
    t_kept_state = 2;
  }
};
thread_local KeptOwner t_kept_owner;

// Whether this thread keeps blocks now (the first call opens its lists).
[[gnu::always_inline]] inline bool keeping() noexcept {
  if (t_kept_state == 0) [[unlikely]] {
    static_cast<void>(&t_kept_owner);  // its end frees the blocks
    t_kept_state = 1;
  }
  return t_kept_state == 1;
}

KeptBlocks* kept_blocks() noexcept {
  if (!t_kept && keeping()) t_kept = new (std::nothrow) KeptBlocks();
  return t_kept;
}

}  // namespace

void* detail::small_block_new(std::size_t size) {
  if constexpr (kKeepBlocks) {
    if (size < kKeptFrom) {
      const std::size_t c = small_class(size);
      if (FreeBlock* f = t_small[c]) {
        // The next block of the list is fetched now, while this one is being made: a list of
        // blocks freed a while ago is mostly out of the cache, and taking it costs one miss.
        t_small[c] = f->next;
        if (f->next) __builtin_prefetch(f->next, 1);
        t_small_bytes[c] -= small_class_size(c);
        t_small_total -= small_class_size(c);
        return f;
      }
      return ::operator new(small_class_size(c));
    }
  }
  return ::operator new(size);
}

void detail::small_block_delete(void* p, std::size_t size) noexcept {
  if constexpr (kKeepBlocks) {
    if (size < kKeptFrom) {
      const std::size_t c = small_class(size);
      if (t_small_bytes[c] < kSmallBytesPerClass && t_small_total < kSmallBytesInAll && keeping()) {
        auto* f = static_cast<FreeBlock*>(p);
        f->next = t_small[c];
        t_small[c] = f;
        t_small_bytes[c] += small_class_size(c);
        t_small_total += small_class_size(c);
        return;
      }
    }
  }
  ::operator delete(p);
}

void* HeapObject::operator new(std::size_t size) {
  void* p = nullptr;
  if (kKeepBlocks && size >= kKeptFrom && t_kept) p = t_kept->take(size);
  if (!p) p = detail::small_block_new(size);
  if (t_pending_count == kMaxPending) {
    std::fprintf(stderr, "engine: heap objects nested too deeply in construction\n");
    std::abort();
  }
  const char* b = static_cast<const char*>(p);
  t_pending[t_pending_count++] = PendingBlock{b, b + size};
  return p;
}

detail::HeapBlock detail::last_heap_block() noexcept { return t_last_block; }

void HeapObject::operator delete(void* p, std::size_t size) noexcept {
  detail::forget_record_watch(p);
  // A constructor that threw leaves its block noted.
  for (int i = t_pending_count; i-- > 0;) {
    if (t_pending[i].begin == p) {
      forget_pending(i);
      break;
    }
  }
  if (kKeepBlocks && size >= kKeptFrom) {
    KeptBlocks* kept = kept_blocks();
    if (kept && kept->keep(p, size)) return;
  }
  detail::small_block_delete(p, size);
}

HeapObject::HeapObject() noexcept : strong_(kOffHeap) {
  const char* self = reinterpret_cast<const char*>(this);
  for (int i = t_pending_count; i-- > 0;) {
    if (self >= t_pending[i].begin && self < t_pending[i].end) {
      t_last_block = detail::HeapBlock{t_pending[i].begin, t_pending[i].end};
      forget_pending(i);
      strong_.store(1, std::memory_order_relaxed);  // the creator's reference
      return;
    }
  }
}

// ---- The collector ------------------------------------------------------------------------

class GcCollector {
 public:
  struct State {
    std::vector<GcObject*> tracked;
    // Tracked containers whose memory went on another thread, freed on the main thread.
    std::mutex grave_mutex;
    std::vector<GcObject*> grave;
    bool grave_waiting = false;  // under grave_mutex; read unlocked as a hint
    bool running = false;
    // The automatic collector's pass.
    bool pass = false;
    size_t cursor = 0;
    size_t baseline = 0;
    size_t threshold = 1000;
    double ns_per_object = 50;
    // Figures.
    GcRunStats last;
    int64_t runs = 0;
    size_t total = 0;
    // Reused between runs.
    std::vector<GcObject*> set, work, garbage;
  };

  static State& state() {
    static State* s = new State();  // lives as long as the program: globals die after it
    return *s;
  }

  static void track(GcObject* o) {
    State& s = state();
    o->gc_index_ = static_cast<int32_t>(s.tracked.size());
    s.tracked.push_back(o);
  }

  static void place(State& s, size_t to, size_t from) noexcept {
    if (to == from) return;
    s.tracked[to] = s.tracked[from];
    s.tracked[to]->gc_index_ = static_cast<int32_t>(to);
  }

  // Removes an object from the list. During a pass, the containers before the cursor have been
  // visited and those after it have not; a removal keeps it so.
  static void untrack(GcObject* o) noexcept {
    State& s = state();
    const auto i = static_cast<size_t>(o->gc_index_);
    const size_t last = s.tracked.size() - 1;
    if (s.pass && i < s.cursor) {
      const size_t j = s.cursor - 1;  // the last visited one takes the gap
      place(s, i, j);
      place(s, j, last);  // and the last one, not yet visited, takes its place
      --s.cursor;
    } else {
      place(s, i, last);
    }
    s.tracked.pop_back();
    o->gc_index_ = -1;
  }

  static void bury(GcObject* o) {
    State& s = state();
    std::lock_guard lock(s.grave_mutex);
    s.grave.push_back(o);
    s.grave_waiting = true;
  }

  static void drain_grave() {
    State& s = state();
    std::vector<GcObject*> gone;
    {
      std::lock_guard lock(s.grave_mutex);
      if (!s.grave_waiting) return;
      gone.swap(s.grave);
      s.grave_waiting = false;
    }
    for (GcObject* o : gone) {
      untrack(o);
      delete o;
    }
  }

  static bool live(const GcObject* o) noexcept {
    const int32_t n = o->strong_count();
    return n > 0 && (n & HeapObject::kCondemned) == 0;
  }

  static void enter(State& s, GcObject* o) {
    o->gc_refs_ = o->strong_count();
    s.set.push_back(o);
  }

  // Trial deletion over s.set: fills s.garbage with what only the set keeps alive.
  static void analyse(State& s) {
    GcVisitor subtract([](GcVisitor&, GcObject& c) noexcept {
      if (c.gc_refs_ != GcObject::kNotInSet) --c.gc_refs_;
    });
    for (GcObject* o : s.set) o->gc_traverse(subtract);

    struct Mark : GcVisitor {
      std::vector<GcObject*>* work;
      Mark(std::vector<GcObject*>* w)
          : GcVisitor([](GcVisitor& v, GcObject& c) noexcept {
              if (c.gc_refs_ == GcObject::kNotInSet || c.gc_refs_ == GcObject::kReachable) return;
              c.gc_refs_ = GcObject::kReachable;
              static_cast<Mark&>(v).work->push_back(&c);
            }),
            work(w) {}
    };
    s.work.clear();
    for (GcObject* o : s.set) {
      if (o->gc_refs_ > 0) {
        o->gc_refs_ = GcObject::kReachable;
        s.work.push_back(o);
      }
    }
    Mark mark(&s.work);
    while (!s.work.empty()) {
      GcObject* o = s.work.back();
      s.work.pop_back();
      o->gc_traverse(mark);
    }

    s.garbage.clear();
    for (GcObject* o : s.set) {
      if (o->gc_refs_ != GcObject::kReachable) s.garbage.push_back(o);
      o->gc_refs_ = GcObject::kNotInSet;
    }
    s.set.clear();
  }

  // Frees the garbage: condemned first (weak references read it as dead), then emptied, then
  // each goes with its last count.
  static size_t free_garbage(State& s) {
    // No other collection runs meanwhile, so the list stays as it is while destructors run.
    const std::vector<GcObject*>& garbage = s.garbage;
    for (GcObject* o : garbage) o->strong_.fetch_add(HeapObject::kCondemned);
    for (GcObject* o : garbage) o->dispose();
    size_t freed = 0;
    for (GcObject* o : garbage) {
      // Only the garbage referenced it and the garbage is empty now: nothing is left, unless a
      // destructor run by the emptying took a new reference, which leaves it alive and empty.
      // With nothing left no other thread can change the count (a weak reference reads the mark
      // and takes nothing), so it is cleared without a locked exchange.
      int32_t left;
      if (o->strong_.load(std::memory_order_acquire) == HeapObject::kCondemned) {
        o->strong_.store(0, std::memory_order_relaxed);
        left = 0;
      } else {
        left = o->strong_.fetch_sub(HeapObject::kCondemned, std::memory_order_acq_rel) -
               HeapObject::kCondemned;
      }
      if (left == 0) {
        ++freed;
        // The weak count the strong references shared; when it is the only one, no weak
        // reference is left to copy or drop meanwhile, and the memory goes at once.
        if (o->weak_.load(std::memory_order_acquire) == 1) {
          o->heap_free();
        } else {
          o->release_weak();
        }
      }
    }
    s.garbage.clear();
    return freed;
  }

  using Clock = std::chrono::steady_clock;
  static double us_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
  }

  // Analyses s.set, frees its garbage and records the run.
  static GcRunStats run(State& s, bool full, Clock::time_point start) {
    GcRunStats r;
    r.full = full;
    r.examined = s.set.size();
    analyse(s);
    const auto found = Clock::now();
    r.collected = free_garbage(s);
    const auto done = Clock::now();
    r.traversal_us = us_between(start, found);
    r.collection_us = us_between(found, done);
    if (r.examined >= 256) {
      const double ns = (r.traversal_us + r.collection_us) * 1000 / static_cast<double>(r.examined);
      s.ns_per_object = 0.7 * s.ns_per_object + 0.3 * ns;
    }
    s.last = r;
    ++s.runs;
    s.total += r.collected;
    return r;
  }

  struct Running {
    State& s;
    explicit Running(State& st) : s(st) { s.running = true; }
    ~Running() { s.running = false; }
  };

  static GcRunStats collect_all() {
    State& s = state();
    if (s.running || !on_main_thread()) return GcRunStats{};
    Running running(s);
    const auto start = Clock::now();
    drain_grave();
    s.set.clear();
    s.set.reserve(s.tracked.size());
    for (GcObject* o : s.tracked) {
      if (live(o)) enter(s, o);
    }
    GcRunStats r = run(s, true, start);
    s.pass = false;
    s.baseline = s.tracked.size();
    return r;
  }

  static bool collect_increment(double budget_us) {
    State& s = state();
    if (s.running || !on_main_thread()) return false;
    Running running(s);
    const auto start = Clock::now();
    drain_grave();
    if (!s.pass) {
      const size_t growth = std::max(s.threshold, s.baseline / 4);
      if (s.tracked.size() < s.baseline + growth) return false;
      s.pass = true;
      s.cursor = 0;
    }
    const double per = std::max(s.ns_per_object, 1.0);
    const auto limit = static_cast<size_t>(std::max(256.0, budget_us * 1000 / per));
    s.set.clear();
    // Seeds in the pass's order, each with what it references, breadth first.
    size_t next = 0;
    while (s.cursor < s.tracked.size() && s.set.size() < limit) {
      GcObject* seed = s.tracked[s.cursor++];
      if (seed->gc_refs_ != GcObject::kNotInSet || !live(seed)) continue;
      enter(s, seed);
      struct Gather : GcVisitor {
        State* s;
        size_t limit;
        Gather(State* st, size_t lim)
            : GcVisitor([](GcVisitor& v, GcObject& c) noexcept {
                auto& g = static_cast<Gather&>(v);
                if (c.gc_refs_ != GcObject::kNotInSet || !c.gc_tracked() || !live(&c)) return;
                if (g.s->set.size() >= g.limit) return;
                enter(*g.s, &c);
              }),
              s(st),
              limit(lim) {}
      } gather(&s, limit);
      while (next < s.set.size() && s.set.size() < limit) s.set[next++]->gc_traverse(gather);
      next = s.set.size();
    }
    const bool ended = s.cursor >= s.tracked.size();
    run(s, false, start);
    if (ended) {
      s.pass = false;
      s.baseline = s.tracked.size();
    }
    return true;
  }
};

void GcObject::heap_constructed() noexcept {
  if (on_heap() && on_main_thread()) GcCollector::track(this);
}

void GcObject::heap_free() noexcept {
  if (gc_index_ >= 0) {
    if (!on_main_thread()) {
      GcCollector::bury(this);
      return;
    }
    GcCollector::untrack(this);
  }
  delete this;
}

GcRunStats gc_collect_all() { return GcCollector::collect_all(); }

bool gc_collect_increment(double budget_us) { return GcCollector::collect_increment(budget_us); }

size_t gc_tracked_count() { return GcCollector::state().tracked.size(); }
int64_t gc_run_count() { return GcCollector::state().runs; }
size_t gc_collected_total() { return GcCollector::state().total; }
const GcRunStats& gc_last_run() { return GcCollector::state().last; }

void gc_set_threshold(size_t containers) { GcCollector::state().threshold = containers; }
size_t gc_get_threshold() { return GcCollector::state().threshold; }

}  // namespace engine
