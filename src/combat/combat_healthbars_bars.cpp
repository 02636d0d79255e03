// The blocks of the health-bar column: vertical bars of a fighter type with their overlays, the
// single and counter horizontal bars, the dude counter and the class counters.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/healthbar_visual.h"
#include "src/combat/hud_edge.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/data/struct_in_place.h"
#include "src/core/text/numberstring.h"
#include "src/graphics/color_functions.h"
#include "src/graphics/draw_text_functions.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/settings/skd_settings.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/ui_kit.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/dude_type_registry.h"
#include "src/zuvov/hacker.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kFriendlyBright = 4886546, kFriendlyDark = 4079908;
constexpr double kEnemyBright = 2883781, kEnemyDark = 74;
constexpr double kYellow = 65535, kCream = 13887992, kWhite = 16777215;
// The thickness of the dark strip at the foot of a vertical bar or at the left of a horizontal
// one; the coloured part starts beyond it.
constexpr double kInset = 4;

bool near(double a, double b) { return std::fabs(a - b) < 0.00001; }
// Tweens and divisions can leave tiny remainders. Treating them as nothing keeps slivers of an
// overlay from being drawn.
bool above_zero(double v) { return v > 0.00001; }

// A fighter's hpmax from its stats, the name hashed once.
double hpmax_of(const Value& stats) {
  static const int32_t hpmax = variable_get_hash("hpmax");
  return struct_get_from_hash(stats, hpmax).number();
}

// A visual without this add-on gives 0, which the drawing code takes as nothing to show.
double addon_current(const Value& a) {
  const HealthbarAddon* p = struct_cast<HealthbarAddon>(a);
  return p ? p->current.number() : 0;
}

// ceil(100 x the sort value), a value within the tolerance of a whole number counting as it.
double sort_key(const Value& record) {
  // A record may be a typed Combatant or a plain struct. The typed one is read through its
  // members, the other by field name, and both must lead to the same key.
  const Combatant* c = combatant_of(record);
  const double k = 100 * (c ? c->healthbar_sort_value : record["healthbar_sort_value"]).number();
  // Without the tolerance, 0.07 x 100 comes out as 7.000000000000001 and ceil would make it 8. A
  // true fraction still goes up: 0.425 gives 43, and with an offset of 0.03 the key is 43.03.
  const double r = std::round(k);
  static const int32_t sort_offset = variable_get_hash("sort_offset");
  // A fighter's record holds the offset as a run-time field, at the same place in every record
  // of a block (each is set once, when the block is built): that place is checked first.
  static int32_t offset_place = -1;
  // A record that was not there when its block was built has no offset and counts as 0.
  double offset = 0;
  if (c) {
    const Value* v = struct_find_in_place(*const_cast<Combatant*>(c), sort_offset, offset_place);
    if (v && !v->is_undefined()) offset = v->number();
  } else {
    const Value o = struct_get_from_hash(record, sort_offset);
    if (!o.is_undefined()) offset = o.number();
  }
  return (near(k, r) ? r : std::ceil(k)) + offset;
}

double compare_records(const Value& a, const Value& b) {
  // Returns 1 when b has the higher key, which puts b first, so the order runs downwards as in
  // key_before.
  const double d = sort_key(b) - sort_key(a);
  return near(d, 0) ? 0 : (d > 0 ? 1 : -1);
}

// The order of two bars by their keys: the higher key first, keys within the tolerance tied.
bool key_before(double a, double b) {
  // A key is a whole number plus a multiple of 0.01, so two keys are either equal within the
  // tolerance or about 0.01 or more apart. That keeps ties consistent across several bars, as
  // std::stable_sort requires. 43.03 comes before 43.02, for example.
  const double d = a - b;
  return !near(d, 0) && d > 0;
}

