/*
 * Keeps a panel below the status frames and above the lower margin, first by resizing the dude
 * pictures in it, then by moving it. A call that changes the pictures returns without moving the
 * panel, so it takes a further call, after the new layout, to place it.
 */
#include "src/screens/reward_panel_placement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/array.h"
#include "src/graphics/resolution.h"
#include "src/startup/init_qlory.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kMargin = 20;
// The pictures' height as built: 0.3 of the layout's safe height.
double natural_picture_height() { return real(RESOLUTION_SAFE_HEIGHT) * 0.3; }

// Null when the frame does not exist or its edge is not a TrellaneBox; callers must check.
const TrellaneBox* edge_of(const Value& id) {
  if (!tl_exists(id)) return nullptr;
  const Trellane* f = tl_frame(id);
  return f ? struct_cast<TrellaneBox>(f->edge) : nullptr;
}

void collect_pictures(const Value& id, std::vector<Value>& out) {
  for (const Value& child : array_items(tl_get_children(id))) {
    if (child["name"] == Value("Dude Sprite")) out.push_back(child["id"]);
    collect_pictures(child["id"], out);
  }
}

}  // namespace

void reward_panel_keep_in_view(const Value& panel_id) {
  const TrellaneBox* panel = edge_of(panel_id);
  // A panel with no height yet has nothing to measure.
  if (!panel || panel->height.number() <= 0) return;
  double status_bottom = 0;
  for (const char* id : {"round_number_frame", "cash_tracker"}) {
    if (const TrellaneBox* b = edge_of(Value(id))) {
      status_bottom = std::max(status_bottom, b->bottom.number());
    }
  }
  const double height = panel->height.number();
  const double top = status_bottom > 0 ? status_bottom + kMargin : 0;
  const double room = GUIHEIGHT - kMargin - top;

  // The pictures give up what the panel lacks, or take back what they gave.
  std::vector<Value> pictures;
  collect_pictures(panel_id, pictures);
  if (!pictures.empty()) {
    const TrellaneBox* first = edge_of(pictures.front());
    const double natural = natural_picture_height();
    const double now = first ? first->height.number() : natural;
    // With room 900, height 1000 and pictures at 300, the result is 300 - 100 = 200, held between
    // half and all of the natural height.
    const double wanted = std::clamp(now + std::floor(room - height), natural / 2, natural);
    // Differences under one pixel are ignored, so rounding cannot keep the panel from being
    // placed.
    if (first && std::abs(wanted - now) >= 1) {
      for (const Value& p : pictures) tl_set_height(p, wanted);
      return;  // placed once the panel has its new height
    }
  }

  const double half = height / 2;
  // The lower limit is applied last, so it wins when the panel is taller than the room.
  const double y = std::min(std::max(GUI_YCENTER, top + half), GUIHEIGHT - kMargin - half);
  if (std::abs(panel->ycenter.number() - y) > 0.5 ||
      std::abs(panel->xcenter.number() - GUI_XCENTER) > 0.5) {
    tl_set_position(panel_id, GUI_XCENTER, y);
  }
}

}  // namespace skirmada
