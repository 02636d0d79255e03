/*
 * Turns dialog requests into answers, for callers that wait and for callers that want an event.
 * Both paths end in answer(), which asks the installed hook first and falls back to the engine's
 * own box or prompt. The asynchronous path draws an id, gets the answer and posts it, so the
 * dialog is already over when the id is returned. One mutex guards the hook and the id counter.
 */
#include "engine/io/dialog.h"

#include <SDL.h>

#include <mutex>

#include "engine/core/struct.h"
#include "engine/io/text_prompt.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"

namespace engine {

namespace {

std::mutex g_mutex;
DialogHook g_hook;
double g_next_id = 1;

// Returns a copy, so the hook runs with g_mutex released and may itself open a dialog or replace
// the hook without deadlocking.
DialogHook current_hook() {
  std::lock_guard lock(g_mutex);
  return g_hook;
}

double next_id() {
  std::lock_guard lock(g_mutex);
  return g_next_id++;
}

// The engine's own answer when no hook gives one.
DialogAnswer own_answer(const DialogRequest& request) {
  if (game_platform().headless()) return DialogAnswer{false, ""};
  if (request.kind == DialogRequest::Kind::String) {
    if (!text_prompt_available()) return DialogAnswer{false, ""};
    return text_prompt_run(request.message, request.fallback);
  }
  // The box is tied to the focused window if there is one; SDL accepts a null parent.
  SDL_Window* parent = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetKeyboardFocus() : nullptr;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Skirmada", request.message.c_str(),
                               parent) != 0) {
    return DialogAnswer{false, ""};
  }
  return DialogAnswer{true, ""};
}

DialogAnswer answer(const DialogRequest& request) {
  if (DialogHook hook = current_hook()) {
    if (std::optional<DialogAnswer> a = hook(request)) return *a;
  }
  return own_answer(request);
}

double ask_async(DialogRequest request) {
  // Set before answer() so that a hook sees the same id as the event; a blocking prompt keeps -1.
  request.id = next_id();
  DialogAnswer a = answer(request);
  async_post(Value(all), AsyncKind::Dialog,
             struct_create({{"id", Value(request.id)},
                            {"status", Value(a.status)},
                            {"result", Value(a.status && request.kind == DialogRequest::Kind::String
                                                 ? a.result
                                                 : std::string())}}));
  return request.id;
}

}  // namespace

void dialog_set_answer_hook(DialogHook hook) {
  std::lock_guard lock(g_mutex);
  g_hook = std::move(hook);
}

double show_message_async(StrArg message) {
  return ask_async(
      DialogRequest{DialogRequest::Kind::Message, -1, std::string(message.view()), ""});
}

double get_string_async(StrArg message, const Value& fallback) {
  return ask_async(DialogRequest{DialogRequest::Kind::String, -1, std::string(message.view()),
                                 string(fallback)});
}

std::string get_string(StrArg message, const Value& fallback) {
  DialogAnswer a = answer(DialogRequest{DialogRequest::Kind::String, -1,
                                        std::string(message.view()), string(fallback)});
  return a.status ? a.result : std::string();
}

}  // namespace engine