// Memory that the step and draw of the bars a few places on will read, asked for ahead: the
// bars' visuals, records, add-ons and fighters lie all over the heap, and each is read a few
// fields at a time. Each stage asks for what the next link of the chain needs (visual, record,
// instance, fighter, its stores), reading only what the stage before asked for. Asking reads
// nothing that can change and changes nothing; the lines of an object are asked for by its
// expected size, before its type is known (a wrong guess only asks for lines that are not
// needed).
void prefetch_lines(const void* p, size_t size) {
  // The size must be above 0. The extra request for the last byte covers objects that start inside
  // a line: 100 bytes from byte 40 of a 64-byte line reach into three lines, and the steps 0 and
  // 64 alone would touch just two.
  const char* c = static_cast<const char*>(p);
  for (size_t k = 0; k < size; k += 64) __builtin_prefetch(c + k);
  __builtin_prefetch(c + size - 1);
}
template <class T>
void prefetch_object(const Value& v) {
  // No cast to T here: checking the type would read the very object whose memory has not arrived
  // yet.
  if (v.is_struct_value()) prefetch_lines(v.struct_obj(), sizeof(T));
}
// Both ends of each value: a value may straddle two lines.
void prefetch_values(std::initializer_list<const Value*> members) {
  for (const Value* m : members) prefetch_lines(m, sizeof(Value));
}
void prefetch_members(std::initializer_list<const void*> members) {
  for (const void* m : members) __builtin_prefetch(m);
}
// Reads the visual and its record's type, so it suits the stages that come after those two have
// been asked for. Null means that either is of another kind.
const Combatant* record_at(const ArrayItems& items, size_t i) {
  const HealthbarVisual* v = struct_cast<HealthbarVisual>(items[i]);
  return v ? combatant_of(v->combatant_struct) : nullptr;
}
void prefetch_bars_ahead(const ArrayItems& items, size_t i) {
  // The distances must fall along the chain. The bar at index 20 has its visual asked for at i =
  // 10, its add-ons at 12, its record at 14, its instance at 16, its fighter at 18 and its
  // damage-over-time records at 19.
  constexpr size_t kVisual = 10, kParts = 8, kRecord = 6, kInstance = 4, kFighter = 2, kHeld = 1;
  const size_t n = items.size();
  // Each stage checks its own distance against the length, so near the end of the list the far
  // stages drop out first and a single bar asks for nothing.
  if (i + kVisual < n) prefetch_object<HealthbarVisual>(items[i + kVisual]);
  if (i + kParts < n) {
    if (const HealthbarVisual* v = struct_cast<HealthbarVisual>(items[i + kParts])) {
      if (v->combatant_struct.is_struct_value()) {
        __builtin_prefetch(v->combatant_struct.struct_obj());  // its type, for the next stage
      }
      for (const Value* a : {&v->temp, &v->floof, &v->doom, &v->laughing_gas}) {
        prefetch_object<HealthbarAddon>(*a);
      }
    }
  }
  if (i + kRecord < n) {
    if (const Combatant* r = record_at(items, i + kRecord)) {
      prefetch_values(
          {&r->hp_percent, &r->instance, &r->stats, &r->id, &r->healthbar_sort_value, &r->type});
    }
  }
  if (i + kInstance < n) {
    if (const Combatant* r = record_at(items, i + kInstance)) {
      if (r->stats.is_struct_value()) __builtin_prefetch(r->stats.struct_obj());
      if (const Instance* inst = instance_get(r->instance)) prefetch_lines(inst, 128);
    }
  }
  if (i + kFighter < n) {
    if (const Combatant* r = record_at(items, i + kFighter)) {
      if (const o_combatant* f = instance_get<o_combatant>(r->instance)) {
        prefetch_values({&f->laughing_gas, &f->combatant_id, &f->bad_credit});
        prefetch_members({&f->team, &f->doom_stacks});
      }
    }
  }
  // The damage-over-time records a dude's bar reads the held damage of, once the fighter's
  // members asked for above have come in.
  if (i + kHeld < n) {
    if (const HealthbarVisual* v = struct_cast<HealthbarVisual>(items[i + kHeld])) {
      if (const Combatant* r = combatant_of(v->combatant_struct)) {
        if (const o_combatant* f = instance_get<o_combatant>(r->instance)) {
          prefetch_object<DamageOverTime>(f->laughing_gas);
          // The second record is fetched just for visuals that use it, as the others do not need
          // it for their bar.
          if (static_cast<bool>(v->uses_bad_credit)) prefetch_object<DamageOverTime>(f->bad_credit);
        }
      }
    }
  }
}

// The same colour at all four corners gives a flat fill, and the final false asks for a filled
// rectangle instead of an outline.
void fill(double x1, double y1, double x2, double y2, double c) {
  draw_rectangle_colour(x1, y1, x2, y2, c, c, c, c, false);
}

// The fields of a vertical block that its refresh and draw read every frame, by their names'
// hashes, found at the first use rather than at every read.
struct BlockFields {
  // These names must match the keys that _vertical_healthbars_frame puts into the renderer. A key
  // renamed on one side alone still compiles but is no longer found.
  int32_t combatant_structs = variable_get_hash("combatant_structs");
  int32_t healthbar_structs = variable_get_hash("healthbar_structs");
  int32_t combatant_type = variable_get_hash("combatant_type");
  int32_t healthbars_width = variable_get_hash("healthbars_width");
  int32_t healthbars_gap = variable_get_hash("healthbars_gap");
  int32_t bright_color = variable_get_hash("bright_color");
  int32_t dark_color = variable_get_hash("dark_color");
  int32_t floof_color = variable_get_hash("floof_color");
  int32_t friendly = variable_get_hash("friendly");
  int32_t should_draw_floof = variable_get_hash("should_draw_floof");
  int32_t should_draw_pact = variable_get_hash("should_draw_pact");
  int32_t should_draw_novocaine = variable_get_hash("should_draw_novocaine");
  int32_t should_draw_bad_credit = variable_get_hash("should_draw_bad_credit");
  int32_t should_draw_doom = variable_get_hash("should_draw_doom");
  int32_t should_draw_lich_damage = variable_get_hash("should_draw_lich_damage");
};

