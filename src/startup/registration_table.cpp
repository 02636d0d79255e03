/*
 * Runs a flat list of register calls without a condition or a loop, so the sequence is the same on
 * each run and the order of the lines is what the list defines. The objects come first and the
 * assets last, since the rooms among the assets place objects that must exist by then. The answers
 * of the calls are dropped; other code reaches an object later through its accessor, such as
 * o_room_goer_object.
 */
#include "src/startup/registration_table.h"

#include "src/assets/assets.h"
#include "src/audio/sonavel/o_sonavel.h"
#include "src/battle/bosses/goat_effects.h"
#include "src/battle/bosses/vevizodaz_mortar.h"
#include "src/battle/bosses/vozezer_effects.h"
#include "src/battle/o_enemy.h"
#include "src/battle/o_gameplay.h"
#include "src/combat/effects/eff_assassin_toxin.h"
#include "src/combat/effects/eff_bard_song.h"
#include "src/combat/effects/eff_bless.h"
#include "src/combat/effects/eff_body_backing.h"
#include "src/combat/effects/eff_cleric_pulse.h"
#include "src/combat/effects/eff_color_overlay.h"
#include "src/combat/effects/eff_combatant_body.h"
#include "src/combat/effects/eff_dash_ghost.h"
#include "src/combat/effects/eff_explorer_sips.h"
#include "src/combat/effects/eff_explosion.h"
#include "src/combat/effects/eff_forcefield.h"
#include "src/combat/effects/eff_ghost_body_pulse.h"
#include "src/combat/effects/eff_giblet.h"
#include "src/combat/effects/eff_healing.h"
#include "src/combat/effects/eff_impact.h"
#include "src/combat/effects/eff_intern.h"
#include "src/combat/effects/eff_lightning_bolt.h"
#include "src/combat/effects/eff_meteor_strike.h"
#include "src/combat/effects/eff_mind_spike.h"
#include "src/combat/effects/eff_novocaine.h"
#include "src/combat/effects/eff_orbital_strike.h"
#include "src/combat/effects/eff_shadow.h"
#include "src/combat/effects/eff_static_beam.h"
#include "src/combat/effects/eff_static_charges.h"
#include "src/combat/effects/eff_static_discharge.h"
#include "src/combat/effects/eff_stunned.h"
#include "src/combat/effects/eff_tape_measure_hit.h"
#include "src/combat/effects/eff_taunt.h"
#include "src/combat/effects/eff_teleport_ghost.h"
#include "src/combat/effects/eff_tractor_beam.h"
#include "src/combat/effects/eff_trooper_laser.h"
#include "src/combat/effects/eff_vip_escort.h"
#include "src/combat/effects/eff_willing_flesh.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_buff_effect.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/arrow.h"
#include "src/combat/projectiles/bottle.h"
#include "src/combat/projectiles/hippo_mud.h"
#include "src/combat/projectiles/lasso.h"
#include "src/combat/projectiles/o_bunga.h"
#include "src/combat/projectiles/o_construction_hammer.h"
#include "src/combat/projectiles/o_demongoat_fireball.h"
#include "src/combat/projectiles/o_fireball.h"
#include "src/combat/projectiles/o_laser_grenade.h"
#include "src/combat/projectiles/o_micromanage.h"
#include "src/combat/projectiles/o_nuke_controller.h"
#include "src/combat/projectiles/o_ritual_dagger.h"
#include "src/combat/projectiles/o_tape_measure.h"
#include "src/combat/projectiles/o_unicorn_starburst.h"
#include "src/combat/projectiles/shockwave.h"
#include "src/combat/projectiles/shuriken.h"
#include "src/files/o_async_copier.h"
#include "src/files/o_async_manager.h"
#include "src/graphics/camera.h"
#include "src/graphics/debug_markers.h"
#include "src/graphics/eff_popuptext.h"
#include "src/graphics/o_body_sprite.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/o_gameplay_camera.h"
#include "src/graphics/o_ground_pop.h"
#include "src/graphics/o_iphonex_overlay.h"
#include "src/graphics/o_overhead_sprite.h"
#include "src/graphics/o_ql_particle_master.h"
#include "src/graphics/o_shadows.h"
#include "src/graphics/visual_effects.h"
#include "src/input/actions/o_input.h"
#include "src/input/gamepad/o_xbox_gamepad_init.h"
#include "src/input/onscreen/o_generic_keyboard.h"
#include "src/input/onscreen/o_generic_keyboard_key.h"
#include "src/input/onscreen/o_joystick.h"
#include "src/input/onscreen/o_ql_cursor.h"
#include "src/meta/achievements/achievements_ui.h"
#include "src/meta/collection/collection_screen.h"
#include "src/online/o_http_controller.h"
#include "src/online/o_save_and_exit.h"
#include "src/online/o_skd_cloud_syncer.h"
#include "src/online/o_tandry_alias_retriever.h"
#include "src/online/o_tandry_alias_sender.h"
#include "src/online/o_tandry_item_searcher.h"
#include "src/online/o_user_transitioner.h"
#include "src/online/saves_manager.h"
#include "src/online/tandry_connectivity.h"
#include "src/online/tandry_failures.h"
#include "src/online/tandry_item_requests.h"
#include "src/online/tandry_registration.h"
#include "src/platform/platform_controllers.h"
#include "src/ranch/o_ranch.h"
#include "src/screens/best_runs_ui.h"
#include "src/screens/mainmenu.h"
#include "src/screens/mainmenu_fighters.h"
#include "src/settings/ui/o_settings.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/startup/o_qlory_splash.h"
#include "src/startup/o_room_goer.h"
#include "src/tools/auto_screenshotter.h"
#include "src/tools/custom_matchup_ui.h"
#include "src/tools/eff_buff_debug_counter.h"
#include "src/tools/o_async_manager_tester.h"
#include "src/tools/o_debug_explosion_ring.h"
#include "src/tools/o_hookpost_bug_report.h"
#include "src/tools/o_tandry_tester.h"
#include "src/ui/buttons/o_button.h"
#include "src/ui/buttons/o_interface_item.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui_kit/button_confirmation.h"
#include "src/ui_kit/o_confirmation_window.h"
#include "src/ui_kit/ql_infostream.h"
#include "src/zuvov/mummy.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_mutant_ball.h"
#include "src/zuvov/o_ranch_dude.h"
#include "src/zuvov/o_time_anomaly.h"

