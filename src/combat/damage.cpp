#include "src/combat/damage.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/blocking.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combat_ui.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/content_scoreboard_sources.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/deflection.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/hit_effects.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/combat/stats.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_fields.h"
#include "src/core/data/struct_inherit.h"
#include "src/core/lists/ds_list.h"
#include "src/core/log/echo.h"
#include "src/core/patterns/struct_pool.h"
#include "src/core/random/chance.h"
#include "src/graphics/camera.h"
#include "src/graphics/visual_effects.h"
#include "src/meta/achievement_progress.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/undead_zuvov.h"

namespace skirmada {

using namespace engine;

namespace {

// The facts about one hit that its stages share, classified at entry.
struct HitKinds {
  bool time_anomaly = false, bless = false, pact = false, micromanage = false, deflection = false,
       mummy_doom = false, thrall = false, laughing_gas = false;
  bool unavoidable = false;
  // A payment of a Bad Credit store (booked under the trinket's own source): the trinket does
  // not store it again.
  bool bad_credit_payment = false;
};

// Whether the value is that string (no string is made for the comparison).
bool is_text(const Value& v, std::string_view text) { return v.is_string() && v.str() == text; }

HitKinds classify(const Value& source_info, const Value& relic_id, const Value& trinket_id) {
  HitKinds k;
  if (source_info.is_struct_value()) {
    bool* const flags[] = {&k.time_anomaly, &k.pact,       &k.micromanage,
                           &k.deflection,   &k.mummy_doom, &k.thrall};
    const Value* const sources[] = {&TIME_ANOMALY_SCOREBOARD_SOURCE, &PACT_SCOREBOARD_SOURCE,
                                    &MICROMANAGE_SCOREBOARD_SOURCE,  &DEFLECTION_SCOREBOARD_SOURCE,
                                    &MUMMY_DOOM_SCOREBOARD_SOURCE,   &THRALL_SCOREBOARD_SOURCE};
    // The table's order: time anomaly, bless, pact, micromanage, deflection, mummy doom, thrall.
    if (scoreboard_source_is(source_info, TIME_ANOMALY_SCOREBOARD_SOURCE)) {
      k.time_anomaly = true;
    } else if (scoreboard_source_is(source_info, BLESS_SCOREBOARD_SOURCE)) {
      k.bless = true;
    } else {
      for (size_t i = 1; i < std::size(sources); ++i) {
        if (scoreboard_source_is(source_info, *sources[i])) {
          *flags[i] = true;
          break;
        }
      }
    }
  }
  if (is_text(relic_id, "r_laughing_gas")) {
    k.laughing_gas = true;
  } else if (is_text(relic_id, "r_time_trigger")) {
    k.time_anomaly = true;
  }
  // The Bad Credit's expels name it as their trinket and are unavoidable; its store's payments
  // name it as their source and are hits of the wielder on himself like any other.
  k.bad_credit_payment =
      source_info.is_struct_value() && is_text(source_info["id"], "tr_bad_credit");
  k.unavoidable = is_text(trinket_id, "tr_bad_credit") || k.bless || k.pact || k.laughing_gas ||
                  k.micromanage || k.mummy_doom || k.thrall;
  return k;
}

// The events a hit fires, each name's hash looked up once, and the names made of a prefix and a
// fighter type or tag, each joined once per type.
struct DamageEvents {
  const int32_t dude_deal_damage = variable_get_hash("on_dude_deal_damage");
  const int32_t dude_killed = variable_get_hash("on_dude_killed");
  const int32_t dude_take_damage = variable_get_hash("on_dude_take_damage");
  const int32_t enemy_killed = variable_get_hash("on_enemy_killed");
  const int32_t enemy_take_damage = variable_get_hash("on_enemy_take_damage");
  const int32_t evade_dude = variable_get_hash("on_evade_dude");
  const int32_t miss_enemy = variable_get_hash("on_miss_enemy");
  const int32_t post_dude_killed = variable_get_hash("on_post_dude_killed");
  const int32_t take_damage = variable_get_hash("on_take_damage");
};

// The texts a hit books its figures under, each made once.
struct DamageTexts {
  const Value damage_dealt = "damage_dealt", damage_taken = "damage_taken", kills = "kills",
              damage_prevented = "damage_prevented", evasion = "evasion", miss = "miss",
              toughness = "toughness", scoreboard_miss = "scoreboard_miss";
};

const DamageTexts& texts() {
  static const DamageTexts t;
  return t;
}

const DamageEvents& events() {
  static const DamageEvents e;
  return e;
}

CallbackEventName evade_of("on_evade_");
CallbackEventName take_damage_tag_of("on_take_damage_tag_");
CallbackEventName take_damage_of("on_take_damage_");
CallbackEventName deal_damage_of("on_deal_damage_");
CallbackEventName killed_of("on_killed_");
CallbackEventName post_killed_of("on_post_killed_");

// The fighter behind a source value while it exists.
o_combatant* existing(const Value& id) { return combatant_instance(id); }

// The dealer of a hit, for the look-ups the hit makes of it while its target is the current
// instance. A fighter that was found keeps its place while that scope is open (a destroyed
// instance only stops being alive: none is freed while a scope is open, and numbers are never
// given twice), so asking whether it is still alive answers as a fresh look-up would. One that
// was not found, or a source value that has changed since, is looked up afresh.
class Dealer {
 public:
  explicit Dealer(const Value& id) : id_(id), first_(id), found_(existing(id)) {}
  const Value& id() const { return id_; }
  o_combatant* now() const {
    if (!found_ || !id_.same(first_)) return existing(id_);
    return static_cast<const Instance*>(found_)->alive() ? found_ : nullptr;
  }