const BlockFields& block() {
  static const BlockFields fields;
  return fields;
}

Value field(const Value& self, int32_t hash) { return struct_get_from_hash(self, hash); }

// The re-sort of a type's bars after a change of hit points (sorting on). The draw then steps
// each visual's tween just before drawing it: a step reads and changes only its own bar, and
// drawing reads no bar's tween but its own, so this is the order of stepping every bar first.
void vertical_resort(const Value& self) {
  const Value structs = field(self, block().combatant_structs);
  const Value visuals = field(self, block().healthbar_structs);
  const std::string type = string(field(self, block().combatant_type));
  const double n = array_length(visuals);
  // With sorting switched off the mark stays in the table, so the bars catch up at their first
  // draw after it is switched on.
  if (static_cast<bool>(HEALTHBAR_SORTING) && struct_exists(COMBATANT_TYPE_HP_CHANGED, type)) {
    // The mark is taken out here so that the sort runs once per batch of changes; the next change
    // sets it again.
    struct_remove(COMBATANT_TYPE_HP_CHANGED, type);
    const ArrayItems& items = array_items(visuals);
    ArrayItems& order = array_items(structs);
    // A bar's record usually stands at its visual's place in the records' order (the last
    // re-sort put it there): its key is then taken while the record is at hand, just after its
    // refresh. That is its key after every refresh, since a refresh changes only its own record
    // and the key reads only that record.
    static std::vector<double> early_key;  // the draw runs on the main thread only
    static std::vector<char> early;
    early_key.resize(order.size());
    // early_key keeps old numbers from the previous sort, perhaps of another type. Clearing the
    // flags is what stops those from being used.
    early.assign(order.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
      prefetch_bars_ahead(items, i);
      const Value& visual = items[i];
      const HealthbarVisual* v = struct_cast<HealthbarVisual>(visual);
      const Value record = v ? v->combatant_struct : visual["combatant_struct"];
      // Every visual's record is refreshed in this loop before the second loop computes the
      // remaining keys, so no key is taken from a stale sort value.
      combatant_struct_refresh_sort_order(record);
      // Right after the block is built the two arrays can differ in order, since the visuals begin
      // with the knocked-out fighters. Such records fail this test and get their key in the second
      // loop.
      if (i < order.size() && combatant_of(record) && order[i].is_struct_value() &&
          order[i].struct_obj() == record.struct_obj()) {
        early_key[i] = sort_key(record);
        early[i] = 1;
      }
    }
    // Each record's key once, then a stable sort of the records by their keys: the same order
    // as comparing the records themselves, with no field read inside a comparison.
    std::vector<std::pair<double, Value>> keyed;
    keyed.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
      // std::move is a mere cast here; the value leaves the array inside emplace_back, after
      // sort_key has read it. From then until the write-back below the array holds moved-from
      // entries, so nothing in between may read it.
      keyed.emplace_back(early[i] ? early_key[i] : sort_key(order[i]), std::move(order[i]));
    }
    // Stability matters for ties: two fighters with equal keys keep the order they had, so their
    // bars do not trade places at each hit.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return key_before(a.first, b.first); });
    for (size_t i = 0; i < order.size(); ++i) order[i] = std::move(keyed[i].second);
    for (double i = 0; i < n && i < array_length(structs); ++i) {
      // The visuals stay where they are and the records move between them. Each place keeps the
      // height it was showing and eases from there to the hit points of its new fighter.
      struct_cast<HealthbarVisual>(visuals.at(static_cast<int64_t>(i)))->combatant_struct =
          structs.at(static_cast<int64_t>(i));
    }
  }
}

