/*
 * Defines a boss enemy whose fight is a state machine kept on its instance, together with the
 * waves it summons and the hooks that move it on. Set-up builds the state managers, buffs, wave
 * lists and ability methods that the later hooks fetch by name. Falling to half its hit points
 * makes it summon a wave and advance; its first death is turned into a transition, and a death
 * from then on clears the battle's other enemy records. The small accessors at the top give the
 * step and attack code the same view of that state.
 */
#include "src/battle/bosses/the_vozezer.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/animal.h"
#include "src/battle/arena.h"
#include "src/battle/bosses.h"
#include "src/battle/bosses/the_vozezer_parts.h"
#include "src/battle/bosses/vozezer_effects.h"
#include "src/battle/enemies/enemy_definition.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_ui.h"
#include "src/combat/healing.h"
#include "src/combat/instance_parsing.h"
#include "src/core/instances/instance_create.h"
#include "src/core/lists/ds_list.h"
#include "src/core/patterns/instance_pool.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada {

using namespace engine;

// --- Shared with the step and attack units ---------------------------------------------------

o_combatant* vozezer_self() { return self_instance_as<o_combatant>("vozezer_self"); }

// Follows the struct held in the instance variable without checking it, so vozezer_setup has to
// have run on this fighter first.
StateManager& vozezer_states(const o_combatant& v) {
  return *struct_cast<StateManager>(v.get("states"));
}

StateManager& vozezer_transition_states(const o_combatant& v) {
  return *struct_cast<StateManager>(v.get("transition_states"));
}

Value vozezer_emerged_sprite() { return asset_get_index("sp_enemy_vozezer_emerged"); }
Value vozezer_cosmic_sprite() { return asset_get_index("sp_enemy_vozezer_cosmic"); }

// The form is told from the sprite being shown, with no flag of its own, so changing the sprite
// changes the answer.
bool vozezer_in_cosmic_form(const o_combatant& v) { return v.sprite == vozezer_cosmic_sprite(); }

double vozezer_num(const o_combatant& v, const char* name) { return real(v.get(name)); }

// --- Waves -----------------------------------------------------------------------------------

const StructType& VozezerWave::type_info() {
  // Built once, on the first call, and shared by all waves. The listed fields are the ones the
  // engine's struct system can reach by name.
  static const StructType t(
      "VozezerWave", nullptr,
      {ENGINE_FIELD(VozezerWave, enemy_type), ENGINE_FIELD(VozezerWave, quantity)},
      struct_factory<VozezerWave>);
  return t;
}

VozezerWave::VozezerWave() : Struct(type_info()) {}

// Building a wave also registers the trait callbacks of its enemy type, so filling the lists at
// set-up prepares the types before any of them is summoned. The default constructor registers
// nothing.
VozezerWave::VozezerWave(const Value& type, const Value& count) : VozezerWave() {
  enemy_type = type;
  quantity = count;
  enemies_register_trait_callbacks(array_of({type}));
}

// --- The ring and aura spawners --------------------------------------------------------------

void eff_vozezer_spawn_pushback(const Value& radius) {
  // The ring comes from a pool and may have run before, so its timer and final radius are set on
  // each spawn. An undefined radius gives 1000.
  const Instance* self = self_instance_for("eff_vozezer_spawn_pushback");
  if (!self) return;
  const Value ring =
      instance_create_pooled(self->x, self->y, eff_vozezer_push_object(), "vozezer_push");
  if (auto* r = instance_get<eff_vozezer_push>(ring)) {
    r->timer = 0;
    r->final_radius = radius.is_undefined() ? Value(1000) : radius;
  }
}

void eff_vozezer_spawn_weak_aura() {
  const Instance* self = self_instance_for("eff_vozezer_spawn_weak_aura");
  if (!self) return;
  const Value aura = instance_create(self->x, self->y, eff_vozezer_weak_aura_object());
  // The aura is told whom to follow; its starting position alone would not tie it to the fighter.
  if (auto* a = instance_get<eff_vozezer_weak_aura>(aura)) a->instance_target = self->id.value();
}

