#include "src/core/log/tracelet.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

namespace {

// The redaction hook; undefined means tracelet_redact.
Value g_redactor;

TraceletState& state() {
  if (!TRACELET) runtime_error("Tracelet is used before tracelet_init");
  return *TRACELET;
}

std::string tag_name(const Value& tag) { return string(tag); }

std::string tag_path(const std::string& name) { return "Tracelet/" + name + ".txt"; }

// Keeps at most limit lines, dropping the oldest.
void trim_lines(ArrayItems& lines, size_t limit) {
  if (lines.size() > limit) {
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lines.size() - limit));
  }
}

bool is_key_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether a key names a secret: it contains one of these words, in any case.
bool secret_key(std::string_view key) {
  static const char* const words[] = {
      "ticket", "token",   "password", "passwd",    "secret", "authori", "cookie", "session",
      "apikey", "api_key", "api-key",  "signature", "email",  "e-mail",  "nonce",  "credential"};
  std::string lower(key);
  for (char& c : lower) c = lower_ascii(c);
  for (const char* w : words) {
    if (lower.find(w) != std::string::npos) return true;
  }
  return false;
}

// Masks the value after a secret key: "key": "value" (JSON), key: value (a header line or the
// engine's text of a struct, up to the line end, ",", "}" or a quote) and key=value (a query or
// form body, up to "&", white space or punctuation).
std::string redact_keyed_values(std::string_view text) {
  const size_t n = text.size();
  std::string out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    if (!is_key_char(text[i]) || (i > 0 && is_key_char(text[i - 1]))) {
      out += text[i++];
      continue;
    }
    size_t end = i;
    while (end < n && is_key_char(text[end])) ++end;
    if (!secret_key(text.substr(i, end - i))) {
      out.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    size_t p = end;
    if (i > 0 && text[i - 1] == '"' && p < n && text[p] == '"') ++p;
    while (p < n && (text[p] == ' ' || text[p] == '\t')) ++p;
    if (p >= n || (text[p] != ':' && text[p] != '=')) {
      out.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    const char sep = text[p++];
    if (sep == ':') {
      while (p < n && (text[p] == ' ' || text[p] == '\t')) ++p;
    }
    out.append(text.substr(i, p - i));
    if (p < n && text[p] == '"') {
      size_t q = p + 1;
      while (q < n && text[q] != '"') q += text[q] == '\\' ? 2 : 1;
      out += "\"<redacted>\"";
      i = q < n ? q + 1 : n;
      continue;
    }
    const std::string_view stops =
        sep == ':' ? std::string_view("\r\n,}\"") : std::string_view("&\r\n\t ,;}'\"");
    size_t q = p;
    while (q < n && stops.find(text[q]) == std::string_view::npos) ++q;
    size_t r = q;
    while (r > p && text[r - 1] == ' ') --r;
    if (r > p) out += "<redacted>";
    out.append(text.substr(r, q - r));
    i = q;
  }
  return out;
}

// Masks the credentials after "Bearer".
std::string redact_bearer(std::string_view text) {
  const size_t n = text.size();
  std::string out;
  out.reserve(n);
  size_t i = 0;
  auto cred_char = [](char c) {
    return is_key_char(c) || c == '.' || c == '~' || c == '+' || c == '/' || c == '=';
  };
  while (i < n) {
    if (i + 6 <= n && (i == 0 || !is_key_char(text[i - 1]))) {
      std::string word(text.substr(i, 6));
      for (char& c : word) c = lower_ascii(c);
      size_t p = i + 6;
      if (word == "bearer" && p < n && (text[p] == ' ' || text[p] == '\t')) {
        while (p < n && (text[p] == ' ' || text[p] == '\t')) ++p;
        size_t q = p;
        while (q < n && cred_char(text[q])) ++q;
        if (q > p) {
          out.append(text.substr(i, p - i));
          out += "<redacted>";
          i = q;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

// Masks e-mail addresses: local part, "@", and a domain with at least one point.
std::string redact_emails(std::string_view text) {
  auto local_char = [](char c) { return is_key_char(c) || c == '.' || c == '%' || c == '+'; };
  auto domain_char = [](char c) { return is_key_char(c) || c == '.'; };
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;  // text before this is in out
  for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
    if (at < copied) continue;
    size_t l = at;
    while (l > copied && local_char(text[l - 1])) --l;
    size_t r = at + 1;
    while (r < text.size() && domain_char(text[r])) ++r;
    while (r > at + 1 && (text[r - 1] == '.' || text[r - 1] == '-')) --r;
    const std::string_view domain = text.substr(at + 1, r - at - 1);
    const size_t dot = domain.rfind('.');
    if (l == at || dot == std::string_view::npos || dot == 0 || dot + 1 == domain.size()) continue;
    out.append(text.substr(copied, l - copied));
    out += "<redacted>";
    copied = r;
  }
  out.append(text.substr(copied));
  return out;
}

std::string join_messages(const Value& list) {
  if (array_empty(list)) return "";
  return array_join(list, " ");
}

}  // namespace

const StructType& TraceletState::type_info() {
  // Never destroyed: records held by globals may outlive any static.
  static const StructType& t =
      *new StructType("TraceletState", nullptr,
                      {ENGINE_FIELD(TraceletState, tags), ENGINE_FIELD(TraceletState, enabled),
                       ENGINE_FIELD(TraceletState, level)});
  return t;
}

TraceletState::TraceletState() : Struct(type_info()), tags(struct_create()) {}

void tracelet_init() { TRACELET = struct_new<TraceletState>(); }

void tracelet_set_enabled(const Value& enabled) { state().enabled = enabled; }
Value tracelet_enabled() { return state().enabled; }
void tracelet_set_level(const Value& level) { state().level = level; }
Value tracelet_get_level() { return state().level; }

void tracelet_set_line_limit(double limit) {
  state().line_limit = limit >= 1 ? static_cast<size_t>(std::min(limit, 1e9)) : 1;
}
double tracelet_get_line_limit() { return static_cast<double>(state().line_limit); }

bool tracelet_tag_file_name_fit(std::string_view name) {
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

void tracelet_tag_setup(const Value& tag, const Value& level, const Value& console,
                        const Value& verbose) {
  TraceletState& s = state();
  const std::string name = tag_name(tag);
  Ref<TraceletTag> record =
      struct_new<TraceletTag>(Value(name), level.is_undefined() ? Value(2) : level,
                              console.is_undefined() ? Value(true) : console,
                              verbose.is_undefined() ? Value(true) : verbose);
  s.tags.struct_ref().set(name, Value(record));
}

void _tracelet_tag_verify(const Value& tag) {
  if (!state().tags.struct_ref().exists(tag_name(tag))) tracelet_tag_setup(tag);
}

TraceletTag& tracelet_tag_get(const Value& tag) {
  const std::string name = tag_name(tag);
  Struct& tags = state().tags.struct_ref();
  if (!tags.exists(name)) tracelet_tag_setup(Value(name));
  return static_cast<TraceletTag&>(tags.get(name).struct_ref());
}

Value tracelet_tag_get_level(const Value& tag) { return tracelet_tag_get(tag).level; }
void tracelet_tag_set_level(const Value& tag, const Value& level) {
  tracelet_tag_get(tag).level = level;
}
Value tracelet_tag_get_verbose(const Value& tag) { return tracelet_tag_get(tag).verbose; }
void tracelet_tag_set_verbose(const Value& tag, const Value& verbose) {
  tracelet_tag_get(tag).verbose = verbose;
}
Value tracelet_tag_enabled(const Value& tag) { return tracelet_tag_get(tag).enabled; }
void tracelet_tag_set_enabled(const Value& tag, const Value& enabled) {
  tracelet_tag_get(tag).enabled = enabled;
}
void tracelet_tag_set_console_enabled(const Value& tag, const Value& console) {
  tracelet_tag_get(tag).console = console;
}

std::string tracelet_redact(std::string_view text) {
  return redact_emails(redact_bearer(redact_keyed_values(text)));
}

void tracelet_set_redactor(const Value& redactor) {
  if (!redactor.is_undefined() && !redactor.is_method()) {
    runtime_error("tracelet_set_redactor :: argument 1 is not a function");
  }
  g_redactor = redactor;
}

std::string tracelet_apply_redaction(std::string_view text) {
  if (g_redactor.is_undefined()) return tracelet_redact(text);
  const Value result = g_redactor(Value(text));
  return string(result);
}

Value tracelet_args(Args args) {
  const Value& tag = arg(args, 0);
  if (!static_cast<bool>(tracelet_enabled())) return false;
  TraceletTag& record = tracelet_tag_get(tag);
  if (!static_cast<bool>(record.enabled)) return false;
  if (tracelet_get_level() > record.level) return false;

  Value list;
  if (args.size() > 1 && args[1].is_array()) {
    list = args[1];
  } else {
    list = array_from(std::vector<Value>(args.begin() + (args.empty() ? 0 : 1), args.end()));
  }
  std::string line = tracelet_apply_redaction(join_messages(list));
  if (static_cast<bool>(record.verbose)) {
    line = echo_caller_name(false) + "|" + string_real(get_timer() / 1000000) + "| " + line;
  }
  // The record may have been replaced by a hook; take the tag afresh.
  TraceletTag& target = tracelet_tag_get(tag);
  ArrayItems& lines = array_items(target.lines, "tracelet", 0);
  lines.emplace_back(line);
  trim_lines(lines, state().line_limit);
  if (static_cast<bool>(target.console)) show_debug_message(Value(line));
  return undefined;
}

Value tracelet_divider(const Value& tag) { return tracelet(tag, "------------------------"); }

Value tracelet_write() {
  if (!static_cast<bool>(tracelet_enabled())) return false;
  // A copy of the tag list, so that writing cannot change it under the loop.
  std::vector<Value> tags;
  state().tags.struct_ref().for_each([&](int32_t, Value& v) { tags.push_back(v); });
  for (const Value& t : tags) {
    if (!t.is_struct_value()) continue;
    const TraceletTag& record = static_cast<const TraceletTag&>(t.struct_ref());
    const std::string name = string(record.tag);
    // A name that would lead out of the folder, or that no file can carry, keeps its lines in
    // memory only.
    if (!tracelet_tag_file_name_fit(name)) continue;
    const std::string path = tag_path(name);
    const ArrayItems lines = array_items(record.lines, "tracelet_write", 0);
    if (lines.empty()) {
      if (file_exists(path)) file_delete(path);
      continue;
    }
    const double file = file_text_open_write(path);
    if (file < 0) {
      show_debug_message(Value("tracelet_write :: cannot open " + path));
      continue;
    }
    for (const Value& line : lines) {
      file_text_write_string(file, string(line));
      file_text_writeln(file);
    }
    file_text_close(file);
  }
  return undefined;
}

void tracelet_error(const Value& tag, const Value& message) {
  const std::string text = tracelet_apply_redaction(join_messages(to_array(message)));
  // Without a logger nothing is logged: the error still comes.
  if (TRACELET && static_cast<bool>(tracelet_tag_enabled(tag))) {
    tracelet(tag, text);
    tracelet(tag, debug_get_callstack());
    tracelet_write();
  }
  show_error(text, true);
  throw EngineError(text, true);  // show_error with abort always raises
}

void tracelet_assert_args(const Value& tag, const Value& condition, Args messages) {
  if (static_cast<bool>(condition)) return;
  std::string text = "Assertion failed: ";
  for (const Value& m : messages) {
    text += string(m);
    text += ' ';
  }
  tracelet_error(tag, Value(std::move(text)));
}

}  // namespace skirmada