Value vertical_draw(const Value& self, Args args) {
  // Sorting comes before any step, so that each bar steps with the record it is about to show.
  vertical_resort(self);
  const Value visuals = field(self, block().healthbar_structs);
  const double n = array_length(visuals);
  if (n <= 0) return undefined;
  // Taken once and passed to every step, so all bars of the block work from the same frame values.
  const HealthbarStepShared shared = HealthbarStepShared::now();
  // Remains undefined while no inspector is open, and then no bar is highlighted.
  Value inspected;
  if (tl_exists("dude_inspector")) {
    const Value props = tl_get_frame_properties("dude_inspector");
    if (props.is_struct_value()) inspected = props["dude_id"];
  }
  const HudEdge e = hud_visual_edge(arg(args, 0));
  // B is the line the bars stand on, just above the dark strip, and A the height of a full bar. An
  // edge 100 high gives A = 96, and a fighter at half health a bar of 48.
  const double B = e.bottom - kInset, A = B - e.top;
  const double W = field(self, block().healthbars_width).number(),
               G = field(self, block().healthbars_gap).number();
  const double bright = field(self, block().bright_color).number(),
               dark = field(self, block().dark_color).number();
  const double floof_color = field(self, block().floof_color).number();
  const bool friendly = static_cast<bool>(field(self, block().friendly));
  const bool d_floof = static_cast<bool>(field(self, block().should_draw_floof));
  const bool d_pact = static_cast<bool>(field(self, block().should_draw_pact));
  const bool d_novocaine = static_cast<bool>(field(self, block().should_draw_novocaine));
  const bool d_bad_credit = static_cast<bool>(field(self, block().should_draw_bad_credit));
  const bool d_doom = static_cast<bool>(field(self, block().should_draw_doom));
  const bool d_lich = static_cast<bool>(field(self, block().should_draw_lich_damage));
  const Value temp_sprite = asset_get_index("sp_healthbar_temp_hp");
  double x = e.left;
  const ArrayItems& items = array_items(visuals);  // no step or drawing changes the list
  for (size_t i = 0; i < items.size(); ++i) {
    prefetch_bars_ahead(items, i);
    HealthbarVisual* v = struct_cast<HealthbarVisual>(items[i]);
    // An entry that is not a visual is passed over before x moves on, so it leaves no gap in the
    // row.
    if (!v) continue;
    // Must come before the reads below, which take the displayed values that this step has just
    // moved.
    v->step(shared);
    const Value& record = v->combatant_struct;
    const Combatant* r = combatant_of(record);
    // (no copy of the stats: a bar reads them in place)
    const double hpmax = r ? hpmax_of(r->stats) : hpmax_of(record["stats"]);
    auto ratio = [hpmax](const Value& addon) { return addon_current(addon) / hpmax; };
    const double p = v->hp_display_current.number();
    double h = engine::round(A * p), hf = 0;
    // Tests the target and not the displayed value: a fighter that has just fallen fades at once,
    // while its bar is still running down.
    const bool down = !above_zero(v->hp_target.number());
    if (down) draw_set_alpha(0.5);
    if (above_zero(p)) {
      const bool floof = d_floof && above_zero(addon_current(v->floof));
      if (floof) {
        const double q = std::min(1.0, ratio(v->floof));
        // The floof share stands at the foot and the health on top of it. With A = 96, health 0.5
        // and floof 0.25 the bar is 72 high, its lowest 24 in the floof colour. At health 0.9 the
        // sum is cut to 1, so the floof covers part of the health.
        h = engine::round(A * std::min(1.0, q + p));
        hf = engine::round(A * q);
      }
      // Screen y grows downwards, so the top of the bar is the smaller number.
      const double t = B - h;
      const bool is_inspected =
          !inspected.is_undefined() && (r ? r->id == inspected : record["id"] == inspected);
      fill(x, t, x + W, B, is_inspected ? color_change(bright, 1.5) : bright);
      if (floof) fill(x, B - hf, x + W, B, floof_color);
      // c marks how far the overlays have come. Each one starts where the last ended and moves c
      // down, so they stack from the top of the bar instead of hiding one another.
      double c = t;
      if (d_pact && above_zero(addon_current(v->pact))) {
        // The strip is cut at the bar's own height: with A = 96, a bar of 48 and a share of 0.75,
        // the wanted 72 becomes 48.
        const double bottom = t + std::min(A * std::min(1.0, ratio(v->pact)), h);
        fill(x, t, x + W, bottom, 8388674);
        c = bottom;
      }
      // The test on c skips the overlay when the ones above have already used up the bar.
      if (d_novocaine && above_zero(addon_current(v->laughing_gas)) && c < B - 0.00001) {
        const double bottom = std::min(B, c + A * std::min(1.0, ratio(v->laughing_gas)));
        fill(x, c, x + W, bottom, NOVOCAINE_HEALTHBAR_COLOR.number());
        c = bottom;
      }
      if (d_bad_credit && above_zero(addon_current(v->bad_credit)) && c < B - 0.00001) {
        const double bottom = std::min(B, c + A * std::min(1.0, ratio(v->bad_credit)));
        fill(x, c, x + W, bottom, 2889585);
        c = bottom;
      }
      if (d_doom && above_zero(addon_current(v->doom))) {
        // Doom is switched on for unfriendly blocks, where novocaine and bad credit are off, so c
        // normally still stands at the top. Limiting the share to p then keeps the strip within
        // the health shown.
        const double bottom = c + A * std::min(p, ratio(v->doom));
        fill(x, c, x + W, bottom, 0);
        c = bottom;
      }
      if (d_lich && above_zero(addon_current(v->lich))) {
        // This strip is measured upwards from the foot of the health, above the floof. With A =
        // 96, floof 24 and a share of 0.25 it runs from 48 to 24 above B. The max keeps it from
        // rising past the edge.
        fill(x, std::max(e.top, B - hf - A * std::min(p, ratio(v->lich))), x + W, B - hf, 0);
      }
      // The temporary hit points end by setting the alpha back to 1, which would undo the fading
      // of a fallen fighter's bar; leaving them out there keeps the strip at the foot faded as
      // well.
      if (above_zero(addon_current(v->temp)) && !down) {
        const double k = A * std::min(1.0, ratio(v->temp));
        // The overlay sits on top of the health while there is room. With A = 96, half health and
        // a share of 0.25 it covers 72 to 48 above B. On a full bar it cannot rise, so it slides
        // down over the uppermost 24 pixels of health.
        const double top = std::max(e.top, t - k), bottom = top + k;
        draw_set_alpha(0.6);
        draw_set_colour(11682510);
        const double b = 2;
        // The sprite fills the space between the two border lines, and a strip of 4 pixels or less
        // has none left for it.
        if (above_zero(k - 2 * b)) {
          draw_sprite_part_ext(temp_sprite, 0, 0, 0, W + 1, k - 2 * b, x, top + b + 1, 1, 1,
                               11682510, 0.6);
        }
        draw_line_width_colour(x - 1, top, x + W, top, 5, 11682510, 11682510);
        draw_line_width_colour(x - 1, bottom, x + W, bottom, 5, 11682510, 11682510);
        draw_set_alpha(1);
        draw_set_colour(kWhite);
      }
      // Drawn after the overlays so that the health level stays visible on top of them.
      draw_line_width_colour(x - 1, t, x + W, t, 3, kYellow, kYellow);
    } else if (friendly) {
      // The lookup may not be a struct yet, so that is tested before the name is searched. The
      // marker tells dudes from the earlier-knockout table apart from the others; an enemy's place
      // stays empty.
      const bool earlier = PREVIOUSLY_KNOCKED_OUT_ZUVOV_LOOKUP.is_struct_value() &&
                           struct_exists(PREVIOUSLY_KNOCKED_OUT_ZUVOV_LOOKUP, string(record["id"]));
      const Value marker = asset_get_index(earlier ? "sp_healthbar_knocked_out_earlier"
                                                   : "sp_healthbar_knocked_out");
      // The scale follows the bar width: 1 at 20 pixels, 0.625 when a crowded roster shrinks the
      // bars to 12.5. The sprite gets its own alpha of 1, so it is not faded with the bar.
      draw_sprite_ext(marker, 0, x + W / 2, B - W / 2 - 2, W / 20, W / 20, 0, kWhite, 1);
    }
    fill(x, B, x + W, B + kInset, dark);
    // The half alpha of a fallen fighter has to end here, or the next bars and whatever is drawn
    // later would be faded too.
    draw_set_alpha(1);
    // Moves on for an empty bar as well, so a fallen fighter keeps its place in the row.
    x += W + G;
  }
  return undefined;
}

