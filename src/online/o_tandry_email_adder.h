#pragma once
// The e-mail adder: the object o_tandry_email_adder that attaches an e-mail address to the
// signed-in service account (checks the typed address, sends one PUT, turns the answer into a
// message or the verification dialog), and its add-e-mail screen "tandry_email_adder_ui".
// Destroying the adder brings the user manager back.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// TandryEmailAdderState.
inline constexpr int kEmailAdderInput = 0;
inline constexpr int kEmailAdderSending = 1;
inline constexpr int kEmailAdderFailed = 2;
inline constexpr int kEmailAdderVerificationSent = 3;

class o_tandry_email_adder : public engine::Instance {
 public:
  engine::Value user_email_address = "";
  engine::Value sending_http_id = -1;
  engine::Value state = 0;

  void on_create() override;
  void on_step() override;
  void on_destroy() override;
  void on_clean_up() override;

  // Stores the address and, when the address check accepts it (showing its reason otherwise),
  // starts sending.
  void submit_email_address_for_addition(const engine::Value& address);
};

engine::Value o_tandry_email_adder_register();
engine::Value o_tandry_email_adder_object();

// The PUT path for the user's new address: the id and the address each one escaped segment.
std::string tandry_email_adder_path(const engine::Value& user_id, const engine::Value& address);

// Builds the screen and fills its body for the adder's state; removes it.
void tandry_email_adder_spawn();
void tandry_email_adder_despawn();
// Switches the adder to the state (nothing when it has it already) and rebuilds the body.
void tandry_email_adder_set_state(const engine::Value& state);
// Empties "tandry_email_adder_body" and adds the cells of the adder's state.
void tandry_email_adder_spawn_body();
// The address box "tandry_email_adder_textbox", empty, a new one each call.
engine::Value _tandry_email_adder_textbox();
// The Submit button, pressed by Enter too.
engine::Value _button_tandry_email_adder_submit();

}  // namespace skirmada
