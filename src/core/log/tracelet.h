#pragma once
// Tracelet: the game's tagged logger.
//
// Every line belongs to a tag. A line is refused when the logger's master switch is off, when
// its tag is off, or when the logger's threshold is above the tag's level; otherwise it is kept
// under the tag and, when the tag's console flag is on, printed to the debug output. Tags come
// into being at the first operation that names them (level 2, console and verbose on, enabled).
// A fatal error raised through tracelet_error writes every tag's lines to "Tracelet/<tag>.txt".
//
// Bounds and secrets:
// - Each tag keeps only its newest lines (tracelet_get_line_limit(), 1000 unless set); older
//   ones are dropped, so a long session cannot grow without end and the files hold the tail.
// - Every logged line (and the text of tracelet_error) passes through the redaction hook first.
//   The default hook, tracelet_redact, masks the values of secret-looking keys (tickets, tokens,
//   passwords, sessions, cookies, authorisation headers, signatures, nonces, e-mail fields) in
//   JSON, header, struct-text and query forms, bearer credentials and e-mail addresses. Code that
//   logs HTTP headers and bodies relies on it; tracelet_set_redactor replaces it.
// - Any text names a tag. Its lines are written to "Tracelet/<name>.txt" only when the name
//   holds no "/", "\\" or control character, so that no tag's file lies outside that folder.

#include <cstddef>
#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/core/log/tracelet_tag.h"

namespace skirmada {

// The logger's global state.
class TraceletState : public engine::Struct {
 public:
  engine::Value tags;            // tag name -> TraceletTag; tags are never removed
  engine::Value enabled = true;  // master switch
  engine::Value level = 2;       // threshold: a tag below it logs nothing
  size_t line_limit = 1000;      // the most lines a tag keeps

  static const engine::StructType& type_info();
  TraceletState();
};

// Created by tracelet_init; every other operation needs it.
inline engine::Ref<TraceletState> TRACELET;

void tracelet_init();
void tracelet_set_enabled(const engine::Value& enabled);
engine::Value tracelet_enabled();
void tracelet_set_level(const engine::Value& level);
engine::Value tracelet_get_level();

// The most lines each tag keeps (at least 1); the oldest go first.
void tracelet_set_line_limit(double limit);
double tracelet_get_line_limit();

// Whether the tag's name can be its log file's name: no "/", "\\" or control character.
bool tracelet_tag_file_name_fit(std::string_view name);

// Stores a new tag under the name (replacing one of the same name, and its lines). Defaults:
// level 2, console true, verbose true.
void tracelet_tag_setup(const engine::Value& tag, const engine::Value& level = engine::undefined,
                        const engine::Value& console = engine::undefined,
                        const engine::Value& verbose = engine::undefined);
// Creates the tag with every default when it does not exist yet.
void _tracelet_tag_verify(const engine::Value& tag);
// The tag record (created when needed).
TraceletTag& tracelet_tag_get(const engine::Value& tag);

engine::Value tracelet_tag_get_level(const engine::Value& tag);
void tracelet_tag_set_level(const engine::Value& tag, const engine::Value& level);
engine::Value tracelet_tag_get_verbose(const engine::Value& tag);
void tracelet_tag_set_verbose(const engine::Value& tag, const engine::Value& verbose);
engine::Value tracelet_tag_enabled(const engine::Value& tag);
void tracelet_tag_set_enabled(const engine::Value& tag, const engine::Value& enabled);
void tracelet_tag_set_console_enabled(const engine::Value& tag, const engine::Value& console);

// The default redaction of a line (see above).
std::string tracelet_redact(std::string_view text);
// Sets the redaction hook: a method taking the text and returning the text to keep. Undefined
// restores tracelet_redact.
void tracelet_set_redactor(const engine::Value& redactor);
// The text after the current hook.
std::string tracelet_apply_redaction(std::string_view text);

// tracelet over an argument list: args[0] is the tag, then one array of messages or the
// message values. Returns false when refused, undefined when the line was stored.
engine::Value tracelet_args(engine::Args args);

namespace detail {
template <class T, class... A>
[[gnu::noinline]] engine::Value tracelet_build(const T& tag, const A&... messages) {
  const engine::Value list[] = {engine::Value(tag), engine::Value(messages)...};
  return tracelet_args(engine::Args(list, 1 + sizeof...(A)));
}
}  // namespace detail

// Logs the messages under the tag: the line is the messages' texts joined by single spaces
// (one array argument is the whole message list), with the caller and time prefix when the tag
// is verbose. Returns false when a filter refuses the call, before anything is converted.
template <class T, class... A>
engine::Value tracelet(const T& tag, const A&... messages) {
  const TraceletState* state = TRACELET.get();
  if (state && !static_cast<bool>(state->enabled)) return false;
  return detail::tracelet_build(tag, messages...);
}

// Logs 24 hyphens under the tag.
engine::Value tracelet_divider(const engine::Value& tag);

// Writes each tag's lines to "Tracelet/<tag>.txt", one a line (deleting the file of a tag
// without lines). False when the master switch is off.
engine::Value tracelet_write();

// Logs the message (a value, or an array of values joined by spaces) and the call stack under
// the tag when the tag is enabled, writes the log files, and then always raises the engine's
// fatal error with the message.
[[noreturn]] void tracelet_error(const engine::Value& tag, const engine::Value& message);

// Raises tracelet_error with "Assertion failed: " and each message's text followed by a space
// when the condition is false.
void tracelet_assert_args(const engine::Value& tag, const engine::Value& condition,
                          engine::Args messages);
template <class... A>
void tracelet_assert(const engine::Value& tag, const engine::Value& condition,
                     const A&... messages) {
  if (static_cast<bool>(condition)) return;
  if constexpr (sizeof...(A) == 0) {
    tracelet_assert_args(tag, condition, engine::Args());
  } else {
    const engine::Value list[] = {engine::Value(messages)...};
    tracelet_assert_args(tag, condition, engine::Args(list, sizeof...(A)));
  }
}

}  // namespace skirmada