// The text of a count over another, at the cell's height, left-aligned at x.
void draw_count(const HudEdge& e, double x, const std::string& text) {
  // The font must be set before the text is measured, since string_height uses the current font.
  font_set(FONT_OUTLINE, 0, 1);
  const double h = string_height(text);
  // Scales the text to the height of the cell: a text 25 high in a cell of 70 is drawn at 2.8. A
  // measured height of 0 falls back to 1 instead of dividing by it.
  const double scale = h > 0 ? e.height / h : 1;
  drawtext(x, e.ycenter, text, scale, 0, kCream, 1);
}

Value single_draw(const Value& self, Args args) {
  HealthbarVisual* v = struct_cast<HealthbarVisual>(self["healthbar_struct"]);
  if (!v) return undefined;
  v->step();
  const HudEdge e = hud_visual_edge(arg(args, 0));
  const double L = e.left + kInset, T = e.top, B = e.bottom, w = e.right - L;
  if (!above_zero(v->hp_target.number())) draw_set_alpha(0.5);
  const double p = v->hp_display_current.number();
  if (above_zero(p)) {
    const double F = L + w * p;
    fill(L, T, F, B, self["bright_color"].number());
    const double d = addon_current(v->doom);
    if (above_zero(d)) {
      // The doom share is taken from the right end of the health and cut to the part that is
      // filled. With w = 352, health 0.5 and a share of 0.25, the bar ends 176 from L and its last
      // 88 pixels are black.
      const double dw = w * std::min(p, d / v->combatant_struct["stats"]["hpmax"].number());
      fill(F - dw, T, F, B, 0);
    }
    draw_line_width_colour(F, T - 1, F, B, 3, kYellow, kYellow);
  }
  fill(L - kInset, T, L, B, self["dark_color"].number());
  draw_set_alpha(1);
  return undefined;
}

