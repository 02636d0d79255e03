#pragma once
// The main menu: its room's object builds the screen "mainmenu_ui" on entering the room and
// takes it down again when the room ends.
//
// The screen is split around the GUI's centre: on the left a red (grey in the dark interface)
// panel with a scalloped right edge holding the title, which pulses to the beat of the menu
// music, and the column of main buttons; on the right the brawl over a black backdrop of
// drifting discs. The exit button sits in the top-left corner (not on iOS), the icon buttons
// along the bottom, and a "DEV SERVER" flag in the top-right corner while the game talks to the
// development server. The menu is W wide: the GUI width less the notch insets on phones, else
// the GUI width capped at GUI_WIDTH_MAX, centred.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// True once the player has answered the follow prompt; kept in the profile.
inline engine::Value FOLLOW_BEG_DISMISSED = false;
// How often the new-run modal has been asked for (new_run_ui.h).
inline engine::Value NEW_RUN_MODAL_SPAWNS = 0;
// True on the UI frames on which the menu music passes a beat, false on the others while it
// plays; left alone without music. The backdrop discs and the gorilla read it.
inline engine::Value MAINMENU_PULSED_THIS_FRAME = false;

// The menu's width W by the current globals.
double mainmenu_width();
// Builds the menu's frame tree under "mainmenu_ui", which must not exist yet (a second
// registration of the id is the framework's fatal error).
void mainmenu_spawn_ui();
// The title logo of the current language: the Simplified-Chinese logo for language 8.
engine::Value title_sprite_get();
// Undefined on iOS; else the 80 px exit button touching the root's top-left inner corner, which
// plays "sfx_ui_click" and runs the back action; pale cream while hovered, else near black in
// the dark interface, else dark red.
engine::Value button_mainmenu_exit();
// The title's step: with the menu music playing, sets MAINMENU_PULSED_THIS_FRAME and plays the
// title's "pulse" when the track passes a beat (60 / bpm seconds, 80 bpm when the track has no
// tempo) or when more than one beat has passed on the UI clock since the last pulse.
engine::Value _mainmenu_title_step(const engine::Value& self, engine::Args args);

// The remote configuration "skirmada" applied: a build older than its "min_online_version"
// switches the online service off; otherwise telemetry is allowed by a roll of the signed-in or
// the public "telemetry_rate_...", both 0 by default.
void mainmenu_remote_config_callback();

// The main menu room's object. Its creation puts the game in menu state: normal speed, the run
// save reloaded (a run ended from the victory screen cleared and saved), the unlocked tiers
// refreshed, the menu built under the cursor, a fade in from black, the achievements caught up,
// the online chores (a cloud sync, forced on iOS after a battle or the ranch when the last one
// is older than 0.2 minutes; the sign-in prompt; telemetry; the remote configuration while
// telemetry is on) and, on Steam, the timeline's menus mode, or without a running Steam its
// notice, once per program start. Every frame and the room's end keep the speed at normal; its
// clean-up takes the menu and its cover away.
class o_mainmenu : public engine::Instance {
 public:
  void on_create() override;
  void on_begin_step() override;
  void on_room_end() override;
  void on_clean_up() override;
};

engine::Value o_mainmenu_register();
engine::Value o_mainmenu_object();

}  // namespace skirmada
