/*
 * Keeps one grid of square cells per object type, so that the fighters near a point can be found
 * without testing all of them. TargetGrid::of is the way in: it rebuilds a grid whose instance
 * list has changed, applies the pending moves to every current grid and returns the one asked for,
 * ready for within. Members sit in linked lists threaded through members_ by index, one list per
 * cell and one for fighters beyond the bounds; those without a finite position are in no list.
 * Fetch the grid through of before querying, as within itself does no refreshing.
 */
#include "src/combat/target_grid.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/world/instance_lists.h"
#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

namespace {

// About this many members share a cell when they are spread evenly over the grid.
constexpr double kMembersPerCell = 2;
// Also keeps the cell size above zero when all members stand on one point or one line, where the
// area is 0.
constexpr double kLeastCell = 16;
// The grid covers the members' bounds at its making and this share of their size around them,
// so that a fighter walking out of the crowd stays in a cell for a while.
constexpr double kBorder = 0.25;

// The grids are held by pointer, so one returned by of stays where it is when by_object grows.
// moved is a buffer reused between calls.
struct Grids {
  std::vector<std::pair<const ObjectInfo*, std::unique_ptr<TargetGrid>>> by_object;
  std::vector<Instance*> moved;
};

Grids& grids() {
  static Grids* g = new Grids();  // lives as long as the program
  return *g;
}

}  // namespace

// Index into members_, or -1 for an instance that is not a member. In the dense table, with
// first_number_ 1000, instance 1007 is found at entry 7; otherwise the sorted table is searched.
int32_t TargetGrid::slot(const Instance& i) const noexcept {
  const int64_t number = i.id_number();
  if (!slot_of_.empty()) {
    const int64_t k = number - first_number_;
    if (k < 0 || k >= static_cast<int64_t>(slot_of_.size())) return -1;
    return slot_of_[static_cast<size_t>(k)];
  }
  const auto at =
      std::lower_bound(by_number_.begin(), by_number_.end(), number,
                       [](const std::pair<int64_t, int32_t>& e, int64_t n) { return e.first < n; });
  return at != by_number_.end() && at->first == number ? at->second : -1;
}

// Null if the value names no object. The version is compared before moves are taken, so the grid
// asked for is current when they arrive. The last test bounds the outside list: with 80 members,
// 18 may be outside and the 19th causes a rebuild.
TargetGrid* TargetGrid::of(const Value& object) {
  const ObjectInfo* info = object_info(object);
  if (!info) return nullptr;
  Grids& g = grids();
  TargetGrid* grid = nullptr;
  for (auto& [o, gr] : g.by_object) {
    if (o == info) grid = gr.get();
  }
  if (!grid) {
    g.by_object.emplace_back(info, std::make_unique<TargetGrid>());
    grid = g.by_object.back().second.get();
  }
  if (grid->version_ != object_list_version(*info)) grid->rebuild(*info);
  target_grids_take_moves();
  // Too many have walked out of the grid's bounds to visit them on every query.
  if (grid->outside_count_ > 8 + grid->members_.size() / 8) grid->rebuild(*info);
  return grid;
}

// Hands one batch of moves to all grids, since the buffer is cleared on the next call. A grid
// skipped as out of date loses nothing: its rebuild reads the positions afresh.
void target_grids_take_moves() {
  Grids& g = grids();
  g.moved.clear();
  instance_take_moved(g.moved);
  if (g.moved.empty()) return;
  for (auto& [o, grid] : g.by_object) {
    // A grid behind its list holds instances that may be gone: it is made again when asked.
    if (grid->version_ != object_list_version(*o)) continue;
    for (Instance* i : g.moved) {
      const int32_t m = grid->slot(*i);
      if (m < 0) continue;
      TargetGrid::Member& mem = grid->members_[static_cast<size_t>(m)];
      const o_combatant& f = *mem.fighter;
      // Done even when the cell stays the same. The maxima only grow here; rebuild starts them
      // again from 0.
      grid->note_radius(f.radius);
      const int32_t cell = grid->cell_of(f.x, f.y);
      if (cell != mem.cell) {
        // Unlink first: link overwrites the neighbours that unlink needs to close the gap.
        grid->unlink(m);
        grid->link(m, cell);
      }
    }
  }
}