Value counter_draw(const Value& self, Args args) {
  const Value remaining = struct_get(NUM_ANIMALS_REMAINING_BY_TYPE, string(self["combatant_type"]));
  // A type without an entry in the table counts as having none left, and the bar runs down to 0.
  const double r = remaining.is_undefined() ? 0 : remaining.number();
  const double q = r / self["starting_count"].number();
  // Starts a new tween when the share of survivors has changed. It begins at the value now shown,
  // so a kill in the middle of a tween causes no jump.
  if (!near(q, self["percentage_target"].number())) {
    const double delta = TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0;
    // Dating the start one frame back makes the bar move already in this draw; with a delta of 0
    // the first step would show no change.
    struct_set(self, "previous_timestamp", MATCH_TIMER - delta);
    struct_set(self, "percentage_display_previous", self["percentage_display_current"]);
    struct_set(self, "percentage_target", q);
  }
  const double target = self["percentage_target"].number();
  if (!near(self["percentage_display_current"].number(), target)) {
    const double t =
        (MATCH_TIMER - self["previous_timestamp"]).number() / self["tween_duration"].number();
    // Setting the exact target ends the tween, because the comparison above then finds both values
    // equal and skips this part.
    if (t >= 1) {
      struct_set(self, "percentage_display_current", target);
    } else {
      const double prev = self["percentage_display_previous"].number();
      // The factor t x (2 - t) starts fast and slows towards the end. Going from 30 to 24 of 30,
      // the target is 0.8; after 0.05 of the 0.1 seconds t is 0.5, the factor 0.75 and the bar
      // shows 0.85.
      struct_set(self, "percentage_display_current", prev + (target - prev) * t * (2 - t));
    }
  }
  const HudEdge e = hud_visual_edge(arg(args, 0));
  const double L = e.left + kInset, T = e.top, B = e.bottom, w = e.right - L;
  if (!above_zero(target)) draw_set_alpha(0.5);
  const double c = self["percentage_display_current"].number();
  if (above_zero(c)) {
    const double F = L + w * c;
    fill(L, T, F, B, self["bright_color"].number());
    draw_line_width_colour(F, T - 1, F, B, 3, kYellow, kYellow);
  }
  fill(L - kInset, T, L, B, self["dark_color"].number());
  draw_set_alpha(1);
  // The text uses the new number at once, while the bar behind it is still easing.
  draw_count(e, L + 10, numberstring_add_commas(r) + "/" + string(self["starting_count_string"]));
  return undefined;
}

Value dude_counter_draw(const Value& self, Args args) {
  const Value type = self["combatant_type"];
  // Both numbers are looked up at each draw, so the counter follows arrivals and losses without
  // being rebuilt.
  const double a = get_num_zuvov_active_by_type(type);
  const double n = roster_get_num_zuvov_of_type(type);
  const HudEdge e = hud_visual_edge(arg(args, 0));
  draw_count(e, e.left, numberstring_add_commas(a) + "/" + string(Value(n)));
  return undefined;
}

Value horizontal_block(const Value& icon, const char* name, const Value& renderer) {
  const Value bar =
      struct_create({{"name", name},
                     {"size", array_of({COMBAT_HEALTHBAR_SINGLE_WIDTH, SINGLE_HEALTHBAR_HEIGHT})},
                     {"renderers", renderer}});
  // The icon is made without a dude type, so the horizontal blocks have no inspector button.
  return struct_create({{"size", array_of({-1, COMBAT_HEALTHBARS_HEIGHT})},
                        {"cells_gap", 20},
                        {"cells", array_of({_combat_healthbar_icon_frame(icon), bar})}});
}

// The stock counters (explorer, chef) ease their fraction; the hacker's timer is drawn as it is.
Value class_counter(const Value& on_team, const char* type, double k, const char* icon,
                    bool content_height, const Value& renderer) {
  if (!static_cast<bool>(on_team)) return undefined;
  const double n = roster_get_num_zuvov_of_type(type);
  const double W = COMBAT_HEALTHBAR_VERTICAL_WIDTH.number();
  const double G = COMBAT_HEALTHBAR_VERTICAL_GAP.number();
  const double H = COMBAT_HEALTHBARS_HEIGHT.number();
  // As wide as the type's row of bars, but at least 250: ten dudes at width 20 and gap 4 need 236
  // and get 250, twelve get 284. The count is read once, when the cell is built.
  const double B = std::max(250.0, n * W + (n - 1) * G);
  const double h = H * 0.35;
  // The width is the bar, two gaps of 10 between the three cells, and H left for the icon. The
  // factor k sets the icon cell's height against the bar's: at H = 100 and k = 1.4 that is 49
  // against 35.
  return struct_create(
      {{"size", array_of({B + 20 + H, content_height ? Value(-1) : Value(h)})},
       {"cells_gap", 10},
       {"cells",
        array_of(
            {struct_create({{"size", array_of({0, 2})}}),
             struct_create({{"name", "Padding for Icon"},
                            {"size", array_of({-1, h * k})},
                            {"renderers", struct_create({{"sprite", asset_get_index(icon)}})}}),
             struct_create({{"size", array_of({B, h})}, {"renderers", array_of({renderer})}})})}});
}

}  // namespace