 private:
  const Value& id_;
  const Value first_;
  o_combatant* const found_;
};

// Calls a fighter's hook with the record; the hook every fighter starts with does nothing and
// is not called.
void call_hook(const Value& hook, const Value& record) {
  if (!hook.same(noop())) hook(record);
}

// Stage 3. A code when the hit was avoided, else -1.
int avoidance(o_combatant& t, const Value& target, const Dealer& dealer, double damage, bool direct,
              const HitKinds& k) {
  const Value& source = dealer.id();
  const bool dude = real_eq(t.team, 0);
  // Evasion.
  if (t.check_evasion()) {
    const Value record =
        constructor_get_pooled<EvasionInfo>(EVASION_INFO_POOL, EVASION_INFO_TO_POOL);
    EvasionInfo& e = *struct_cast<EvasionInfo>(record);
    e.source = source;
    e.target = target;
    e.damage_evaded = damage;
    e.direct_attack = direct;
    call_hook(t.on_evade, record);
    if (dude) {
      gameplay_callback_emit_hash(events().evade_dude, record);
      gameplay_callback_emit_hash(evade_of.hash(t.type), record);
    }
    if (static_cast<bool>(POPUP_TEXT_ENABLED)) {
      spawn_popup_text(loctext("popup_evade"), t.x, t.y - t.height * 0.75, t.z,
                       dude ? 16776960 : 4235519);
    }
    if (dude)
      scoreboard_stat_increment_combat_stat(t.type, texts().damage_prevented, damage,
                                            texts().evasion);
    return 4;
  }
  // Block: only dudes, only direct attacks or deflected damage.
  if (dude && (direct || k.deflection)) {
    if (t.check_block()) {
      block_attack(t, source, target, damage);
      return 2;
    }
    if (spartans_attempt_block(t, source, damage)) return 2;
  }
  // Deflection, never of deflected damage.
  if (!k.deflection && check_deflection(t, source, damage)) return 5;
  // Miss: the dealer looked up again, as the hooks before may have removed it.
  const o_combatant* s = dealer.now();
  if (s && random_roll(s->miss_chance_realtime)) {
    if (static_cast<bool>(POPUP_TEXT_ENABLED)) {
      spawn_popup_text(loctext("popup_miss"), t.x, t.y - t.height * 0.75, t.z, 8421504);
    }
    const Value record = constructor_get_pooled<MissInfo>(MISS_INFO_POOL, MISS_INFO_TO_POOL);
    MissInfo& m = *struct_cast<MissInfo>(record);
    m.source = source;
    m.target = target;
    m.damage = damage;
    if (dude) {
      gameplay_callback_emit_hash(events().miss_enemy, record);
      scoreboard_stat_increment(t.type, texts().damage_prevented, damage, texts().miss,
                                assets_sprite_find("sp_scoreboard_miss"), texts().scoreboard_miss);
    }
    return 5;
  }
  return -1;
}

// Stage 4: vulnerability, toughness and the interceptors of a hit on a dude.
double modify(o_combatant& t, const Value& source, double damage, const HitKinds& k) {
  if (real_gt(t.vulnerability_realtime, 0)) damage *= 1 + t.vulnerability_realtime;
  if (real_gt(t.toughness_realtime, 0)) {
    const double before = damage;
    damage -= damage * t.toughness_realtime;
    if (real_lt(damage, 0)) {
      echo("Damage reduced below 0. Toughness realtime:", t.toughness_realtime * 100);
      // A toughness above 1 would otherwise heal the target and raise its shield.
      damage = 0;
    }
    if (real_eq(t.team, 0)) {
      scoreboard_stat_increment_combat_stat(t.type, texts().damage_prevented, before - damage,
                                            texts().toughness);
    }
  }
  if (!real_eq(t.team, 0)) return damage;
  static const Value novocaine = "novocaine";
  const double stacks = entity_get_buff_stacks(t.combatant_id, novocaine).number();
  damage = novocaine_intercept_damage(t, damage, stacks);
  damage = evil_quill_intercept_damage(t, damage);
  damage = bless_intercept_damage(t, damage, source);
  if (is_text(t.type, "warlock")) {
    const double pact = damage * t.get("pact_percentage").number();
    warlock_dude_change_pact(t, pact);
    damage -= pact;
  } else if (is_text(t.type, "lich") || t.type == UNHOLY_GRAIL_DUDE_TYPE) {
    damage = lich_intercept_damage(t, damage);
  }
  if (t.type == BAD_CREDIT_DUDE_TYPE && !k.bad_credit_payment) {
    damage = bad_credit_intercept_damage(t, damage);
  }
  return laughing_gas_intercept_damage(t, damage, stacks);
}

// Stage 6, steps 1-2: what the scoreboard books, capped at the hit points before the hit.
void book(const o_combatant& t, const Dealer& dealer, double damage, double hp_before, bool killing,
          const Value& relic_id, const Value& trinket_id, const Value& info) {
  const double booked = std::min(hp_before, damage);
  const o_combatant* s = dealer.now();
  if (s && real_eq(s->team, 0) && !real_eq(t.team, 0)) {
    if (!relic_id.is_undefined()) {
      scoreboard_stat_increment_relic(s->type, texts().damage_dealt, booked, relic_id);
    } else if (!trinket_id.is_undefined()) {
      scoreboard_stat_increment_trinket(s->type, texts().damage_dealt, booked, trinket_id);
    } else {
      scoreboard_stat_increment_custom(s->type, texts().damage_dealt, booked, info);
    }
    if (killing) scoreboard_stat_increment(s->type, texts().kills, 1);
  }
  if (real_eq(t.team, 0)) {
    if (!relic_id.is_undefined()) {
      scoreboard_stat_increment_relic(t.type, texts().damage_taken, booked, relic_id);
    } else {
      scoreboard_stat_increment_custom(t.type, texts().damage_taken, booked, info);
    }
  }
}

// Whether the fighter's buffs may answer the callback: false only when its buffs record lists
// nothing under the name, so that triggering it would do nothing.
bool buff_callback_listed(const o_combatant& t, int32_t name) {
  const Value buffs = entity_get_buffs(t.combatant_id);
  if (!buffs.is_struct_value()) return false;
  const EntityBuffs* b = entity_buffs_of(buffs);
  if (!b) return true;
  const Value list = struct_get_from_hash(b->buff_callbacks, name);
  return list.is_array() && array_length(list) > 0;
}

void emit_take_damage_events(o_combatant& t, const Value& record) {
  if (real_eq(t.team, 0)) {
    gameplay_callback_emit_hash(events().dude_take_damage, record);
    if (t.tags.is_array()) {
      const Value tags = t.tags;
      for (int64_t i = 0; i < static_cast<int64_t>(array_length(tags)); ++i) {
        gameplay_callback_emit_hash(take_damage_tag_of.hash(tags.at(i)), record);
      }
    }
  } else {
    gameplay_callback_emit_hash(events().enemy_take_damage, record);
  }
  gameplay_callback_emit_hash(take_damage_of.hash(t.type), record);
  gameplay_callback_emit_hash(events().take_damage, record);
  static const Value on_take_damage = "on_take_damage";
  static const int32_t on_take_damage_hash = variable_get_hash("on_take_damage");
  if (buff_callback_listed(t, on_take_damage_hash)) {
    with(t.id.value(), [&] { buffs_trigger_callback(on_take_damage, record); });
  }
  call_hook(t.on_take_damage, record);
}

// The dealer's turn and lifesteal, with the source as the current instance.
void dealer_turn(const Dealer& dealer, const Value& record, double damage, bool direct) {
  const Value& source = dealer.id();
  o_combatant* s = dealer.now();
  if (!s) return;
  // Nothing to do as the dealer: its hook does nothing, nobody listens and no lifesteal is
  // rolled.
  if (s->on_deal_damage.same(noop()) && !(real_gt(s->lifesteal_realtime, 0) && direct) &&
      !gameplay_callback_listened_hash(deal_damage_of.hash(s->type)) &&
      (!real_eq(s->team, 0) || !gameplay_callback_listened_hash(events().dude_deal_damage))) {
    return;
  }
  with(source, [&](Instance&) {
    call_hook(s->on_deal_damage, record);
    if (real_eq(s->team, 0)) gameplay_callback_emit_hash(events().dude_deal_damage, record);
    gameplay_callback_emit_hash(deal_damage_of.hash(s->type), record);
    if (real_gt(s->lifesteal_realtime, 0) && direct && random_roll(s->lifesteal_realtime) &&
        real_gt(s->record_hp(), 0)) {
      lifesteal_perform(source, damage);
    }
  });
}

// Stage 7, step 5: the knock-out aftermath.
void knock_out_aftermath(o_combatant& t, const Value& target, const Dealer& dealer) {
  const Value& source = dealer.id();
  int allies = 0;
  with<o_combatant>(t.friendly_object, [&](o_combatant& f) {
    if (&f != &t && f.alive) ++allies;
    return allies <= 10;
  });
  const bool dude = real_eq(t.team, 0);
  if (allies == 0) {
    bool struck_now = false;
    const Value camera = object_get_index("o_gameplay_camera");
    if (object_exists(camera)) {
      with(camera, [&](Instance& c) {
        if (static_cast<bool>(KILL_SHOT)) return;
        KILL_SHOT = true;
        c.set("death_blow_instance", target);
        c.set("killer_instance", source);
        combat_hotbar_despawn();
        struck_now = true;
      });
    }
    if (struck_now) {
      sonavel_play("sfx_ui_combat_final_punch");
      if (dude) {
        tl_destroy("zuvov_health");
      } else {
        // The G.O.A.T. beaten within fifteen seconds of the fight.
        if (!achievement_is_complete("g_o_a_t_crusher") &&
            struct_exists(ANIMAL_IDS_BY_TYPE, "the_goat") && MATCH_TIMER_SLOMO <= Value(15)) {
          achievement_progress_set("g_o_a_t_crusher", 1);
        }
        tl_destroy("enemies_health");
      }
      camera_shake(1.5);
      slomo_flash(1, 0);
      slomo_flash(2, 0.15);
    }
  } else if (allies <= 5) {
    camera_shake(0.25);
    slomo_flash(0.25, 0.25);
  }
  if (const o_combatant* s = dealer.now()) kill_feed_show(s->combatant_struct, t.combatant_struct);
  if (dude && !t.temporary) {
    camera_shake(0.25);
    const double now = TRELLANEFRAMES ? TRELLANEFRAMES->total_seconds.number() : 0;
    const double elapsed = now - DEATH_PULSE_TIMESTAMP.number();
    slomo_flash(lerp(0.1, 0.25, std::min(1.0, elapsed / 2)), 0.1);
    DEATH_PULSE_TIMESTAMP = now;
  } else if (!dude) {
    const std::string key = engine::string(t.combatant_id);
    if (struct_exists(ANIMALS_CONSCIOUS, key)) {
      struct_remove(ANIMALS_CONSCIOUS, key);
      struct_increment(NUM_ANIMALS_REMAINING_BY_TYPE, t.record()->type, -1);
    }
  }
}

// Stage 7, step 6: managers keep a copy of an intern's damage on an enemy that survives.
void micromanage_store(const o_combatant& t, const Dealer& dealer, double damage) {
  const Value& source = dealer.id();
  const o_combatant* s = dealer.now();
  if (!s || !real_eq(t.team, 1) || !real_gt(t.record_hp(), 0)) return;
  // The interns are read before the dealer becomes the current instance: without any, there is
  // nothing to do as that instance.
  static const int32_t lookup_hash = variable_get_hash("buffs_lookup");
  static const int32_t intern_hash = variable_get_hash("b_intern");
  const Value lookup = struct_get_from_hash(entity_get_buffs(s->combatant_id), lookup_hash);
  const Value interns = struct_get_from_hash(lookup, intern_hash);
  if (!interns.is_array()) return;
  with(source, [&] {
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(interns)); ++i) {
      const Value manager_id =
          combatant_get_instance(struct_get(interns.at(i), "source_combatant_id"));
      o_combatant* m = existing(manager_id);
      if (!m || !m->alive || !real_gt(m->record_hp(), 0)) continue;
      const double copy = damage * m->get("micromanage_duplication_amount").number() *
                          (1 + POSTMORTEM_STACKS.number());
      m->set("micromanage_damage_stored", m->get("micromanage_damage_stored") + copy);
    }
  });
}

}  // namespace

