#pragma once
// o_google_controller: the Google Play build's one object over Google Play in-app updates,
// Google Play Games and Google Sign-In. Right after its creation it asks for in-app update
// information and, when an immediate update is available that the player has not declined
// before, shows Google's update flow; only when no update prompt is pending does it go on to the
// Play Games sign-in (silent first, interactive at most once at a time). Google Sign-In is driven
// by the sign-in menu of the accounts screens through the functions below, which answer their
// defaults (false, "") when there is no controller: every build but the Google Play one, or one
// whose services did not start.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_google_controller : public engine::Instance {
 public:
  // A Google Sign-In answer has arrived since the last start or reset.
  engine::Value google_sign_in_result_available = false;
  // The id token of the last successful Google Sign-In.
  engine::Value google_sign_in_token = "";
  engine::Value google_sign_in_success = false;
  // Play Games reports the player authenticated (never false again while the game runs).
  engine::Value gpgs_signed_in = false;
  // An interactive Play Games sign-in request is outstanding.
  engine::Value gpgs_is_processing_signing_in = false;
  // Set by google_sign_in_start, cleared by google_sign_in_disable; nothing reads it.
  engine::Value google_sign_in_active = false;
  // False while an update prompt is pending: the Play Games check waits.
  engine::Value can_check_gpgs_sign_in = true;

  void on_create() override;
  void on_async_social() override;
};

engine::Value o_google_controller_register();
engine::Value o_google_controller_object();

// The file that holds the version code of the last update whose prompt the player declined.
inline constexpr const char* kGoogleVersionCodeHistoryFile = "google_version_code_history.txt";

// On the Google Play build (the platform check, test mode honoured) starts the Google Play
// services and, when they are usable, creates the controller if there is none.
void google_spawn_controller();
// Google Sign-In, on the controller: start (its answer makes a result available), reset the
// result, token and success, and the result's queries.
void google_sign_in_start();
void google_sign_in_reset();
bool google_sign_in_succeeded();
bool google_sign_in_result_is_available();
engine::Value google_sign_in_get_token();
void google_sign_in_disable();
// On the Google Play build, signs out of Google Sign-In and resets the sign-in's result.
void google_sign_in_log_out();
// Whether Play Games reports the player signed in; false without a controller.
bool google_gpgs_is_signed_in();
// On the controller: Play Games' achievements screen.
void google_gpgs_show_achievements();
// Hands a saved game to Play Games (commit and close, or commit as new): the record of the six
// members as JSON text; desc, data and coverImagePath "" and playedTimeMillis and progressValue
// -4 where left undefined. Answers the extension's result.
double GooglePlayServices_SavedGames_CommitAndClose(
    const engine::Value& name, const engine::Value& desc = engine::undefined,
    const engine::Value& data = engine::undefined,
    const engine::Value& coverImagePath = engine::undefined,
    const engine::Value& playedTimeMillis = engine::undefined,
    const engine::Value& progressValue = engine::undefined);
double GooglePlayServices_SavedGames_CommitNew(
    const engine::Value& name, const engine::Value& desc = engine::undefined,
    const engine::Value& data = engine::undefined,
    const engine::Value& coverImagePath = engine::undefined,
    const engine::Value& playedTimeMillis = engine::undefined,
    const engine::Value& progressValue = engine::undefined);

}  // namespace skirmada
