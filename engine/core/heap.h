#pragma once
// Reference-counted heap objects: strings, arrays, structs and methods.
//
// Every heap object carries a strong and a weak count. The strong count keeps the object's
// contents; when it reaches zero the object disposes of its contents (drops the references it
// holds) and gives up the one weak count that all strong references share. The memory goes when
// the weak count reaches zero as well. Weak references (weak_ref_create, methods bound to the
// struct that holds them) therefore never dangle: they see a dead object instead.
//
// Construction. An object made by make_ref (or new) starts with one strong count, its creator's,
// which make_ref hands to the Ref it returns. A record is therefore alive while its constructor
// runs: it may give out values of itself (bind methods to itself, store itself in a registry)
// without the count falling back to zero before the constructor returns. An object that is not
// on the heap (a local, a member of another object) knows it: no strong count can dispose of it,
// and a Value refuses to hold it.
//
// Arrays, structs and methods are containers (GcObject): once made by make_ref on the main
// thread they are tracked by the cycle collector (gc.h), which frees the containers that only
// reference cycles keep alive.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class GcVisitor;

namespace detail {
// The memory of the heap object whose construction began last on this thread.
struct HeapBlock {
  const char* begin = nullptr;
  const char* end = nullptr;
};
HeapBlock last_heap_block() noexcept;
// Ends the check of a record whose construction failed (struct.cpp).
void forget_record_watch(const void* block) noexcept;
// Memory for heap objects and the storage they own: small blocks let go are kept per thread, by
// size class, for the next block of that class (none are kept in a build with the address
// sanitizer). A block must be given back with the size it was asked for.
void* small_block_new(std::size_t size);
void small_block_delete(void* p, std::size_t size) noexcept;
}  // namespace detail

class HeapObject {
 public:
  // The allocation is noted, so that the constructor can tell a heap object from one that lives
  // elsewhere. The blocks of large objects (a UI frame, a renderer) are kept for the next object
  // of the same size, on the thread that let them go.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  HeapObject() noexcept;
  HeapObject(const HeapObject&) = delete;
  HeapObject& operator=(const HeapObject&) = delete;
  virtual ~HeapObject() = default;

  void retain() noexcept { strong_.fetch_add(1, std::memory_order_relaxed); }
  void release() noexcept {
    if (strong_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      dispose();
      release_weak();
    }
  }
  void retain_weak() noexcept { weak_.fetch_add(1, std::memory_order_relaxed); }
  void release_weak() noexcept {
    if (weak_.fetch_sub(1, std::memory_order_acq_rel) == 1) heap_free();
  }
  // True while some strong reference exists and the collector has not condemned the object.
  bool alive() const noexcept {
    const int32_t n = strong_.load(std::memory_order_acquire);
    return n > 0 && (n & kCondemned) == 0;
  }
  // Takes a strong reference from a weak one; false when the object is dead or condemned.
  bool try_retain() noexcept {
    int32_t n = strong_.load(std::memory_order_relaxed);
    while (n > 0 && (n & kCondemned) == 0) {
      if (strong_.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel)) return true;
    }
    return false;
  }
  int32_t strong_count() const noexcept { return strong_.load(std::memory_order_relaxed); }
  // Whether the object was allocated on its own by new (make_ref), rather than living on the
  // stack or inside another object.
  bool on_heap() const noexcept {
    return (strong_.load(std::memory_order_relaxed) & kOffHeap) == 0;
  }
  // Called by make_ref once the most derived constructor has returned.
  void finish_construction() noexcept { heap_constructed(); }

 protected:
  // Drops every reference the object holds. Runs when the last strong reference goes (or when
  // the collector frees the object); the object's memory may live on for weak references.
  virtual void dispose() noexcept {}
  // The object is complete: its members may be visited from now on.
  virtual void heap_constructed() noexcept {}
  // Frees the object once its last weak count has gone.
  virtual void heap_free() noexcept { delete this; }

 private:
  friend class GcCollector;
  // Added to the strong count of an object that is not on the heap, so that no release can
  // take it to zero.
  static constexpr int32_t kOffHeap = 1 << 28;
  // Added by the collector to the objects it is freeing: weak references read them as dead, and
  // the references among them can be dropped without any of them reaching zero early.
  static constexpr int32_t kCondemned = 1 << 29;

  std::atomic<int32_t> strong_;
  std::atomic<int32_t> weak_{1};
};

// A heap object that holds values: arrays, structs (typed records included) and methods. The
// cycle collector finds the references among them through gc_traverse.
class GcObject : public HeapObject {
 public:
  // Visits every value the object holds a strong reference through.
  virtual void gc_traverse(GcVisitor& visit) noexcept = 0;
  // Whether the collector watches this object (made by make_ref on the main thread).
  bool gc_tracked() const noexcept { return gc_index_ >= 0; }

 protected:
  void heap_constructed() noexcept override;
  void heap_free() noexcept override;

 private:
  friend class GcCollector;
  static constexpr int32_t kNotInSet = INT32_MIN;
  static constexpr int32_t kReachable = INT32_MAX;
  int32_t gc_index_ = -1;        // position in the collector's list, -1 when untracked
  int32_t gc_refs_ = kNotInSet;  // the collector's working count during a collection
};

// Intrusive strong pointer to a heap object.
template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  explicit Ref(T* p) noexcept : p_(p) {
    if (p_) p_->retain();
  }
  Ref(const Ref& o) noexcept : p_(o.p_) {
    if (p_) p_->retain();
  }
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& o) noexcept : p_(o.get()) {
    if (p_) p_->retain();
  }
  ~Ref() {
    if (p_) p_->release();
  }
  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  bool operator==(const Ref& o) const noexcept { return p_ == o.p_; }
  // Gives up ownership without releasing.
  T* leak() noexcept { return std::exchange(p_, nullptr); }
  // Adopts a pointer whose strong count was already taken.
  static Ref adopt(T* p) noexcept {
    Ref r;
    r.p_ = p;
    return r;
  }

 private:
  T* p_ = nullptr;
};

// Makes a heap object and takes over its creator's strong count.
template <class T, class... A>
Ref<T> make_ref(A&&... a) {
  T* p = new T(std::forward<A>(a)...);
  p->finish_construction();
  return Ref<T>::adopt(p);
}

}  // namespace engine
