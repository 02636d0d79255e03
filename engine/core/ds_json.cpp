/*
 * Converts between ds maps and JSON text. Encoding walks a map with a stack of open containers:
 * each step writes one entry of the top one, opens a nested one or closes it. Decoding lets the
 * nlohmann parser call a builder that creates ds maps and lists as their brackets open and marks
 * each nested one in its parent. Those marks carry ownership, so destroying the root map frees the
 * whole tree, both after a failed parse and when the caller is done with the result. A top-level
 * value that is not an object is stored under the key "default".
 */
#include "engine/core/ds_json.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"

namespace engine {

namespace {

// ---- Writing ---------------------------------------------------------------------------------

void append_escaped(std::string& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// A real in fixed notation with six decimals, as the engine's map encoder writes every real
// (3 is 3.000000, 2.5 is 2.500000); a negative zero is written as 0.
void append_number(std::string& out, double d) {
  // JSON has no notation for infinities or NaN.
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  const double v = d == 0 ? 0.0 : d;
  // The first call only measures, since fixed notation of a huge real runs to hundreds of digits.
  // The extra byte makes room for the terminator snprintf writes and is cut off again below.
  const int len = std::snprintf(nullptr, 0, "%.6f", v);
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(len) + 1);
  std::snprintf(out.data() + at, static_cast<size_t>(len) + 1, "%.6f", v);
  out.resize(at + static_cast<size_t>(len));
}

// A value that holds no nested values.
void append_scalar(std::string& out, const Value& v) {
  switch (v.type()) {
    case Type::Undefined:
      out += "null";
      return;
    case Type::Real:
      append_number(out, v.raw_real());
      return;
    case Type::Int32:
    case Type::Int64:
      out += std::to_string(v.integer());
      return;
    case Type::Bool:
      out += v.integer() ? "true" : "false";
      return;
    case Type::String:
      append_escaped(out, v.string_obj()->text);
      return;
    default:
      // Kinds without a JSON form are written as a quoted string of their text. Arrays and structs
      // are routed elsewhere by step before this is reached.
      append_escaped(out, string(v));
      return;
  }
}

// Writes maps, lists, arrays and structs with an explicit stack of open containers, so that
// deep nesting cannot exhaust the call stack.
class Encoder {
 public:
  explicit Encoder(bool pretty) : pretty_(pretty) {}

  std::string run(const Value& map_id) {
    if (!ds_exists(map_id, ds_type_map)) {
      runtime_error("json_encode :: map " + string(map_id) + " does not exist");
    }
    open_container(Kind::Map, map_id);
    while (!stack_.empty()) step();
    return std::move(out_);
  }

 private:
  enum class Kind { Map, List, Array, Struct };

  // One open container and how far its walk has come.
  struct Frame {
    Kind kind;
    Value handle;                 // the map or list handle, or the array or struct itself
    Value key;                    // maps: the key last written
    // The walk follows this list by index, so it does not depend on the struct's own field order
    // staying put.
    std::vector<int32_t> fields;  // structs: the field hashes, taken when opened
    // Entries already taken; for lists and arrays also the next position to read.
    size_t index = 0;
    // Whether an entry has been written: decides the comma before the next one and the line break
    // before the closing bracket.
    bool any = false;
  };

  static bool is_object(Kind k) { return k == Kind::Map || k == Kind::Struct; }