Value _vertical_healthbars_frame(const Value& combatant_type, const Value& icon,
                                 const Value& combatant_structs, const Value& friendly_arg) {
  const bool friendly = friendly_arg.is_undefined() ? true : static_cast<bool>(friendly_arg);
  const Value W = COMBAT_HEALTHBAR_VERTICAL_WIDTH, G = COMBAT_HEALTHBAR_VERTICAL_GAP;
  const Value structs = combatant_structs.is_array() ? combatant_structs : array_create(0);
  const double n = array_length(structs);
  const bool warlock = combatant_type == Value("warlock");
  const Value visuals = array_create(0);
  // The first pass takes the fighters with knockout rounds left, the second the rest. If the
  // second of three is knocked out, it gets offset 0, the first 0.01 and the third 0.02. As higher
  // keys come first, the knocked-out one stands last among bars of equal health.
  for (int pass = 0; pass < 2; ++pass) {
    for (double i = 0; i < n; ++i) {
      const Value record = structs.at(static_cast<int64_t>(i));
      const bool out = record["knockout_rounds"] > Value(0);
      if (out != (pass == 0)) continue;
      // The offset counts the visuals made so far, so it must be set before the new one is pushed.
      // For the first 100 bars it stays below 1 and cannot outweigh a whole percent of health.
      struct_set(record, "sort_offset", array_length(visuals) * 0.01);
      array_push(visuals, healthbar_visual_create(record, warlock));
    }
  }
  // Without the running re-sort the bars are ordered once, highest first, and keep those places.
  if (!static_cast<bool>(HEALTHBAR_SORTING)) sort_by(visuals, "hp_display_current", false);
  // Marks the type as changed so that the first draw refreshes and sorts the new bars without
  // waiting for a hit.
  struct_set(COMBATANT_TYPE_HP_CHANGED, string(combatant_type), true);
  // Like the type after the lich below, the holder is looked up once here, so the overlay flags
  // stay as they are for the life of the block. Undefined for either one turns its flag off.
  const Value holder = trinket_get_dude_type("tr_bad_credit");
  const Value after_lich = roster_get_next_dude_type("lich");
  const Value renderer = hud_renderer(
      struct_create({{"combatant_type", combatant_type},
                     {"healthbars_width", W},
                     {"healthbars_gap", G},
                     {"bright_color", friendly ? kFriendlyBright : kEnemyBright},
                     {"dark_color", friendly ? kFriendlyDark : kEnemyDark},
                     {"combatant_structs", structs},
                     {"healthbar_structs", visuals},
                     {"friendly", friendly},
                     {"should_draw_pact", warlock},
                     {"should_draw_novocaine", friendly},
                     {"should_draw_doom", !friendly},
                     {"should_draw_floof", friendly},
                     {"should_draw_bad_credit",
                      friendly && !holder.is_undefined() && holder == combatant_type},
                     {"should_draw_lich_damage",
                      friendly && !after_lich.is_undefined() && after_lich == combatant_type},
                     {"floof_color", 9876750},
                     {"array_sort_function", function_value([](const Value&, Args a) {
                        return Value(compare_records(arg(a, 0), arg(a, 1)));
                      })}}),
      vertical_draw);
  // An empty block still gets the width of one bar, where the formula alone would give minus one
  // gap. Twenty-five bars of 20 with gaps of 4 take 596.
  const double width = std::max(W.number(), n * W.number() + (n - 1) * G.number());
  const Value bars = struct_create({{"name", "Healthbars Renderer"},
                                    {"size", array_of({width, COMBAT_HEALTHBARS_HEIGHT})},
                                    {"renderers", renderer}});
  // Enemy blocks pass undefined, so their icon does not become a button.
  const Value icon_cell = _combat_healthbar_icon_frame(icon, friendly ? combatant_type : Value());
  return struct_create({{"id", "dude_type_healthbars_" + string(combatant_type)},
                        {"size", array_of({-1, COMBAT_HEALTHBARS_HEIGHT})},
                        {"cells_gap", 20},
                        {"cells", array_of({icon_cell, bars})}});
}

Value _single_horizontal_healthbar_frame(const Value& combatant_type, const Value& icon,
                                         const Value& combatant_struct, const Value& friendly_arg) {
  const bool friendly = friendly_arg.is_undefined() ? false : static_cast<bool>(friendly_arg);
  const Value renderer =
      hud_renderer(struct_create({{"combatant_type", combatant_type},
                                  {"bright_color", friendly ? kFriendlyBright : kEnemyBright},
                                  {"dark_color", friendly ? kFriendlyDark : kEnemyDark},
                                  {"combatant_struct", combatant_struct},
                                  {"healthbar_struct", healthbar_visual_create(combatant_struct)}}),
                   single_draw);
  return horizontal_block(icon, "Healthbar Renderer", renderer);
}

