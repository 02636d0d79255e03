#pragma once
// Stat templates: the current absolute combat stats of one combatant type, computed from the
// type's relative multipliers and absolute values. Every record of the type shares the
// template's `stats` struct, which is recalculated in place and never replaced, so a change to
// a template reaches every record (and fighter) of the type at once.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class StatTemplate : public engine::Struct {
 public:
  engine::Value type = "";      // the type id, its key in STAT_TEMPLATES
  engine::Value source_struct;  // the type the values come from
  engine::Value stats;          // stat id -> current value

  StatTemplate() : Struct(type_info()) {}
  // Creates the template, registers it under the type id (an id with a template already fails
  // the assertion "Stat template for type <id> already exists!") and calculates it.
  StatTemplate(const engine::Value& type_id, const engine::Value& source);
  static const engine::StructType& type_info();
};

// While one lives, the recalculations of templates one after another read the stat definitions
// once, and again only after game code has run (a synergy's stat_refresh, a listener of the
// refresh events): between them nothing else may run game code. Runs nest.
class StatTemplateRun {
 public:
  StatTemplateRun();
  ~StatTemplateRun();
  StatTemplateRun(const StatTemplateRun&) = delete;
  StatTemplateRun& operator=(const StatTemplateRun&) = delete;
};

// Combatant type id -> StatTemplate, for dude types and enemy types alike.
inline engine::Value STAT_TEMPLATES = engine::struct_create();

// Fails the assertion "Stat template for type <id> already exists!" when the type id has a
// template. A type's constructor asks before it stores itself in a registry: a constructor that
// raises after that would leave the registry holding a record that never came to be.
void stat_template_assert_new(const engine::Value& type_id);

// The template of a type, or undefined.
engine::Value stat_template_get(const engine::Value& type_id);
// Takes out the template of every type whose definition the test accepts, whichever registry
// holds the type now: a registry built again starts without the templates of the types it held.
void stat_templates_remove(bool (*of_kind)(const engine::Value& source));
// Rebuilds the template from its type: a relative stat is its baseline times the type's
// multiplier, any other stat the type's value or its baseline; the synergies' stat_refresh
// hooks run, hpmax is rounded up, and with the hook flag (default true) "on_stat_refresh" and
// "on_stat_refresh_" + type are emitted with the template. A type without template: nothing.
void stat_template_recalculate(const engine::Value& type_id,
                               const engine::Value& hooks = engine::undefined);
// The same for the template itself (a value that is no struct: nothing).
void stat_template_recalculate_template(const engine::Value& stat_template,
                                        const engine::Value& hooks = engine::undefined);
// Applies one change to one stat by the stat's style: diminishing 1 - (1 - v)(1 - a) within
// 0..1; additive v + a and multiplicative v (1 + a), each raised to the stat's minimum; a
// change of damage or attack_speed sets dps to damage x attack_speed.
void stat_template_stat_change(const engine::Value& stat_template, const engine::Value& stat_id,
                               const engine::Value& amount);
// The change on the templates of every type with dudes on the roster (DUDE_TALLY's key order),
// then "skeleton" and "echo", skipping the excluded type ids (an array, optional).
void stat_templates_change_all_zuvov(const engine::Value& stat_id, const engine::Value& amount,
                                     const engine::Value& excluded = engine::undefined);
// Whether every stats recalculation rebuilds the type's template from its base: the roster's
// types and the summon types "skeleton" and "echo". Another type's template keeps what was last
// applied to it, so a run-time bonus given to it at each recalculation would gather.
bool stat_template_is_rebuilt(const engine::Value& dude_type_id);
// Recalculates every dude type's template, in DUDE_TYPE_IDS order, without the hooks.
void dude_stat_templates_reset_all();

}  // namespace skirmada