  // Writes the next entry of the innermost container, or closes it when none is left. A nested
  // container is only opened here; later steps fill it, and the parent resumes at its next entry
  // afterwards.
  void step() {
    Frame& f = stack_.back();
    Value key, value;
    std::string key_text;
    int nested = 0;  // 1 a marked map, 2 a marked list
    bool has = false;
    switch (f.kind) {
      case Kind::Map: {
        key = f.index == 0 ? ds_map_find_first(f.handle) : ds_map_find_next(f.handle, f.key);
        // A map's keys include undefined only when one was stored under it; find_first and
        // find_next give undefined at the end, so the end is told by the count.
        has = f.index < static_cast<size_t>(ds_map_size(f.handle));
        if (has) {
          value = ds_map_find_value(f.handle, key);
          nested = ds_map_is_map(f.handle, key) ? 1 : ds_map_is_list(f.handle, key) ? 2 : 0;
          key_text = key.is_string() ? key.string_obj()->text : string(key);
          f.key = key;
        }
        break;
      }
      case Kind::List:
        has = f.index < static_cast<size_t>(ds_list_size(f.handle));
        if (has) {
          double pos = static_cast<double>(f.index);
          value = ds_list_find_value(f.handle, pos);
          nested = ds_list_is_map(f.handle, pos) ? 1 : ds_list_is_list(f.handle, pos) ? 2 : 0;
        }
        break;
      case Kind::Array: {
        const auto& items = f.handle.array_obj()->items;
        has = f.index < items.size();
        if (has) value = items[f.index];
        break;
      }
      case Kind::Struct:
        has = f.index < f.fields.size();
        if (has) {
          int32_t hash = f.fields[f.index];
          value = f.handle.struct_obj()->get(hash);
          key_text = variable_hash_name(hash);
        }
        break;
    }
    if (!has) {
      close(f);
      return;
    }
    // Advanced before anything nested opens, because f may dangle after that.
    ++f.index;
    if (f.any) out_ += ',';
    f.any = true;
    if (pretty_) newline(stack_.size());
    if (is_object(f.kind)) {
      append_escaped(out_, key_text);
      out_ += pretty_ ? ": " : ":";
    }
    // f may move from here on: opening a container grows the stack.
    if (nested == 1 || nested == 2) {
      Value type = nested == 1 ? ds_type_map : ds_type_list;
      // A mark can outlive its container, since a nested map or list may be destroyed through its
      // own handle. Such an entry becomes null instead of raising an error. Unmarked handles never
      // come here and are written as plain numbers.
      if (ds_exists(value, type)) {
        open_container(nested == 1 ? Kind::Map : Kind::List, value);
      } else {
        out_ += "null";
      }
    } else if (value.is_array()) {
      open_container(Kind::Array, value);
    } else if (value.is_struct_value()) {
      open_container(Kind::Struct, value);
    } else {
      append_scalar(out_, value);
    }
  }

  void open_container(Kind kind, const Value& handle) {
    bool fresh;
    if (kind == Kind::Map || kind == Kind::List) {
      // Reduces the handle to a whole id, so the integer 3 and the real 3.0 count as the same
      // container.
      int64_t id = static_cast<int64_t>(std::floor(handle.number() + math_epsilon));
      // The sets hold only containers that are open now. One that appears twice side by side is
      // written twice, but one met again inside itself would never end, so it raises an error.
      fresh = (kind == Kind::Map ? open_maps_ : open_lists_).insert(id).second;
    } else {
      fresh = open_heaps_.insert(handle.heap()).second;
    }
    if (!fresh) {
      // Indexed by Kind, so the order must match the enum.
      static const char* names[] = {"map", "list", "array", "struct"};
      runtime_error(std::string("json_encode :: ") + names[static_cast<int>(kind)] +
                    " holds itself");
    }
    Frame f{kind, handle, Value(), {}, 0, false};
    if (kind == Kind::Struct) f.fields = handle.struct_obj()->hashes();
    out_ += is_object(kind) ? '{' : '[';
    stack_.push_back(std::move(f));
  }

  void close(Frame& f) {
    if (f.kind == Kind::Map || f.kind == Kind::List) {
      int64_t id = static_cast<int64_t>(std::floor(f.handle.number() + math_epsilon));
      (f.kind == Kind::Map ? open_maps_ : open_lists_).erase(id);
    } else {
      open_heaps_.erase(f.handle.heap());
    }
    // An empty container stays on one line as {} or [], even in pretty mode.
    if (pretty_ && f.any) newline(stack_.size() - 1);
    out_ += is_object(f.kind) ? '}' : ']';
    stack_.pop_back();
  }

  void newline(size_t depth) {
    out_ += '\n';
    out_.append(depth * 2, ' ');
  }

  bool pretty_;
  std::string out_;
  std::vector<Frame> stack_;
  // Maps and lists number their handles separately, so map 0 and list 0 may both be open; one
  // shared set would report a false cycle.
  std::unordered_set<int64_t> open_maps_, open_lists_;
  std::unordered_set<const void*> open_heaps_;
};

// ---- Reading ---------------------------------------------------------------------------------

using json = nlohmann::json;

// Builds the containers while the parser reads: every map or list is attached to its parent the
// moment it opens, so destroying the top map on an error takes everything made so far with it.
class Builder final : public nlohmann::json_sax<json> {
 public:
  // The map handed back, or -1 while nothing has been read. Handles start at 0, so -1 never names
  // a map.
  double root = -1;