void TargetGrid::rebuild(const ObjectInfo& object) {
  object_ = &object;
  version_ = object_list_version(object);
  members_.clear();
  const std::vector<Instance*>& list = object_instance_list(object);
  // Inverted bounds: if no member has a finite position, lo_x stays above hi_x and the grid is
  // made with no cells.
  double lo_x = INFINITY, lo_y = INFINITY, hi_x = -INFINITY, hi_y = -INFINITY;
  int64_t lo_n = INT64_MAX, hi_n = INT64_MIN;
  max_radius_ = max_abs_radius_ = 0;
  for (Instance* i : list) {
    o_combatant* f = instance_cast<o_combatant>(i);
    if (!f) continue;
    members_.push_back(Member{f, kNowhere, -1, -1});
    instance_watch_position(*i, true);
    lo_n = std::min(lo_n, i->id_number());
    hi_n = std::max(hi_n, i->id_number());
    note_radius(f->radius);
    const double x = f->x, y = f->y;
    // Such a member stays in members_ and can be linked once it moves to a finite place, but it
    // must not stretch the bounds.
    if (!std::isfinite(x) || !std::isfinite(y)) continue;
    lo_x = std::min(lo_x, x);
    lo_y = std::min(lo_y, y);
    hi_x = std::max(hi_x, x);
    hi_y = std::max(hi_y, y);
  }
  slot_of_.clear();
  by_number_.clear();
  first_number_ = lo_n;
  const double n_members = static_cast<double>(members_.size());
  // The dense table is used while the numbers span at most 64 per member plus 4096, which is 10496
  // for 100 members. Gaps hold -1.
  if (!members_.empty() && static_cast<double>(hi_n - lo_n) <= 64 * n_members + 4096) {
    slot_of_.assign(static_cast<size_t>(hi_n - lo_n + 1), -1);
    for (size_t m = 0; m < members_.size(); ++m) {
      slot_of_[static_cast<size_t>(members_[m].fighter->id_number() - lo_n)] =
          static_cast<int32_t>(m);
    }
  } else if (!members_.empty()) {
    // Numbers far apart: a sorted table in place of a sparse one.
    for (size_t m = 0; m < members_.size(); ++m) {
      by_number_.emplace_back(members_[m].fighter->id_number(), static_cast<int32_t>(m));
    }
    std::sort(by_number_.begin(), by_number_.end());
  }
  cols_ = rows_ = 0;
  if (lo_x <= hi_x) {
    const double w = hi_x - lo_x, h = hi_y - lo_y;
    const double n = n_members;
    // For 200 members over 1000 by 1000, the root of 1000 * 1000 * 2 / 200 gives cells of 100.
    size_ = std::max(kLeastCell, std::sqrt(w * h * kMembersPerCell / n));
    x0_ = lo_x - kBorder * w - size_;
    y0_ = lo_y - kBorder * h - size_;
    const double span_x = (1 + 2 * kBorder) * w + 2 * size_;
    const double span_y = (1 + 2 * kBorder) * h + 2 * size_;
    // A long thin crowd would make too many cells of the least size.
    const double most = 4 * n + 16;
    // Larger cells keep the origin and the spans, so the same area stays covered.
    if ((span_x / size_) * (span_y / size_) > most) {
      size_ = std::sqrt(span_x * span_y / most);
    }
    inv_size_ = 1 / size_;
    cols_ = static_cast<int32_t>(std::ceil(span_x * inv_size_));
    rows_ = static_cast<int32_t>(std::ceil(span_y * inv_size_));
    cols_ = std::max(cols_, 1);
    rows_ = std::max(rows_, 1);
    // Allowance for rounding, growing with the size of the coordinates; within subtracts it before
    // ruling a cell out.
    cell_slack_ = 1e-3 + 1e-6 * (std::fabs(x0_) + std::fabs(y0_) + (cols_ + rows_) * size_);
  }
  // The outside list takes the index just after the last cell, hence the one extra head.
  outside_ = cols_ * rows_;
  head_.assign(static_cast<size_t>(outside_) + 1, -1);
  outside_count_ = 0;
  for (size_t m = 0; m < members_.size(); ++m) {
    const o_combatant& f = *members_[m].fighter;
    link(static_cast<int32_t>(m), cell_of(f.x, f.y));
  }
}

// The range is tested on doubles before the casts, as a huge coordinate would not fit an int32_t.
// Cells run row by row: with 17 columns, column 3 of row 2 is 2 * 17 + 3 = 37.
int32_t TargetGrid::cell_of(double x, double y) const noexcept {
  if (!std::isfinite(x) || !std::isfinite(y)) return kNowhere;
  const double fx = std::floor((x - x0_) * inv_size_), fy = std::floor((y - y0_) * inv_size_);
  if (!(fx >= 0 && fx < cols_ && fy >= 0 && fy < rows_)) return outside_;
  return static_cast<int32_t>(fy) * cols_ + static_cast<int32_t>(fx);
}