Value take_damage(const Value& target, const Value& source, const Value& damage_in,
                  const Value& crit_in, const Value& relic_id, const Value& direct_in,
                  const Value& source_info, const Value& trinket_id) {
  // Stage 1.
  const bool crit = static_cast<bool>(crit_in);
  const bool direct = static_cast<bool>(direct_in);
  const HitKinds k = classify(source_info, relic_id, trinket_id);
  // Two references are equal when they are the same reference, as the engine's
  // equality finds.
  const bool self_inflicted =
      target.is_ref() && source.is_ref() ? target.same(source) : target == source;
  // A target that does not exist takes no hit at all, and the code says nothing of it: a caller
  // that must know whether anything happened looks for the target itself.
  o_combatant* tp = existing(target);
  if (!tp) return 0;
  // A fighter without its record has no hit points to lose: it counts as down.
  Combatant* const rp = tp->record();
  if (!rp) return 5;
  o_combatant& t = *tp;
  int code = 0;
  with(target, [&](Instance&) {
    // Stage 2.
    Combatant& r = *rp;
    const double hp_before = r.hp.number();
    if (real_le(hp_before, 0) || t.invulnerable) {
      code = 5;
      return;
    }
    const double prior_percent = r.hp_percent.number();
    double damage = damage_in.number();
    // Stage 3.
    const Dealer dealer(source);
    const o_combatant* s = dealer.now();
    if (!k.unavoidable && s && !real_eq(s->team, t.team)) {
      const int avoided = avoidance(t, target, dealer, damage, direct, k);
      if (avoided >= 0) {
        code = avoided;
        return;
      }
    }
    // Stage 4. An unavoidable hit keeps its damage, save that a paladin's release on a
    // paladin blessed by another passes its share on through that Blessing alone.
    if (!k.unavoidable) {
      damage = modify(t, source, damage, k);
    } else if (k.bless && real_eq(t.team, 0)) {
      damage = bless_intercept_damage(t, damage, source);
    }
    // Stage 5.
    s = dealer.now();
    if (real_eq(t.team, 1) && !self_inflicted && !k.time_anomaly && s) {
      anomaly_store_damage(source, damage);
    }
    const double pierce = s ? s->piercing_realtime : 0;
    const double loss =
        k.thrall ? damage : combatant_damage_temporary_hp(t.combatant_struct, damage, pierce);
    combatant_hp_change(t.combatant_struct, -loss);
    const double new_percent = r.hp_percent.number();
    // Stage 6. The hit points were above 0 (stage 2): the hit is a killing blow when it takes
    // them to 0, read as the knock-out below reads them. The fractions would do only for small
    // maxima: a fighter of 110,000 hit points below 1.1 of them has a fraction within the
    // engine's tolerance of 0, and its last hit would knock it out without a killing blow.
    const bool killing = real_le(r.hp.number(), 0);
    book(t, dealer, damage, hp_before, killing, relic_id, trinket_id, source_info);
    const Value record = constructor_get_pooled<DamageInfo>(DAMAGE_INFO_POOL, DAMAGE_INFO_TO_POOL);
    DamageInfo& info = *struct_cast<DamageInfo>(record);
    info.prior_hp_percent = prior_percent;
    info.new_hp_percent = new_percent;
    info.source = source;
    info.target = target;
    info.amount = damage;
    info.self_inflicted = self_inflicted;
    info.crit = crit;
    info.direct_attack = direct;
    info.killing_blow = killing;
    info.scoreboard_source_info = source_info;
    info.relic_id = relic_id;
    if (real_eq(t.team, 1) && killing) {
      ds_list_delete_element(LIVING_ENEMY_INSTANCES, target);
      struct_array_delete_element(LIVING_ENEMY_INSTANCES_BY_TYPE, t.type, target);
    }
    emit_take_damage_events(t, record);
    if (real_eq(t.team, 0) && !t.temporary) {
      if (killing && k.thrall) lich_restore_dude(target);
      if (!k.thrall) {
        mutant_ball_check(t);
        explorer_check_damage_response(record);
        chef_check_damage_response(target);
      }
    }
    // The figure's text is made only when popups show.
    if (!real_eq(damage, 0) && static_cast<bool>(POPUP_TEXT_ENABLED)) {
      spawn_popup_text(engine::string(Value(engine::ceil(damage))), t.x,
                       t.y - t.height * 0.75 - (crit ? 1 : 0), t.z,
                       real_eq(t.team, 0) ? 255 : 13887992, Value(), crit ? 1.3 : 1);
    }
    dealer_turn(dealer, record, damage, direct);
    // Stage 7.
    if (!killing) {
      if (real_eq(t.team, 1) && real_gt(t.doom_stacks, 0) &&
          real_ge(t.doom_stacks, r.hp.number())) {
        array_push_unique(MUMMY_DOOMS_TRIGGERED, t.combatant_id);
      }
    } else {
      const Value type = t.type;
      if (real_eq(t.team, 1)) gameplay_callback_emit_hash(events().enemy_killed, record);
      if (real_eq(t.team, 0)) gameplay_callback_emit_hash(events().dude_killed, record);
      gameplay_callback_emit_hash(killed_of.hash(type), record);
      if (real_eq(t.team, 0)) {
        gameplay_callback_emit_hash(post_killed_of.hash(type), record);
        gameplay_callback_emit_hash(events().post_dude_killed, record);
      }
    }
    t.alive_refresh();
    if (!k.unavoidable && t.can_flash_from_damage) {
      t.shake = 3;
      t.flash = static_cast<bool>(COMBATANT_FLASHES_ENABLED) ? 1 : 0;
    }
    if (real_le(r.hp.number(), 0)) {
      knock_out_aftermath(t, target, dealer);
      code = 1;
    } else {
      micromanage_store(t, dealer, damage);
    }
  });
  return code;
}