namespace {

// --- The hit-point and clean-up hooks --------------------------------------------------------

Value vozezer_take_damage(const Value&, Args) {
  // Called when the boss is hurt, but it acts only in the first and cosmic phases. Advancing the
  // state at the end keeps further hits from summoning again until one of those phases is current.
  o_combatant* self = vozezer_self();
  if (!self) return undefined;
  o_combatant& v = *self;
  StateManager& states = vozezer_states(v);
  const Value state = states.state;
  if (state != Value(VozezerState::FIRST_PHASE) && state != Value(VozezerState::COSMIC_PHASE)) {
    return undefined;
  }
  const Combatant* record = v.record();
  // The percentage is a fraction, so 0.5 is half: with a maximum of 6000 hit points the summoning
  // starts at 3000 or fewer.
  if (!record || !(record->hp_percent <= Value(0.5))) return undefined;
  const Value waves = v.get(state == Value(VozezerState::FIRST_PHASE) ? "p1_waves_to_summon"
                                                                      : "p2_waves_to_summon");
  // With its list used up the phase has no more summonings, and the boss can be fought down to its
  // death.
  if (array_length(waves) == 0) return undefined;
  combatant_sound_play("sfx_vozezer_summoning");
  vozezer_teleport(v, real(ARENA_CENTER_X), real(ARENA_CENTER_Y));
  // The protection goes on and the buff values are refreshed before the wave is spawned and the
  // state changes.
  buff_apply(v.combatant_id, v.get("invulnerable_wave_buff"));
  entity_refresh_buff_values(v.combatant_id);
  // Waves are used from the front, so the wave is taken out before its entry is deleted. Nothing
  // is written back with set: the deletion has to shorten the very array the instance holds, or
  // the same wave would come again.
  const Value wave = waves[0];
  array_delete(waves, 0, 1);
  vozezer_wave_spawn(v, wave);
  // The unique add keeps the boss listed as a living enemy without entering it twice.
  ds_list_add_unique(LIVING_ENEMY_INSTANCES, v.id.value());
  heal_percent(v.id.value(), v.id.value(), 0.2);
  states.advance();
  return undefined;
}

// Handles two kinds of death. Before TRANSITION the boss is moved to the centre, healed and sent
// into that state; from TRANSITION on, death is final.
Value vozezer_death(const Value&, Args) {
  o_combatant* self = vozezer_self();
  if (!self) return undefined;
  o_combatant& v = *self;
  StateManager& states = vozezer_states(v);
  // The test relies on the order of the states: a state placed before TRANSITION leads to the
  // revival, one placed after it to the end of the fight.
  if (states.state < Value(VozezerState::TRANSITION)) {
    if (states.state == Value(VozezerState::DORMANT)) {
      // Felled before it emerged: the dormant form's slow-down would hold the rest of the fight,
      // so it ends here as the emergence would have ended it. The chant's ramp plays out.
      GAME_SPEED_OVERRIDE = undefined;
    }
    vozezer_teleport(v, real(ARENA_CENTER_X), real(ARENA_CENTER_Y));
    heal_percent(v.id.value(), v.id.value(), 1);
    // Set-up already applied this buff once; its stack limit is 1.
    buff_apply(v.combatant_id, v.get("tough_buff"));
    entity_refresh_buff_values(v.combatant_id);
    v.knock_speed = 0;
    // The target is named because death can come in several earlier states, and a plain advance
    // would only go to the next one.
    states.advance(VozezerState::TRANSITION);
    // The hotbar is taken down and a new frame attached to the combat UI, for a fight that goes on
    // after a death.
    combat_hotbar_despawn();
    tl_attach("combat_ui", combat_hotbar_frame());
    ds_list_add_unique(LIVING_ENEMY_INSTANCES, v.id.value());
    return undefined;
  }
  // The final death takes every other enemy record of the battle with it.
  const Value names = struct_get_names(ANIMALS);
  // Struct names are strings, so the boss's own id is turned into one before comparing. Without
  // this test the loop would delete its own record too.
  const std::string own = engine::string(v.combatant_id);
  for (int i = 0; i < array_length(names); ++i) {
    // Deleting during the loop is harmless to the index, because the names were gathered into an
    // array of their own beforehand.
    if (engine::string(names[i]) != own) animal_delete(names[i]);
  }
  return undefined;
}

Value vozezer_cleanup(const Value&, Args) {
  // Set-up puts DORMANT in this global, so undefined tells the rest of the game that no such fight
  // is running.
  VOZEZER_STATE = undefined;
  return undefined;
}

// --- The set-up hook -------------------------------------------------------------------------

// A method on the Vozezer's instance that runs one of its abilities.
template <void (*F)(o_combatant&)>
Value ability_method(const Value& self) {
  // The ability is a template argument, so the lambda captures nothing; the fighter is looked up
  // as the current self when the method is called, and a missing one makes the call do nothing.
  return method(self, [](const Value&, Args) {
    if (o_combatant* v = vozezer_self()) F(*v);
    return Value();
  });
}

// Each pair becomes one wave of a single enemy type, and the order written is the order of
// summoning: in the first phase 500 toddlers come before the 15 gorilla_diamondback.
Value wave_list(std::initializer_list<std::pair<const char*, double>> waves) {
  Value list = array_create(0);
  for (const auto& [type, count] : waves) {
    array_push(list, Value(struct_new<VozezerWave>(Value(type), Value(count))));
  }
  return list;
}

// Times are matched to states by position, starting at 0: in {-1, 2, -1, ...} state 1 gets 2.
// Adding or moving a state means changing these lists as well.
Value state_manager(std::initializer_list<double> maxtimes) {
  const Value machine(struct_new<StateManager>());
  StateManager* m = struct_cast<StateManager>(machine);
  int index = 0;
  for (double t : maxtimes) m->set_maxtime(index++, t);
  return machine;
}

// Prepares what the other hooks look up by name, so it has to come before them. The machines,
// buffs and lists are made anew on each call, so fighters do not share them.
Value vozezer_setup(const Value&, Args) {
  o_combatant* self = vozezer_self();
  if (!self) return undefined;
  o_combatant& v = *self;
  const Value me = v.id.value();
  v.x = real(ARENA_CENTER_X);
  v.y = real(ARENA_CENTER_Y);
  VOZEZER_STATE = VozezerState::DORMANT;
  v.can_flash_from_damage = false;
  v.set("played_ramp_sound", false);
  v.set("states", state_manager({-1, 2, -1, -1, -1, -1, -1}));
  v.set("p0_get_pummeled_timer", 0);
  // The fight state whose entry was last greeted with the flash and the heal: none yet.
  v.set("fight_entry_greeted", -1);
  v.set("cosmic_buff",
        struct_create(
            {{"id", "vozezer_cosmic"},
             {"duration", 0},
             {"stack_max", 0},
             {"stats", struct_create({{"visual_scale_modifier", 1}, {"regeneration", 0.01}})}}));
  // Kept as a variable because it is applied twice, at the end of set-up and again at the first
  // death.
  v.set("tough_buff", struct_create({{"id", "vozezer_tough"},
                                     {"duration", 0},
                                     {"stack_max", 1},
                                     {"stats", struct_create({{"toughness", 0.99}})}}));
  // The nova starts with its timer at 0, while lightning, shockwave and teleport start at a random
  // point of their own cooldowns, for example anywhere from 0 to 6 for the teleport.
  v.set("nova_cooldown_timer", 0);
  v.set("nova_cooldown_max", 4);
  v.set("nova_run_cooldown", ability_method<vozezer_nova_run_cooldown>(me));
  v.set("lightning_maxcool", 0.15);
  v.set("lightning_cooldown", random(0.15));
  v.set("lightning_run_cooldown", ability_method<vozezer_lightning_run_cooldown>(me));
  v.set("shockwave_maxcool", 2);
  v.set("shockwave_cooldown", random(2));
  v.set("shockwave_run_cooldown", ability_method<vozezer_shockwave_run_cooldown>(me));
  v.set("invulnerable_wave_buff",
        struct_create({{"id", "vozezer_invulnerable"},
                       {"invulnerable", true},
                       {"duration", 0},
                       {"stack_max", 1},
                       {"effect_object", eff_vozezer_weak_invuln_object()},
                       {"stats", struct_create({{"regeneration", 0.01}})}}));
  v.set("wave_enemy_ids", array_create(0));
  v.set(
      "p1_waves_to_summon",
      wave_list({{"toddler", 500}, {"gorilla_diamondback", 15}, {"mega_croc", 30}, {"rhino", 10}}));
  v.set("p2_waves_to_summon",
        wave_list({{"giga_wasp", 10}, {"hippo", 25}, {"zombie_bear", 20}, {"mammoth", 5}}));
  // This and the teleport below need arguments, which ability_method does not pass on, so they are
  // wrapped by hand. Being methods of the instance, they run with the boss as self.
  v.set("vozezer_wave_spawn", method(me, [](const Value&, Args args) {
          if (o_combatant* f = vozezer_self()) vozezer_wave_spawn(*f, arg(args, 0));
          return Value();
        }));
  v.set("teleport_maxcool", 6);
  v.set("teleport_cooldown", random(6));
  v.set("vozezer_teleport", method(me, [](const Value&, Args args) {
          if (o_combatant* f = vozezer_self()) {
            vozezer_teleport(*f, real(arg(args, 0)), real(arg(args, 1)));
          }
          return Value();
        }));
  v.set("vozezer_teleport_run_cooldown", ability_method<vozezer_teleport_run_cooldown>(me));
  v.set("transition_wave_cooldown", 0);
  v.set("bias_instance_timer", 0);
  v.set("ground_crack_sprite_id", undefined);
  // A second machine, separate from the fight's states, times the steps inside the transition.
  v.set("transition_states", state_manager({1.5, 1.25, 1.5, 1, 2, 2, -1}));
  // Has to follow the line that stores tough_buff, since it is read back from the instance here.
  buff_apply(v.combatant_id, v.get("tough_buff"));
  return undefined;
}

// One row per attack, with an icon sprite of its own. The id and key go to the scoreboard source,
// the key, text and note to the text registration, and global receives the source.
struct SourceText {
  const char* id;
  const char* key;
  const char* text;
  const char* note;
  const char* icon;
  Value* global;
};

}  // namespace