namespace skirmada {

// A new object needs its header above and one call here, below the call of its parent and above
// assets_register_all. An accessor depends on that call: o_room_goer_object, for one, raises the
// engine's error until it has run. Inserting or moving a line can change the indices of the
// objects after it, so code should ask the accessor and not keep a number.
void registration_table_run() {
  // Objects, parents before their children.
  o_async_manager_register();
  o_async_copier_register();
  // Registering describes the object and runs none of its events: this call hands over the name
  // and the variables room_destination and save_timer, and the create and step events wait for an
  // instance. So the goer's use of the file manager asks for no order here; the rule is parents
  // first.
  o_room_goer_register();
  o_async_manager_tester_register();
  o_shadows_register();
  o_ground_pop_register();
  o_buff_effect_register();
  o_gameplay_register();
  // The GUI hit regions and the button parent object.
  o_interface_item_register();
  // A parent object: the call for an object that inherits from it has to stay below this one.
  o_button_register();
  button_confirmation_register();
  // The UI framework's driver object and record types.
  trellaneframes_register();
  // The start-up, its persistent objects and the fighters.
  o_init_register();
  // On a first run no room exists yet at this point. room_ranch() and room_battle() answer -1
  // until the assets are registered at the end, so a register function must not store what they
  // give; events can ask for them once the game runs.
  o_persistent_controller_register();
  o_input_register();
  o_joystick_register();
  o_ql_cursor_register();
  o_generic_keyboard_register();
  o_generic_keyboard_key_register();
  o_xbox_gamepad_init_register();
  o_confirmation_window_register();
  o_ql_particle_master_register();
  o_sonavel_register();
  o_steam_controller_register();
  o_apple_controller_register();
  o_switch_controller_register();
  o_xbox_controller_register();
  o_http_controller_register();
  o_tandry_connection_recovery_register();
  o_tandry_http_object_register();
  // One call need not mean one object: this one and tandry_objects_register are named in the
  // plural, so counting lines is no sure way to an object's index.
  tandry_storage_objects_register();
  o_tandry_item_searcher_register();
  o_tandry_alias_retriever_register();
  o_tandry_alias_sender_register();
  tandry_objects_register();
  o_skd_cloud_syncer_register();
  o_user_transitioner_register();
  o_save_and_exit_register();
  o_mainmenu_register();
  o_best_runs_register();
  o_collections_register();
  o_saves_manager_register();
  o_achievements_register();
  o_mainmenu_combatant_register();
  o_mainmenu_dude_register();
  o_mainmenu_gorilla_register();
  eff_mainmenu_impact_register();
  o_ranch_register();
  o_settings_register();
  o_custom_matchup_register();
  o_camera_anchor_register();
  o_gameplay_camera_register();
  o_iphonex_overlay_register();
  // A run of related types. Before changing the order inside it, look up each type's parent in its
  // own register function, since a child registered first would name a parent that is not there
  // yet.
  o_combatant_register();
  o_all_zuvov_register();
  o_dude_register();
  o_roster_dude_register();
  o_ranch_dude_register();
  o_enemy_register();
  // The battle effects.
  o_overhead_sprite_register();
  o_body_sprite_register();
  o_colorfade_register();
  eff_popuptext_register();
  o_slomo_flash_register();
  o_circle_marker_register();
  o_marker_register();
  o_line_marker_register();
  // The splash can stand far above the assets although it needs four logo sprites: its register
  // function names no asset, and on_create looks the sprites up by name once an instance is made.
  // A register function that looked up a sprite here would, on a first run, do so before
  // assets_register_all has added it.
  o_qlory_splash_register();
  eff_mind_spike_register();
  eff_teleport_ghost_register();
  eff_dash_ghost_register();
  eff_ghost_body_pulse_register();
  eff_cleric_pulse_register();
  eff_cleric_body_pulse_register();
  eff_combatant_body_register();
  eff_taunt_register();
  eff_assassin_toxin_register();
  eff_novocaine_register();
  eff_intern_register();
  eff_static_charges_register();
  eff_explorer_sips_register();
  eff_healing_register();
  eff_giblet_register();
  eff_stunned_register();
  eff_bless_register();
  eff_bard_song_register();
  eff_static_beam_register();
  eff_static_discharge_register();
  eff_tractor_beam_register();
  o_scarab_register();
  // The group headings are loose, and the order counts more than the heading. Taking this line
  // down to the projectiles would change its index and could change those of the objects in
  // between, from eff_body_backing on.
  o_ritual_dagger_register();
  eff_body_backing_register();
  eff_explosion_register();
  eff_color_overlay_register();
  eff_impact_register();
  eff_shadow_register();
  eff_lightning_bolt_register();
  eff_meteor_strike_register();
  // The beam and the ground part each have a call of their own, though the include list has a
  // single eff_orbital_strike.h. Comparing includes with calls one to one is therefore no test
  // that the table is complete.
  eff_orbital_strike_beam_register();
  eff_orbital_strike_ground_register();
  eff_trooper_laser_register();
  eff_vip_escort_register();
  eff_willing_flesh_register();
  eff_willing_flesh_ghost_register();
  eff_tape_measure_hit_register();
  eff_forcefield_register();
  eff_goat_pulse_register();
  eff_goat_shock_bolt_register();
  eff_goat_leap_wind_register();
  eff_goat_rush_overlay_register();
  o_vevizodaz_mortar_register();
  eff_vozezer_push_register();
  eff_vozezer_weak_aura_register();
  eff_vozezer_zap_register();
  eff_vozezer_weak_invuln_register();
  // The dudes' projectiles.
  o_fireball_register();
  o_bunga_register();
  o_construction_hammer_register();
  o_tape_measure_register();
  o_shuriken_register();
  o_ranger_arrow_register();
  o_lasso_register();
  o_frog_bottle_register();
  o_milkshake_register();
  o_rum_cask_register();
  o_traveling_shockwave_register();
  o_hippo_mud_register();
  o_demongoat_fireball_register();
  o_unicorn_starburst_register();
  o_laser_grenade_register();
  o_nuke_controller_register();
  o_micromanage_register();
  o_mutant_ball_register();
  o_time_anomaly_register();
  eff_anomaly_pop_register();
  eff_anomaly_zap_register();
  o_ql_infostream_register();
  // The developer tools' battle debugging aids.
  o_debug_explosion_ring_register();
  // The developer aids, here and below, are registered without asking for the developer mode. A
  // condition would give runs with and without it different object lists, and with them different
  // indices.
  eff_buff_debug_counter_register();
  // The developer bug report and the automatic screenshots.
  o_hookpost_bug_report_register();
  o_auto_screenshotter_register();
  o_tandry_tester_register();
  // Then the assets: sprites, sounds and music, shaders, fonts and the rooms, which place the
  // objects above; the first room registered (the start-up room) is the game's first room.
  assets_register_all();
}

}  // namespace skirmada