void kill_shot_end_for(const Value& fighter) {
  if (!static_cast<bool>(KILL_SHOT)) return;
  const Value camera = object_get_index("o_gameplay_camera");
  if (!object_exists(camera)) return;
  bool ended = false;
  with(camera, [&](Instance& c) {
    if (c.get("death_blow_instance") != fighter) return;
    c.set("death_blow_instance", noone);
    c.set("killer_instance", noone);
    ended = true;
  });
  if (!ended) return;
  KILL_SHOT = false;
  combat_hotbar_respawn();
}

Value deal_damage(const Value& target, const Value& source, const Value& damage,
                  const Value& hit_sprite, const Value& sound, const Value& relic_id,
                  const Value& direct_attack, const Value& source_info, const Value& can_crit,
                  const Value& trinket_id, const Value& force_crit) {
  o_combatant* s = existing(source);
  if (!s) return 5;
  const double chance = s->crit_chance_realtime;
  const double factor = s->crit_damage_multiplier_realtime;
  const double sx = s->x, sy = s->y;
  o_combatant* t = existing(target);
  if (!t) return 5;
  bool crit;
  if (static_cast<bool>(force_crit)) {
    crit = true;
  } else {
    const bool rolled = t->roll_being_crit(chance);
    crit = rolled && (can_crit.is_undefined() || static_cast<bool>(can_crit));
  }
  double amount = damage.number();
  if (crit) amount *= factor + t->crit_weakness_realtime;
  const Value code = take_damage(target, source, amount, crit, relic_id,
                                 static_cast<bool>(direct_attack), source_info, trinket_id);
  if (!damage_succeeded(code)) return code;
  // The hit's own hooks may have done away with the target (a burst): nothing left to show or
  // throw.
  t = existing(target);
  if (!t) return code;
  if (hit_sprite != Value(-1)) {
    eff_spawn_hit(t->x, t->y, t->z + 0.5 * t->height, 0.6, target,
                  hit_sprite.is_undefined() ? assets_sprite_find("sp_hit") : hit_sprite);
  }
  if (sound.is_string() && !engine::string(sound).empty()) {
    with(target, [&] { combatant_sound_play(sound); });
  }
  if (code == Value(1)) t->get_thrown(point_direction(sx, sy, t->x, t->y));
  return code;
}