// Puts the member at the front of the list. It must not be in another list at the time.
void TargetGrid::link(int32_t m, int32_t cell) noexcept {
  Member& mem = members_[static_cast<size_t>(m)];
  mem.cell = cell;
  mem.prev = mem.next = -1;
  if (cell == kNowhere) return;
  int32_t& head = head_[static_cast<size_t>(cell)];
  mem.next = head;
  if (head >= 0) members_[static_cast<size_t>(head)].prev = m;
  head = m;
  if (cell == outside_) ++outside_count_;
}

void TargetGrid::unlink(int32_t m) noexcept {
  Member& mem = members_[static_cast<size_t>(m)];
  if (mem.cell == kNowhere) return;
  // No previous member means this one is the head, so the head moves on instead.
  if (mem.prev >= 0) {
    members_[static_cast<size_t>(mem.prev)].next = mem.next;
  } else {
    head_[static_cast<size_t>(mem.cell)] = mem.next;
  }
  if (mem.next >= 0) members_[static_cast<size_t>(mem.next)].prev = mem.prev;
  if (mem.cell == outside_) --outside_count_;
  mem.cell = kNowhere;
  mem.prev = mem.next = -1;
}

// Appends to out without clearing it. The test is on centres and includes the edge, so a caller
// who wants touching bodies must add the radius to reach. A negative or NaN reach finds nothing.
void TargetGrid::within(double x, double y, double reach, std::vector<o_combatant*>& out) {
  if (!std::isfinite(x) || !std::isfinite(y) || !(reach >= 0)) return;
  thread_local std::vector<int32_t> found;
  found.clear();
  auto visit_list = [&](int32_t head) {
    for (int32_t m = head; m >= 0; m = members_[static_cast<size_t>(m)].next) {
      const o_combatant& f = *members_[static_cast<size_t>(m)].fighter;
      if (!f.live()) continue;
      if (!(std::hypot(f.x - x, f.y - y) <= reach)) continue;
      found.push_back(m);
    }
  };
  // Fighters outside have no cell to rule them out by, so every query tests them all.
  visit_list(head_[static_cast<size_t>(outside_)]);
  if (cols_ > 0) {
    // The cells the square around the circle touches.
    const double lo_x = std::floor((x - reach - x0_) * inv_size_) - 1;
    const double hi_x = std::floor((x + reach - x0_) * inv_size_) + 1;
    const double lo_y = std::floor((y - reach - y0_) * inv_size_) - 1;
    const double hi_y = std::floor((y + reach - y0_) * inv_size_) + 1;
    const int32_t cx0 = static_cast<int32_t>(std::clamp(lo_x, 0.0, cols_ - 1.0));
    // The lower limit of -1 leaves the loop empty when the circle lies wholly left of the grid;
    // the rows work the same way. Clamping before the cast also copes with a huge reach.
    const int32_t cx1 = static_cast<int32_t>(std::clamp(hi_x, -1.0, cols_ - 1.0));
    const int32_t cy0 = static_cast<int32_t>(std::clamp(lo_y, 0.0, rows_ - 1.0));
    const int32_t cy1 = static_cast<int32_t>(std::clamp(hi_y, -1.0, rows_ - 1.0));
    for (int32_t cy = cy0; cy <= cy1; ++cy) {
      for (int32_t cx = cx0; cx <= cx1; ++cx) {
        const int32_t head = head_[static_cast<size_t>(cy * cols_ + cx)];
        if (head >= 0 && !(cell_floor(cx, cy, x, y) - cell_slack_ > reach)) visit_list(head);
      }
    }
  }
  // List order depends on past moves; sorting the indices restores the order of the object's
  // instance list.
  std::sort(found.begin(), found.end());
  for (int32_t m : found) out.push_back(members_[static_cast<size_t>(m)].fighter);
}

// A radius of -30 can raise only the absolute maximum. NaN fails both tests and changes nothing.
void TargetGrid::note_radius(double r) noexcept {
  if (r > max_radius_) max_radius_ = r;
  if (std::fabs(r) > max_abs_radius_) max_abs_radius_ = std::fabs(r);
}

// Shortest distance from the point to the cell, 0 inside it. For a cell from 100 to 150 and x =
// 180, dx is 30.
double TargetGrid::cell_floor(int32_t cx, int32_t cy, double x, double y) const noexcept {
  const double left = x0_ + cx * size_, top = y0_ + cy * size_;
  const double dx = std::max({left - x, 0.0, x - (left + size_)});
  const double dy = std::max({top - y, 0.0, y - (top + size_)});
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace skirmada
