#pragma once
// The registry of a numbered engine kind: ds containers (lists, maps, priority queues, grids,
// queues, stacks), buffers, particle systems and particle types, text files.
//
// Each kind keeps one HandleRegistry of the objects it gives out. Handles count up from 0 per
// kind and are never handed out twice (until reset(), which starts a fresh engine), so a
// destroyed handle stays dead and can never reach an object made later. Lookups remember the
// last four handles found, since code tends to go back and forth between a handful of objects
// (a pool and its return list) for a while; the live objects are
// kept in handle order, which is their creation order, for the kinds that visit them all.
//
// A registry belongs to one thread, or to the lock its kind holds around it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class HandleRegistry {
 public:
  using Entry = std::pair<int64_t, std::unique_ptr<T>>;

  // Walks the live objects, skipping the places of removed ones.
  template <class It>
  class Walk {
   public:
    Walk(It at, It end) noexcept : at_(at), end_(end) { skip(); }
    decltype(auto) operator*() const noexcept { return *at_; }
    decltype(auto) operator->() const noexcept { return &*at_; }
    Walk& operator++() noexcept {
      ++at_;
      skip();
      return *this;
    }
    bool operator==(const Walk& o) const noexcept { return at_ == o.at_; }

   private:
    void skip() noexcept {
      while (at_ != end_ && !at_->second) ++at_;
    }
    It at_, end_;
  };

  // Takes the object and gives its handle.
  int64_t add(std::unique_ptr<T> object) {
    const int64_t id = next_++;
    live_.emplace_back(id, std::move(object));
    return id;
  }
  template <class... A>
  int64_t create(A&&... a) {
    return add(std::make_unique<T>(std::forward<A>(a)...));
  }

  // The object of a handle, or nullptr when it was never given or has been removed.
  T* find(int64_t id) const noexcept {
    for (const Recent& r : recent_) {
      if (r.id == id) return r.object;
    }
    return search(id);
  }

  // Takes the object out; its handle stays dead. nullptr when there was none. The place it
  // leaves is reclaimed later, in one pass over many removals.
  std::unique_ptr<T> take(int64_t id) {
    auto it = position(id);
    if (it == live_.end() || it->first != id || !it->second) return nullptr;
    std::unique_ptr<T> out = std::move(it->second);
    forget(id);
    if (++removed_ > 16 && removed_ * 2 > live_.size()) {
      std::erase_if(live_, [](const Entry& e) { return !e.second; });
      removed_ = 0;
    }
    return out;
  }
  // Destroys the object; false when there was none.
  bool erase(int64_t id) { return take(id) != nullptr; }

  // Removes every object; the numbering goes on.
  void clear() {
    live_.clear();
    removed_ = 0;
    for (Recent& r : recent_) r = Recent{};
  }
  // Removes every object and starts the numbering again from 0.
  void reset() {
    clear();
    next_ = 0;
  }

  size_t size() const noexcept { return live_.size() - removed_; }
  bool empty() const noexcept { return size() == 0; }
  // The live objects in handle order, as (handle, object) pairs. Adding or removing objects
  // while walking invalidates the walk.
  auto begin() noexcept { return Walk<Iter>(live_.begin(), live_.end()); }
  auto end() noexcept { return Walk<Iter>(live_.end(), live_.end()); }
  auto begin() const noexcept { return Walk<ConstIter>(live_.begin(), live_.end()); }
  auto end() const noexcept { return Walk<ConstIter>(live_.end(), live_.end()); }

 private:
  using Iter = typename std::vector<Entry>::iterator;
  using ConstIter = typename std::vector<Entry>::const_iterator;

  // The first place whose handle is not below id. Handles are distinct and ascending, so the
  // place of a handle is at most its distance from the first one, and a handle found too high
  // by k lies at most k places further back: the search looks there first and steps back, and
  // only what a few steps leave open is bisected. With no compaction since the handle was given
  // the first look finds it.
  size_t place(int64_t id) const noexcept {
    const size_t n = live_.size();
    if (n == 0 || id <= live_.front().first) return 0;
    size_t lo = 0, hi = n;  // the answer lies in [lo, hi]
    auto g = static_cast<size_t>(
        std::min<uint64_t>(n - 1, static_cast<uint64_t>(id - live_.front().first)));
    for (int step = 0; step < 4; ++step) {
      const int64_t at = live_[g].first;
      if (at == id) return g;
      if (at < id) {
        lo = g + 1;
        break;
      }
      hi = g;
      const auto over = static_cast<uint64_t>(at - id);
      lo = std::max<size_t>(lo, over < g ? g - static_cast<size_t>(over) : 0);
      if (lo >= hi) break;
      g = lo;
    }
    return static_cast<size_t>(
        std::lower_bound(live_.begin() + static_cast<std::ptrdiff_t>(lo),
                         live_.begin() + static_cast<std::ptrdiff_t>(hi), id,
                         [](const Entry& e, int64_t key) { return e.first < key; }) -
        live_.begin());
  }
  ConstIter position(int64_t id) const noexcept {
    return live_.begin() + static_cast<std::ptrdiff_t>(place(id));
  }
  Iter position(int64_t id) noexcept {
    return live_.begin() + static_cast<std::ptrdiff_t>(place(id));
  }
  // A handle not among the last found: searched for, and remembered first when live.
  [[gnu::noinline]] T* search(int64_t id) const noexcept {
    auto it = position(id);
    if (it == live_.end() || it->first != id || !it->second) return nullptr;
    for (size_t i = std::size(recent_) - 1; i > 0; --i) recent_[i] = recent_[i - 1];
    recent_[0] = Recent{id, it->second.get()};
    return recent_[0].object;
  }
  void forget(int64_t id) noexcept {
    for (Recent& r : recent_) {
      if (r.id == id) r = Recent{};
    }
  }

  // In handle order; a removed object leaves its handle with no object until the next
  // compaction.
  std::vector<Entry> live_;
  size_t removed_ = 0;
  int64_t next_ = 0;
  struct Recent {
    int64_t id = -1;
    T* object = nullptr;
  };
  mutable Recent recent_[4];
};

}  // namespace engine