Value _counter_horizontal_healthbar_frame(const Value& combatant_type, const Value& icon,
                                          const Value& combatant_structs,
                                          const Value& friendly_arg) {
  const bool friendly = friendly_arg.is_undefined() ? false : static_cast<bool>(friendly_arg);
  // Fixed when the block is built and used afterwards as the divisor of every share, which is why
  // the crowd must not be empty.
  const double count = combatant_structs.is_array() ? array_length(combatant_structs) : 0;
  // All three shares start at 1, so the bar appears full and the first loss starts its first
  // tween.
  const Value renderer =
      hud_renderer(struct_create({{"combatant_type", combatant_type},
                                  {"bright_color", friendly ? kFriendlyBright : kEnemyBright},
                                  {"dark_color", friendly ? kFriendlyDark : kEnemyDark},
                                  {"starting_count", count},
                                  {"starting_count_string", numberstring_add_commas(count)},
                                  {"percentage_display_current", 1},
                                  {"percentage_display_previous", 1},
                                  {"percentage_target", 1},
                                  {"tween_duration", 0.1},
                                  {"previous_timestamp", MATCH_TIMER}}),
                   counter_draw);
  return horizontal_block(icon, "Counter Bar Renderer", renderer);
}

Value _dude_counter_healthbar_frame(const Value& dude_type_id) {
  const Value renderer =
      hud_renderer(struct_create({{"combatant_type", dude_type_id}}), dude_counter_draw);
  const Value text =
      struct_create({{"name", "Counter Text"},
                     {"size", array_of({COMBAT_HEALTHBAR_SINGLE_WIDTH, SINGLE_HEALTHBAR_HEIGHT})},
                     {"renderers", renderer}});
  // Uses the same form of id as the vertical block, so one lookup by type finds whichever of the
  // two exists and a type does not get a second block.
  return struct_create({{"id", "dude_type_healthbars_" + string(dude_type_id)},
                        {"size", array_of({-1, COMBAT_HEALTHBARS_HEIGHT})},
                        {"cells_gap", 20},
                        {"cells", array_of({_combat_healthbar_icon_frame(
                                                dude_type_get_icon(dude_type_id), dude_type_id),
                                            text})}});
}

Value explorer_canteen_sips_frame() {
  if (!static_cast<bool>(EXPLORERS_ON_TEAM)) return undefined;
  const Value renderer = hud_renderer(
      struct_create({{"sips_animation", healthbar_addon_create()}}), [](const Value& self, Args a) {
        HealthbarAddon* anim = struct_cast<HealthbarAddon>(self["sips_animation"]);
        // With no standing explorer the maximum is 0. The step is then skipped, which avoids the
        // division and leaves the bar at the share it last showed.
        if (EXPLORER_CANTEEN_SIPS_MAX > Value(0)) {
          anim->step((EXPLORER_CANTEEN_SIPS_TOTAL / EXPLORER_CANTEEN_SIPS_MAX).number());
        }
        skd_progress_bar_draw(arg(a, 0), 10858101, anim->current, 1);
        return Value();
      });
  return class_counter(EXPLORERS_ON_TEAM, "explorer", 1.4, "sp_counter_explorer", false, renderer);
}

Value chef_burger_frame() {
  if (!static_cast<bool>(CHEFS_ON_TEAM)) return undefined;
  const Value chef = dude_type_get("chef");
  const Value renderer = hud_renderer(
      struct_create({{"burger_animation", healthbar_addon_create()},
                     {"burgers_color", chef.is_struct_value() ? chef["color"] : Value(0)}}),
      [](const Value& self, Args a) {
        HealthbarAddon* anim = struct_cast<HealthbarAddon>(self["burger_animation"]);
        // The same guard as for the canteens: no standing chef means a maximum of 0 and no step.
        if (CHEF_BURGERS_MAX > Value(0)) {
          anim->step((CHEF_BURGERS_TOTAL / CHEF_BURGERS_MAX).number());
        }
        skd_progress_bar_draw(arg(a, 0), self["burgers_color"], anim->current, 1);
        return Value();
      });
  return class_counter(CHEFS_ON_TEAM, "chef", 1.5, "sp_counter_chef", false, renderer);
}

Value hacker_exploit_frame() {
  if (!static_cast<bool>(HACKERS_ON_TEAM)) return undefined;
  // The timer and its maximum go to the drawing function as they are, so this renderer needs no
  // state of its own.
  const Value renderer = hud_renderer(struct_create(), [](const Value&, Args a) {
    skd_progress_bar_draw(arg(a, 0), 5356734, EXPLOIT_TIMER, EXPLOIT_MAXTIME, 0);
    return Value();
  });
  // Passing true gives the row a height of -1 instead of the bar's height, unlike the two stock
  // counters.
  return class_counter(HACKERS_ON_TEAM, "hacker", 1.25, "sp_counter_hacker", true, renderer);
}

}  // namespace skirmada
