#pragma once
// The frame definitions that the service screens share: the standard service text button from
// which their own buttons are made, the four small link buttons of the sign-in menu (feedback,
// terms, privacy, help) with their actions, the back and quit buttons, the loading spinner, the
// instructions paragraph and the staff server label. Each builds and returns a definition for
// the calling screen to parse, add as a cell or attach; texts are looked up when it is called.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The service gold of texts, borders and icons, white while hovered.
inline constexpr double TANDRY_GOLD = 2203876;

// The colour function of service buttons: white while the frame is hovered, else service gold.
engine::Value tandry_tl_hover_color();
// The standard service text button: the text (already translated), the scale of its padding,
// font size and icon, the format's variables (an empty struct) and action (does nothing), the
// size ([1, -1]), a link icon cell after the text (false) and the bordered black background
// (true; without it the text sits at its cell's end).
engine::Value button_tandry_text(const engine::Value& text,
                                 const engine::Value& scale = engine::undefined,
                                 const engine::Value& variables = engine::undefined,
                                 const engine::Value& action = engine::undefined,
                                 const engine::Value& size = engine::undefined,
                                 const engine::Value& icon = engine::undefined,
                                 const engine::Value& background = engine::undefined);
// The link buttons ("Give Feedback", "Terms", "Privacy", "Help"): scale 0.85, the link icon, no
// background. Their actions do nothing while the on-screen keyboard is shown.
engine::Value button_tandry_cribnote();
engine::Value button_tandry_terms();
engine::Value button_tandry_privacy();
engine::Value button_tandry_help();
// What the link buttons do: the feedback prompt in the service dialog, the maker's terms and
// privacy pages, and the support page of the chosen server.
void tandry_cribnote_prompt();
void tandry_open_terms_page();
void tandry_open_privacy_page();
void tandry_open_support_page();
// The addresses those pages open.
std::string tandry_terms_page_address();
std::string tandry_privacy_page_address();
std::string tandry_support_page_address();
// The back button ("Back Button", 130 px, pressed also by the "back" input) and the quit
// button ("button_tandry_quit", 130 px).
engine::Value button_tandry_back();
engine::Value button_tandry_quit();
// The loading indicator: the animated service logo as wide as the frame's canvas.
engine::Value tandry_spinner_frame(const engine::Value& size);
// An instructions paragraph: full width, wrapped white text centred.
engine::Value tandry_ui_instructions_frame(const engine::Value& text);
// The "resolution_change" callback of a service screen's root: the root (the frame it is bound
// to) takes the safe width and the GUI's height again, centred on the GUI. Persistent, so that a
// window resized under one of the screen's dialogs leaves the screen fitted once it closes.
engine::Value tandry_ui_root_resize_callback();
// The label naming the server in use ("DEV SERVER", "BETA SERVER", "PROD SERVER") in its
// colour; undefined on the beta and production servers unless the user is staff or the
// developer configuration is on.
engine::Value tandry_tl_server_frame();

// A variable of the button whose action runs: from the button's own format (`self`), or from the
// properties the framework hands the action; undefined when neither has it.
engine::Value tandry_button_variable(const engine::Value& self, engine::Args args,
                                     const char* name);

}  // namespace skirmada
