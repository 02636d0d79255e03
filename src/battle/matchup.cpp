/*
 * Turns a round number into a set of enemies whose summed cost comes near a difficulty budget. The
 * constructor works out the budget, then draws line-ups until one differs enough from the other
 * current and prior matchups, or the attempts run out. Each draw picks a kind of line-up, asks for
 * the types open to the round and tier, and passes both to that kind's generator. At the end the
 * budget in difficulty_score is replaced by the real cost of the chosen enemies. The generators
 * draw random numbers in turn, so reordering their steps changes what a given random sequence
 * produces.
 */
#include "src/battle/matchup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "src/battle/animal_type.h"
#include "src/battle/bosses.h"
#include "src/battle/economy.h"
#include "src/core/data/array_random.h"
#include "src/core/data/array_sets.h"
#include "src/core/data/boolish.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/data/deep_equality.h"
#include "src/core/log/echo.h"
#include "src/core/random/chance.h"
#include "src/core/text/numberstring.h"
#include "src/run/acts.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

namespace {

// Slack for comparisons of computed numbers, so that a tiny rounding error does not move a value
// across a limit.
constexpr double kEps = 0.00001;

bool truthy(const Value& v) { return !v.is_undefined() && static_cast<bool>(v); }

// The type records' fields that the generator reads for every type of every matchup, by their
// names' hashes taken once.
struct TypeFields {
  int32_t id = variable_get_hash("id");
  int32_t difficulty_index = variable_get_hash("difficulty_index");
  int32_t starting_week = variable_get_hash("starting_week");
  int32_t ending_week = variable_get_hash("ending_week");
  int32_t tiers = variable_get_hash("tiers");
};
// Built on the first call, so the hashes are taken when first needed and not while the program
// loads.
const TypeFields& fields() {
  static const TypeFields f;
  return f;
}
Value field(const Value& record, int32_t hash) {
  return record.is_struct_value() ? record.struct_obj()->get(hash) : Value();
}
double cost_of(const Value& type) { return real(field(type, fields().difficulty_index)); }
Value id_of(const Value& type) { return field(type, fields().id); }

// Whether a kind names the given one (a string of that text).
bool is_kind(const Value& kind, std::string_view name) {
  return kind.is_string() && kind.str() == name;
}

// Whether the types chosen so far, by name, hold this one.
bool chosen(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A type the generator may pick, with its amount and its distance from the wanted range.
struct Option {
  Value type;
  double amount = 0;
  double key = 0;  // what the options are sorted by
  double difficulty = 0;
};

// Ascending by key, as the sorter orders numbers: by exact value, NaN after every number; the
// order of equal keys is kept.
void sort_options(std::vector<Option>& options) {
  // Stability matters to callers: options at equal distance stay in the order they were pushed,
  // which decides who falls among the few nearest.
  std::stable_sort(options.begin(), options.end(), [](const Option& a, const Option& b) {
    const bool an = std::isnan(a.key), bn = std::isnan(b.key);
    if (an || bn) return !an && bn;
    return a.key < b.key;
  });
}

// One of the options at random, drawn as from an array of them.
const Option& random_option(const std::vector<Option>& options) {
  // irandom includes its upper bound, hence the minus 1. The list must not be empty; callers test
  // that first.
  return options[static_cast<size_t>(irandom(static_cast<double>(options.size()) - 1))];
}

// An unregistered type costs 0, so a caller that divides by the toddler's cost tests for more than
// 0 first and falls back to a single toddler.
double type_cost(const Value& type_id) {
  const Value t = animal_type_get(type_id);
  return t.is_struct_value() ? real(t["difficulty_index"]) : 0;
}

// Toddlers for the whole budget, or for the slot's budget beside the types already chosen.
void toddler_fill(const Value& result, double slot_budget, double whole_budget) {
  const double cost = type_cost("toddler");
  // With no type chosen yet, or toddlers already among them, the whole budget applies and the
  // amount replaces any earlier one. With a budget of 100, a slot of 33 and a toddler cost of 1,
  // an empty result gets 100 toddlers, while a result holding one other type gets 33.
  const bool alone = struct_names_count(result) == 0 || struct_exists(result, "toddler");
  const double b = alone ? whole_budget : slot_budget;
  struct_set(result, "toddler", cost > 0 ? std::ceil(b / cost) : 1);
}

// One type fills the budget, in an amount that should lie between lo and hi. The range grows with
// the round: in round 20 a brawl wants 25 to 60 and a swarm 90 to 1000.
Value single_type(const Value& type, double budget, const Value& available, double r) {
  const bool swarm = is_kind(type, "swarm");
  const double lo = swarm ? 30 + 3 * r : 5 + r;
  const double hi = swarm ? 1000 : 20 + 2 * r;
  std::vector<Option> ranked, in_range;
  Value result = struct_create();
  for (int i = 0; i < array_length(available); ++i) {
    const Value t = available[i];
    const double amount = std::ceil(budget / cost_of(t));
    // A hard limit on both kinds: such a type is not even kept as a near miss. A cost of 0 gives
    // an infinite amount and ends here too.
    if (amount < 5 || amount > 1000) continue;
    double dist = 0;
    if (amount < lo) {
      dist = lo - amount;
    } else if (amount > hi) {
      dist = amount - hi;
    } else {
      in_range.push_back({id_of(t), amount});
    }
    ranked.push_back({id_of(t), amount, dist});
  }
  const Option* pick = nullptr;
  // Five or more fitting types give enough variety to draw among them alone. With fewer, the draw
  // is among the four nearest, where fitting types have distance 0 and come first: two fitting
  // types are joined by the two closest misses.
  if (in_range.size() > 4) {
    pick = &random_option(in_range);
  } else {
    if (ranked.empty()) {
      const double cost = type_cost("toddler");
      struct_set(result, "toddler", cost > 0 ? std::ceil(budget / cost) : 1);
      return result;
    }
    sort_options(ranked);
    pick = &ranked[static_cast<size_t>(
        irandom(std::min(3.0, static_cast<double>(ranked.size()) - 1.0)))];
  }
  struct_set(result, pick->type.str(), pick->amount);
  return result;
}

// Three slots of about a third of the budget each get a different type. Amounts are rounded down,
// so a type that fits does not exceed its slot.
Value triple(double budget_total, const Value& available) {
  static constexpr double kWeights[] = {0.33, 0.33, 0.34};
  constexpr double lo = 2, hi = 20;
  Value result = struct_create();
  std::vector<std::string> names;  // the result's types so far
  for (double w : kWeights) {
    const double budget = budget_total * w;
    std::vector<Option> candidates;
    const Value queue = ds_priority_create();
    for (int i = 0; i < array_length(available); ++i) {
      const Value t = available[i];
      const Value id = id_of(t);
      if (chosen(names, id.str())) continue;
      const double amount = std::floor(budget / cost_of(t));
      if (amount >= lo && amount <= hi) {
        candidates.push_back({id, amount});
      } else if (amount > 0) {
        // Near misses wait here in order of distance. For a slot of 99, cost 10 gives 9 and fits,
        // cost 60 gives 1 at distance 1, cost 2 gives 49 at distance 29, and cost 120 gives 0 and
        // is dropped.
        const double dist = amount < lo ? (lo > 1 ? lo - amount : 0) : amount - hi;
        if (dist != 0) ds_priority_add(queue, id, dist);
      }
    }
    if (!candidates.empty()) {
      const Option& pick = random_option(candidates);
      struct_set(result, pick.type.str(), pick.amount);
      names.push_back(pick.type.str());
    } else if (!ds_priority_empty(queue)) {
      const Value id = ds_priority_delete_min(queue);
      // The near miss is rounded up, unlike the fitting types, so it may overspend: cost 60 in a
      // slot of 99 becomes 2 enemies for 120.
      struct_set(result, id.str(), std::ceil(budget / type_cost(id)));
      names.push_back(id.str());
    } else {
      toddler_fill(result, budget, budget_total);
      // The queue is a handle that has to be destroyed by hand, so the early return needs its own
      // call.
      ds_priority_destroy(queue);
      return result;
    }
    ds_priority_destroy(queue);
  }
  return result;
}

// The first type aims at half the budget and the second at whatever the first left. With 100, a
// type of cost 30 rounds 1.67 up to 2 and spends 60, so the second slot has 40.
Value double_kind(double budget_total, const Value& available) {
  constexpr double lo = 2, hi = 20;
  Value result = struct_create();
  std::vector<std::string> names;  // the result's types so far
  double remaining = budget_total;
  for (int slot = 0; slot < 2; ++slot) {
    const double budget = slot == 0 ? remaining * 0.5 : remaining;
    std::vector<Option> candidates;
    for (int i = 0; i < array_length(available); ++i) {
      const Value t = available[i];
      const Value id = id_of(t);
      if (chosen(names, id.str())) continue;
      const double cost_one = cost_of(t);
      const double amount = engine::round(budget / cost_one);
      const double cost = amount * cost_one;
      // Rounding may push the first type above its half; the cap keeps it under four fifths of the
      // total, so that more than a fifth remains for the second.
      if (amount >= lo && amount <= hi && cost < 0.8 * budget_total - kEps) {
        candidates.push_back({id, amount, 0, cost});
      }
    }
    if (candidates.empty()) {
      toddler_fill(result, budget, budget_total);
      return result;
    }
    const Option& pick = random_option(candidates);
    struct_set(result, pick.type.str(), pick.amount);
    names.push_back(pick.type.str());
    remaining -= pick.difficulty;
  }
  return result;
}

// One strong leader of about 70% of the budget, with a crowd of one other type for the rest.
Value entourage(double budget_total, const Value& available) {
  Value result = struct_create();
  const double toddler = type_cost("toddler");
  if (array_length(available) == 0) {
    // No type to lead: the whole budget goes to toddlers.
    struct_set(result, "toddler", toddler > 0 ? std::ceil(budget_total / toddler) : 1);
    return result;
  }
  const double target = budget_total * 0.7;
  std::vector<Option> leaders;
  // Walked from the end, so among leaders equally far from the target the later type in the list
  // ranks first.
  for (int i = array_length(available) - 1; i >= 0; --i) {
    const Value t = available[i];
    // Distance is relative to the target: for a budget of 100 the target is 70, so a cost of 63 is
    // 0.1 away and 105 is 0.5 away. The draw is then among the nearest three.
    const double diff = target > 0 ? std::abs(cost_of(t) - target) / target : 0;
    leaders.push_back({id_of(t), 0, diff});
  }
  sort_options(leaders);
  const Value leader = leaders[static_cast<size_t>(irandom(
                                   std::min(2.0, static_cast<double>(leaders.size()) - 1.0)))]
                           .type;
  // A leader may cost nearly the budget or more than it; a tenth is still set aside for followers.
  // A leader of 63 out of 100 leaves 37, and one of 105 leaves 10.
  const double rest = std::max(budget_total * 0.1, budget_total - type_cost(leader));
  struct_set(result, leader.str(), 1);
  std::vector<Option> followers;
  for (int i = 0; i < array_length(available); ++i) {
    const Value t = available[i];
    const Value id = id_of(t);
    // Adding the leader again as a follower would overwrite its amount of 1.
    if (id == leader) continue;
    const double amount = std::ceil(rest / cost_of(t));
    if (amount >= 10 && amount <= 50) followers.push_back({id, amount});
  }
  if (!followers.empty()) {
    const Option& pick = random_option(followers);
    struct_set(result, pick.type.str(), pick.amount);
  } else {
    struct_set(result, "toddler", toddler > 0 ? std::ceil(rest / toddler) : 1);
  }
  return result;
}

}  // namespace

// Grows a little faster than the round number, with a step at each 20th round and a further rise
// after 60. In round 70 the base is multiplied by 1.2 and then by 1.09.
double round_get_difficulty_score(const Value& round, const Value& challenge) {
  const double r = real(round);
  double score = r * 0.65 * std::pow(1.026, r - 1);
  // From round 100 the base score is returned alone, without the late-round factors or the
  // challenge factor.
  if (r >= 100 - kEps) return score;
  if (r > 60 + kEps) score *= 1 + 0.02 * (r - 60);
  score *= 1 + 0.03 * std::floor(r / 20);
  if (truthy(challenge)) score *= 2.25;
  return score;
}

// Searches upward for the first round whose score reaches the given one: 1 lies above round 1's
// 0.65 and below round 2's 1.33, so the answer is 2. Values that are not finite are turned away
// first, since an infinite score would never be reached.
double difficulty_score_get_round(const Value& score, const Value& challenge) {
  if (!score.is_numeric()) return 1;
  const double s = real(score);
  if (!std::isfinite(s)) return 1;
  double r = 1;
  while (round_get_difficulty_score(r, challenge) < s - kEps) r += 1;
  return r;
}

// These registered names are how the record's members are reached by text, as in
// matchup["enemies"]; renaming one breaks such reads.
const StructType& Matchup::type_info() {
  static const StructType t("Matchup", nullptr,
                            {ENGINE_FIELD(Matchup, week), ENGINE_FIELD(Matchup, challenge),
                             ENGINE_FIELD(Matchup, difficulty_score), ENGINE_FIELD(Matchup, tier),
                             ENGINE_FIELD(Matchup, enemies), ENGINE_FIELD(Matchup, arena_modifiers),
                             ENGINE_FIELD(Matchup, payout), ENGINE_FIELD(Matchup, type_force),
                             ENGINE_FIELD(Matchup, type), ENGINE_FIELD(Matchup, promoter)},
                            struct_factory<Matchup>);
  return t;
}

// Generation reads the week, tier, budget, forced kind and promoter from the members, so all of
// these are set before the attempts start.
Matchup::Matchup(const Value& week_, const Value& challenge_, const Value& avoid_repeats,
                 const Value& promoter_, const Value& tier_, const Value& type_force_)
    : Struct(type_info()) {
  week = week_;
  challenge = truthy(challenge_);
  if (week.is_undefined()) {  // the struct factory's blank record
    enemies = struct_create();
    arena_modifiers = array_create(0);
    return;
  }
  double budget = round_get_difficulty_score(week);
  if (truthy(challenge)) {
    // A challenge is worth at least half as much again as the round, and never less than the next
    // round.
    budget = std::max(round_get_difficulty_score(real(week) + 1), budget * 1.5);
  }
  tier = tier_.is_undefined() ? TIER : tier_;
  // The tier's mutator is a fraction on top of the budget: 0.1 turns 100 into 110. It stays 0 when
  // the tier is not listed or gives no number.
  double m = 0;
  const bool listed = TIER_INFO.is_array() && TIER.is_numeric() && real(TIER) >= 0 &&
                      real(TIER) < array_length(TIER_INFO);
  const Value info = listed ? TIER_INFO[static_cast<int>(real(TIER))] : Value();
  if (info.is_struct_value()) {
    const Value mut = info["mutators"];
    if (mut.is_struct_value()) {
      const Value v = mut["mut_matchup_difficulty"];
      if (v.is_numeric()) m = real(v);
    }
  }
  budget *= 1 + m;
  // For now this member holds the wanted budget, which the generators read.
  difficulty_score = vary(budget, 0.05);
  enemies = struct_create();
  arena_modifiers = array_create(0);
  payout = matchup_get_payout(week);
  if (truthy(challenge)) payout = engine::round(real(payout) * 1.5);
  type_force = type_force_;
  type = "brawl";
  promoter = truthy(promoter_);
  // Leaving the argument undefined turns the checks on.
  const bool checks = avoid_repeats.is_undefined() || static_cast<bool>(avoid_repeats);
  // The cap guarantees an end when few types are available. If no attempt passes, the last line-up
  // is kept, repeat or not.
  for (int attempt = 1; attempt <= 20; ++attempt) {
    enemies = _generate_matchup();
    if (!checks) break;
    if (_matchup_is_unique(enemies) && !_matchup_is_repeat(enemies)) break;
  }
  // An unknown forced kind generates nothing; an empty map stands in, so that later readers find a
  // struct.
  if (!enemies.is_struct_value()) enemies = struct_create();
  matchup_calculate_difficulty_score(Value(this));
}

// Round 1 and boss rounds are settled first and ignore a forced kind. Otherwise a kind is drawn
// and stored in `type`, so each new attempt may change it.
Value Matchup::_generate_matchup() {
  const double r = real(week);
  if (Value(r) == Value(1)) return struct_create({{"toddler", 10}});
  if (round_has_boss(r)) return boss_matchup_generate(*this);
  // A forced kind counts only when set: the engine's null pointer asks for none, as undefined does.
  if (is_nullish(type_force)) {
    Value kinds = array_create(0);
    for (const char* k : {"swarm", "brawl", "double"}) array_push(kinds, k);
    if (r >= 10 - kEps) {
      array_push(kinds, "entourage");
      // The promoter's matchups leave out the triple, though a forced kind can still ask for it.
      if (!truthy(promoter)) array_push(kinds, "triple");
    }
    type = array_get_random(kinds);
  } else {
    type = type_force;
  }
  const Value available = enemies_get_available_for_round(r, tier);
  const double budget = real(difficulty_score);
  if (is_kind(type, "swarm") || is_kind(type, "brawl")) {
    return single_type(type, budget, available, r);
  }
  if (is_kind(type, "triple")) return triple(budget, available);
  if (is_kind(type, "double")) return double_kind(budget, available);
  if (is_kind(type, "entourage")) return entourage(budget, available);
  return Value();
}

// Sorting makes the comparison of two line-ups independent of member order. Amounts are dropped,
// so 10 toddlers and 40 toddlers count as the same line-up.
Value matchup_enemy_names(const Value& enemies_map) {
  Value names = array_create(0);
  if (!enemies_map.is_struct_value()) return names;
  auto list = struct_get_names_list(enemies_map);
  std::sort(list.begin(), list.end());
  for (const auto& n : list) array_push(names, n);
  return names;
}

// A repeat means exactly the same set of types as a prior matchup; sharing just some of them is
// allowed.
bool Matchup::_matchup_is_repeat(const Value& enemies_map) const {
  const Value names = matchup_enemy_names(enemies_map);
  for (int i = 0; i < array_length(PRIOR_MATCHUPS); ++i) {
    if (arrays_are_equal(names, matchup_enemy_names(PRIOR_MATCHUPS[i]["enemies"]))) return true;
  }
  return false;
}

// Stricter than the repeat test: a single type shared with another current matchup is enough to
// fail.
bool Matchup::_matchup_is_unique(const Value& enemies_map) const {
  const Value names = matchup_enemy_names(enemies_map);
  for (int i = 0; i < array_length(MATCHUPS); ++i) {
    const Value o = MATCHUPS[i];
    // This matchup may already stand in the list, and would otherwise clash with itself.
    if (o.is_struct_value() && struct_cast<Matchup>(o) == this) continue;
    if (arrays_overlap(names, matchup_enemy_names(o["enemies"]))) return false;
  }
  return true;
}

// Sums cost times amount over the enemies, so 10 of cost 2 and 3 of cost 5 score 35. Unregistered
// types add nothing.
void matchup_calculate_difficulty_score(const Value& matchup) {
  const Value e = matchup["enemies"];
  double score = 0;
  if (e.is_struct_value()) {
    for (const auto& name : struct_get_names_list(e)) {
      const Value t = animal_type_get(name);
      if (!t.is_struct_value()) {
        echo("Matchup enemy type not found, skipped:", name);
        continue;
      }
      score += real(t["difficulty_index"]) * real(struct_get(e, name));
    }
  }
  struct_set(matchup, "difficulty_score", score);
}

namespace {
// The innermost live keeper, or null. Its list answers a matching query without another scan of
// the types.
AvailableEnemiesKept* kept_available = nullptr;
}  // namespace

// The list is fetched before this keeper is installed, so an enclosing keeper for the same round
// and tier can supply it. Saving the outer one lets keepers nest, provided they end in the reverse
// order of their creation.
AvailableEnemiesKept::AvailableEnemiesKept(const Value& round, const Value& tier)
    : round_(round.is_undefined() ? WEEK : round),
      tier_(tier.is_undefined() ? TIER : tier),
      list_(enemies_get_available_for_round(round_, tier_)),
      outer_(kept_available) {
  kept_available = this;
}

AvailableEnemiesKept::~AvailableEnemiesKept() { kept_available = outer_; }

Value enemies_get_available_for_round(const Value& round, const Value& tier) {
  const Value r = round.is_undefined() ? WEEK : round;
  const Value ti = tier.is_undefined() ? TIER : tier;
  // Value types must match as well as the values. The kept array itself is handed out, so callers
  // must treat the result as read-only.
  if (kept_available && kept_available->round_.type() == r.type() && kept_available->round_ == r &&
      kept_available->tier_.type() == ti.type() && kept_available->tier_ == ti) {
    return kept_available->list_;
  }
  Value result = array_create(0);
  const TypeFields& f = fields();
  for (int i = 0; i < array_length(ANIMAL_TYPES_ARRAY); ++i) {
    const Value t = ANIMAL_TYPES_ARRAY[i];
    // The type's tiers as its registered record lists them.
    const Value id = field(t, f.id);
    const Value registered = id.is_string() ? struct_get(ANIMAL_TYPES, id.str()) : Value();
    if (!registered.is_struct_value() || !array_contains(field(registered, f.tiers), ti)) continue;
    // Both ends of the window count: weeks 5 to 10 admit round 10 but not 11. An undefined end
    // leaves the window open.
    if (field(t, f.starting_week) > r) continue;
    const Value end = field(t, f.ending_week);
    if (!end.is_undefined() && end < r) continue;
    array_push(result, t);
  }
  return result;
}

// Suggests amounts of single types for a budget, best fit first, as records with the quantity and
// its distances from the range and the budget.
Value matchup_get_enemies_to_fit(const Value& types, const Value& budget, const Value& min,
                                 const Value& max, const Value& keep) {
  const double b = real(budget), lo = real(min), hi = real(max);
  const int k = keep.is_undefined() ? 3 : static_cast<int>(real(keep));
  Value options = array_create(0);
  for (int i = 0; i < array_length(types); ++i) {
    const Value t = types[i];
    const double cost = real(t["difficulty_index"]);
    // At least one enemy is offered even when it costs more than the budget; the overspend then
    // shows in from_budget.
    const double quantity = std::max(1.0, std::floor(b / cost));
    if (quantity > 1000) continue;
    const double from_budget = std::abs(cost * quantity - b);
    double from_range = 0;
    if (quantity < lo && lo > 1) {
      from_range = std::abs(quantity - lo);
    } else if (quantity > hi) {
      from_range = std::abs(quantity - hi);
    }
    // The padding makes text order agree with number order. Range comes before budget: 0 off the
    // range and 90 off the budget sorts ahead of 2 and 10.
    const std::string key = numberstring_prefix_zeroes(from_range, 4) + "_" +
                            numberstring_prefix_zeroes(engine::round(from_budget), 6);
    array_push(options, struct_create({{"type", t["id"]},
                                       {"quantity", quantity},
                                       {"diff_from_budget", from_budget},
                                       {"diff_from_range", from_range},
                                       {"diff_sort_key", key}}));
  }
  sort_by(options, "diff_sort_key");
  // The first k options stay whatever their distance; beyond them only those within the range do.
  // Going backwards keeps the indices still to be visited valid after a deletion.
  for (int i = array_length(options) - 1; i >= k; --i) {
    if (real(options[i]["diff_from_range"]) != 0) array_delete(options, i, 1);
  }
  return options;
}

}  // namespace skirmada