Value deal_attack_damage(o_combatant& attacker, const Value& target, const Value& is_cleave) {
  const bool cleave = static_cast<bool>(is_cleave);
  double amount = vary(attacker.damage_realtime, 0.1).number();
  if (cleave) amount *= attacker.cleave_damage_multiplier_realtime;
  bool crit = false;
  if (o_combatant* t = existing(target)) crit = t->roll_being_crit(attacker.crit_chance_realtime);
  if (crit) amount *= attacker.crit_damage_multiplier_realtime;
  const Value& source = cleave ? CLEAVE_DAMAGE_SCOREBOARD_SOURCE : ATTACK_DAMAGE_SCOREBOARD_SOURCE;
  const Value code = take_damage(target, attacker.id.value(), amount, crit, Value(), true, source);
  if (!damage_succeeded(code)) return code;
  const o_combatant* t = existing(target);
  if (!t) return code;
  const Combatant* r = attacker.record();
  const double visual = r ? r->impact_visual_scale.number() : 1;
  eff_spawn_hit(0.33 * attacker.x + 0.66 * t->x, 0.33 * attacker.y + 0.66 * t->y,
                (std::fabs(attacker.y_offset) + std::fabs(t->y_offset)) / 2,
                1.15 * std::min(0.65, 0.35 + 0.01 * amount) * visual, target,
                assets_sprite_find(crit ? "sp_hit_crit" : "sp_hit"), random(360),
                0.25 + 0.05 * (crit ? 1 : 0));
  return code;
}

void stun_target(const Value& target, const Value& amount_in, const Value& duration_in) {
  o_combatant* t = existing(target);
  if (!t) return;
  const Value amount = amount_in.is_undefined() ? Value(1) : amount_in;
  const Value duration = duration_in.is_undefined() ? Value(0.5) : duration_in;
  with(target, [&] {
    if (t->stun_immune || real_le(t->record_hp(), 0)) return;
    t->stunned_counter += amount.number();
    if (real_ge(t->stunned_counter, t->stun_resistance_realtime) || amount == Value(0)) {
      t->stun_timer = std::max(t->stun_timer, duration.number());
      t->stunned_counter = 0;
    }
  });
}

}  // namespace skirmada
