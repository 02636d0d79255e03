#pragma once
// The fighters of one object (and of its descendants) kept in square cells by position, so that
// a fighter looking for the nearest foe visits the cells around it instead of every foe.
//
// The grid follows the engine's instance list for the object (object_list_version) and the
// positions its members are given (instance_watch_position): it is rebuilt when the list
// changed and a member moves cell when its x or y was written. A query gives the foes a plain
// visit of the list in creation order could choose, in that order, so that replaying the visit
// over them picks the same foe, ties included (see nearest_candidates).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "src/combat/o_combatant.h"

namespace skirmada {

class TargetGrid {
 public:
  // The grid of the object's fighters, brought up to date with the instance list and every
  // position written since the last query. Null when `object` is not an object.
  static TargetGrid* of(const engine::Value& object);

  // Appends to `out`, in the order `with` visits them, the live fighters for which
  // accept(fighter) holds and whose distance to (x, y) less the two radii,
  //   point_distance(f.x, f.y, x, y) - (f.radius + radius),
  // is within `slack` of the least such distance, leaving out those whose distance is not below
  // `limit` by more than math_epsilon (real_lt). With slack at least tie_slack(), a visit that
  // keeps the first of the accepted fighters whose distance is below the best so far (real_lt)
  // chooses the same fighter over these as over every fighter. accept must only read.
  template <class Accept>
  void nearest_candidates(double x, double y, double radius, double limit, double slack,
                          Accept&& accept, std::vector<o_combatant*>& out);

  // The candidates of a fighter's choice of a target: nearest_candidates of the foes other than
  // the ethereal that can_choose accepts, with the tie slack; when there are none, those of the
  // ethereal ones, which count only when no other foe can be chosen.
  template <class CanChoose>
  void target_candidates(double x, double y, double radius, double limit, CanChoose&& can_choose,
                         std::vector<o_combatant*>& out) {
    const size_t before = out.size();
    nearest_candidates(
        x, y, radius, limit, tie_slack(),
        [&](const o_combatant& o) { return !o.ethereal && can_choose(o); }, out);
    if (out.size() > before) return;
    nearest_candidates(
        x, y, radius, limit, tie_slack(),
        [&](const o_combatant& o) { return o.ethereal && can_choose(o); }, out);
  }

  // The slack for which the visit over the candidates chooses as over all: between the least
  // distance m and m + (n + 1) * 2 * math_epsilon there is a gap of at least 2 * math_epsilon
  // free of any of the n members' distances, so a fighter beyond it never takes the choice from
  // one below it, and never keeps it from one.
  double tie_slack() const noexcept {
    return (static_cast<double>(members_.size()) + 1) * 2 * engine::math_epsilon;
  }

  // Appends to `out`, in the order `with` visits them, the live fighters that may lie within
  // `reach` of (x, y): every one that does, and some a little farther. Those whose x or y is
  // not finite are left out: they are at no finite distance.
  void within(double x, double y, double reach, std::vector<o_combatant*>& out);

  // At least the radius of every member, and at least the size of any member's radius.
  double max_radius() const noexcept { return max_radius_; }
  double max_abs_radius() const noexcept { return max_abs_radius_; }

 private:
  struct Member {
    o_combatant* fighter;
    int32_t cell;  // kNowhere, outside_ or a cell's index
    int32_t prev, next;
  };
  static constexpr int32_t kNowhere = -1;  // x or y is not finite: never at a finite distance

  void rebuild(const engine::ObjectInfo& object);
  int32_t slot(const engine::Instance& i) const noexcept;  // the member index, or -1
  int32_t cell_of(double x, double y) const noexcept;
  void link(int32_t m, int32_t cell) noexcept;
  void note_radius(double r) noexcept;
  void unlink(int32_t m) noexcept;
  // The least distance from (x, y) to the cell.
  double cell_floor(int32_t cx, int32_t cy, double x, double y) const noexcept;
  // A floor of the distance the engine's point_distance gives for a point at least `floor`
  // away, with the rounding of its floats and of the placement in cells taken off.
  double rounded_floor(double floor) const noexcept { return floor * (1 - 1e-6) - cell_slack_; }