// Fills the source globals and defines the enemy type, so it has to run before a fight with this
// boss.
void init_the_vozezer() {
  LOCTEXT->sort_key_default = "vozezer_scoreboard";
  const SourceText sources[] = {
      {"vozezer_lightning", "vozezer_sb_lightning", "Infinite Lightning",
       "The name of the Vozezer's Lightning ability, which will show on the ending scoreboard "
       "under 'Damage Taken'.",
       "sp_scoreboard_vozezer_lightning", &VOZEZER_LIGHTNING_SCOREBOARD_SOURCE},
      {"vozezer_nova", "vozezer_sb_nova", "Godly Nova",
       "The name of the Vozezer's Nova ability, which will show on the ending scoreboard under "
       "'Damage Taken'.",
       "sp_scoreboard_vozezer_nova", &VOZEZER_NOVA_SCOREBOARD_SOURCE},
      {"vozezer_wave", "vozezer_sb_wave", "Cosmic Wave",
       "The name of the Vozezer's Cosmic Wave ability, which will show on the ending scoreboard "
       "under 'Damage Taken'.",
       "sp_scoreboard_vozezer_wave", &VOZEZER_WAVE_SCOREBOARD_SOURCE},
  };
  // The texts are all registered first, so each key exists by the time the second loop builds a
  // source that refers to it.
  for (const SourceText& s : sources) skd_loctext_setup(s.key, s.text, s.note);
  for (const SourceText& s : sources) {
    *s.global =
        Value(struct_new<ScoreboardSourceInfo>(Value(s.id), Value(s.key), asset_get_index(s.icon)));
  }
  // The hooks at the end of the table are what connects the functions above to the fight; without
  // on_setup the others would find none of the variables they read.
  enemy_type_define(
      "vozezer", "The Vozezer",
      enemy_definition("vozezer", 159, 154,
                       sounds_fallback("sfx_combat_slap_small",
                                       array_of({"sfx_collect_rise", "sfx_impact_slap"})),
                       {{"left", 119},
                        {"visual_scale", 1},
                        {"get_thrown_sound", "sfx_animal_vozezer_thrown"},
                        {"size", 0},
                        {"height_modifier", 1.2},
                        {"attack_speed", 0.65},
                        {"dps", 30},
                        {"cleave", 5},
                        {"hpmax", 6000},
                        {"throw_chance", 0},
                        {"throw_resistance", 1},
                        {"taunt_resistance", 1},
                        {"stun_resistance", 1000000},
                        {"starting_week", 100},
                        {"on_setup", function_value(vozezer_setup)},
                        {"on_take_damage", function_value(vozezer_take_damage)},
                        {"on_death", function_value(vozezer_death)},
                        {"on_cleanup", function_value(vozezer_cleanup)},
                        {"on_step", function_value(vozezer_step)}}));
}

}  // namespace skirmada