  bool null() override { return put(Value()); }
  bool boolean(bool b) override { return put(Value(b)); }
  // Numbers are stored as reals, so integers beyond 2^53 may be rounded.
  bool number_integer(number_integer_t n) override { return put(Value(static_cast<double>(n))); }
  bool number_unsigned(number_unsigned_t n) override { return put(Value(static_cast<double>(n))); }
  bool number_float(number_float_t d, const string_t&) override { return put(Value(d)); }
  bool string(string_t& s) override { return put(Value(std::move(s))); }
  bool binary(binary_t&) override { return false; }

  bool start_object(std::size_t) override {
    if (root < 0) {
      root = ds_map_create();
      stack_.push_back(Level{true, root, Value()});
      return true;
    }
    double m = ds_map_create();
    // Must come before the push: attach takes the top of the stack as the parent.
    attach(Value(m), true);
    stack_.push_back(Level{true, m, Value()});
    return true;
  }
  bool start_array(std::size_t) override {
    double l = ds_list_create();
    if (root < 0) {
      root = ds_map_create();
      // The wrapping map gets no level of its own, as a document holds a single top-level value
      // and nothing more can be added to it.
      ds_map_add_list(root, "default", l);
    } else {
      attach(Value(l), false);
    }
    stack_.push_back(Level{false, l, Value()});
    return true;
  }
  bool key(string_t& k) override {
    // Kept until the value that follows arrives through put or attach.
    stack_.back().key = Value(std::move(k));
    return true;
  }
  bool end_object() override {
    stack_.pop_back();
    return true;
  }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    // Returning false ends the parse without an exception; json_decode then cleans up.
    return false;
  }

 private:
  struct Level {
    bool is_map;
    double id;
    Value key;
  };

  bool put(Value v) {
    // Only a bare top-level value gets here with no root: the text 5 gives a map with "default"
    // holding 5.
    if (root < 0) {
      root = ds_map_create();
      ds_map_set(root, "default", v);
      return true;
    }
    Level& top = stack_.back();
    if (top.is_map) {
      // Must run before the write, which drops the old entry's mark and with it the only record
      // that a container was owned there.
      forget_nested(top);
      ds_map_set(top.id, top.key, v);
    } else {
      ds_list_add(top.id, v);
    }
    return true;
  }

  void attach(const Value& handle, bool is_map) {
    Level& top = stack_.back();
    if (top.is_map) {
      forget_nested(top);
      if (is_map) {
        ds_map_replace_map(top.id, top.key, handle);
      } else {
        ds_map_replace_list(top.id, top.key, handle);
      }
    } else {
      ds_list_add(top.id, handle);
      // The mark goes by position, and the new entry is the last: after adding to a list of two,
      // the size is 3 and the position 2.
      double last = ds_list_size(top.id) - 1;
      if (is_map) {
        ds_list_mark_as_map(top.id, last);
      } else {
        ds_list_mark_as_list(top.id, last);
      }
    }
  }

  // A repeated key replaces the earlier value; a map or list it held goes with it.
  void forget_nested(const Level& top) {
    // With {"a":[1],"a":2} the list made for the first "a" is destroyed before 2 is stored. That
    // list was closed before the key could repeat, so no level on the stack still refers to it.
    if (ds_map_is_map(top.id, top.key)) {
      Value old = ds_map_find_value(top.id, top.key);
      if (ds_exists(old, ds_type_map)) ds_map_destroy(old);
    } else if (ds_map_is_list(top.id, top.key)) {
      Value old = ds_map_find_value(top.id, top.key);
      if (ds_exists(old, ds_type_list)) ds_list_destroy(old);
    }
  }

  std::vector<Level> stack_;
};

}  // namespace

std::string json_encode(const Value& map_id, bool pretty) { return Encoder(pretty).run(map_id); }

// Returns a map the caller must destroy, or -1 when the text is not valid JSON, empty text
// included.
double json_decode(StrArg text) {
  std::string_view s = text.view();
  Builder b;
  bool ok;
  try {
    ok = json::sax_parse(s.data(), s.data() + s.size(), &b);
  } catch (...) {
    // Frees the partly built tree before passing on an exception raised while building.
    if (b.root >= 0) ds_map_destroy(b.root);
    throw;
  }
  if (!ok || b.root < 0) {
    if (b.root >= 0) ds_map_destroy(b.root);
    return -1;
  }
  return b.root;
}

}  // namespace engine
