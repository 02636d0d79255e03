#pragma once
// The engine's dialogs: a message and a text prompt, asynchronous or blocking.
//
// The asynchronous forms return an id at once; the answer arrives as one Dialog asynchronous
// event, broadcast to every instance, with "id" (that id), "status" (true when the player
// confirmed, false when the dialog was dismissed) and "result" (the text typed, "" for a
// message, and for a dismissed prompt). Ids count up from 1 and are never reused.
//
// Who answers. A hook set with dialog_set_answer_hook answers every dialog (tests, and the
// headless runner). Without a hook: headless, every dialog is dismissed; in a window,
// show_message_async shows an SDL message box and is confirmed when it closes, and the text
// prompts show the engine's drawn prompt (text_prompt.h), which waits for the player's answer
// before the call returns (get_string_async then posts it as its event).
//
// show_message itself (blocking) belongs to the debug layer (debug.h).

#include <functional>
#include <optional>
#include <string>

#include "engine/core/value.h"

namespace engine {

struct DialogRequest {
  enum class Kind { Message, String };
  Kind kind = Kind::Message;
  double id = -1;        // -1 for a blocking prompt
  std::string message;   // the text or caption shown
  std::string fallback;  // the default answer of a text prompt
};

struct DialogAnswer {
  bool status = false;
  std::string result;
};

// Answers dialogs in place of the player; returning no answer leaves the dialog to the
// engine's own handling. An empty function removes the hook.
using DialogHook = std::function<std::optional<DialogAnswer>(const DialogRequest&)>;
void dialog_set_answer_hook(DialogHook hook);

// Shows a message; the event's "status" is true once it was acknowledged.
double show_message_async(StrArg message);
// Asks for a text, the default given as the starting text (any value, in its text form).
double get_string_async(StrArg message, const Value& fallback);
// Asks for a text and waits for the answer: the text confirmed, or "" when dismissed.
std::string get_string(StrArg message, const Value& fallback);

}  // namespace engine