  const engine::ObjectInfo* object_ = nullptr;
  uint64_t version_ = ~uint64_t{0};
  std::vector<Member> members_;  // in creation order, as `with` visits them
  // Member index by instance number less first_number_, -1 for others; or, when the numbers
  // lie far apart, (number, member index) sorted by number.
  std::vector<int32_t> slot_of_;
  int64_t first_number_ = 0;
  std::vector<std::pair<int64_t, int32_t>> by_number_;
  double x0_ = 0, y0_ = 0, size_ = 1, inv_size_ = 1;
  int32_t cols_ = 0, rows_ = 0;
  int32_t outside_ = 0;        // the cell index of the list of members outside the grid
  std::vector<int32_t> head_;  // the first member of each cell (and of the outside list), or -1
  double max_radius_ = 0;      // the largest radius a member had when placed
  double max_abs_radius_ = 0;  // and the largest size of one
  double cell_slack_ = 0;      // how far the rounding can take a member out of its cell
  size_t outside_count_ = 0;   // members in the outside list

  friend void target_grids_take_moves();
};

template <class Accept>
void TargetGrid::nearest_candidates(double x, double y, double radius, double limit, double slack,
                                    Accept&& accept, std::vector<o_combatant*>& out) {
  if (!std::isfinite(x) || !std::isfinite(y) || std::isnan(radius)) return;
  struct Found {
    int32_t member;
    double d;
  };
  thread_local std::vector<Found> found;
  found.clear();
  double best = INFINITY;
  auto bound = [&] { return std::min(best + slack, limit); };
  auto visit_list = [&](int32_t head) {
    for (int32_t m = head; m >= 0; m = members_[static_cast<size_t>(m)].next) {
      o_combatant& f = *members_[static_cast<size_t>(m)].fighter;
      if (!f.live()) continue;
      const double d = engine::point_distance(f.x, f.y, x, y) - (f.radius + radius);
      if (!(d <= bound()) || !engine::real_lt(d, limit)) continue;
      if (!accept(f)) continue;
      found.push_back(Found{m, d});
      if (d < best) best = d;
    }
  };
  visit_list(head_[static_cast<size_t>(outside_)]);
  if (cols_ > 0) {
    const double reach = max_radius_ + radius;
    const int32_t qx = static_cast<int32_t>(
        std::clamp(std::floor((x - x0_) * inv_size_), -1.0, static_cast<double>(cols_)));
    const int32_t qy = static_cast<int32_t>(
        std::clamp(std::floor((y - y0_) * inv_size_), -1.0, static_cast<double>(rows_)));
    const int32_t last_ring = std::max(std::max(qx, cols_ - 1 - qx), std::max(qy, rows_ - 1 - qy));
    auto visit_cell = [&](int32_t cx, int32_t cy) {
      const int32_t head = head_[static_cast<size_t>(cy * cols_ + cx)];
      if (head >= 0 && !(rounded_floor(cell_floor(cx, cy, x, y)) - reach > bound())) {
        visit_list(head);
      }
    };
    for (int32_t r = 0; r <= last_ring; ++r) {
      // Every cell of ring r lies at least r - 1 cells away.
      if (r >= 2 && rounded_floor((r - 1) * size_) - reach > bound()) break;
      const int32_t xlo = std::max(qx - r, 0), xhi = std::min(qx + r, cols_ - 1);
      for (int32_t cy = std::max(qy - r, 0); cy <= std::min(qy + r, rows_ - 1); ++cy) {
        if (cy == qy - r || cy == qy + r) {
          for (int32_t cx = xlo; cx <= xhi; ++cx) visit_cell(cx, cy);
        } else {
          if (qx - r >= 0) visit_cell(qx - r, cy);
          if (r > 0 && qx + r < cols_) visit_cell(qx + r, cy);
        }
      }
    }
  }
  if (found.empty()) return;
  // The members are kept in the list's order.
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.member < b.member; });
  const double keep = best + slack;
  for (const Found& c : found) {
    if (c.d <= keep) out.push_back(members_[static_cast<size_t>(c.member)].fighter);
  }
}

// Brings every grid up to date with the positions written since the last call (each query does
// it for its own grid; the grids share one list of moves).
void target_grids_take_moves();

}  // namespace skirmada
