#pragma once
// A fresh UI registry for every test, and short ways to write frame definitions and handlers.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/io/debug.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "src/core/log/echo.h"
#include "src/core/log/tracelet.h"
#include "src/graphics/resolution.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "tests/startup/fresh_launch.h"

namespace skirmada::testing {

using engine::Value;

using Fields = std::initializer_list<std::pair<std::string_view, Value>>;

// A definition (or any plain struct) from name/value pairs.
inline Value def(Fields fields) { return engine::struct_create(fields); }
inline Value arr(std::initializer_list<Value> items) { return engine::array_of(items); }
inline Value pair(double a, double b) { return engine::array_of({a, b}); }

// A method value from a C++ callable.
inline Value fn(std::function<Value(const Value& self, engine::Args args)> body) {
  return engine::function_value(std::move(body));
}
// A method that appends a word to a log and returns undefined.
inline Value logger(std::vector<std::string>& log, std::string word) {
  return fn([&log, word](const Value&, engine::Args) {
    log.push_back(word);
    return Value();
  });
}

inline TrellaneBox& box(const Value& v) { return *struct_cast<TrellaneBox>(v); }
// A box's interval on an axis as the pair [start, end].
inline Value interval(const TrellaneBox& b, int axis) {
  const auto a = static_cast<size_t>(axis);
  return engine::array_of({b.bounds.get(a, 0), b.bounds.get(a, 1)});
}
inline double num(const Value& v) { return v.number(); }
// The texts of an array's elements, in order.
inline std::vector<std::string> texts(const Value& array) {
  std::vector<std::string> out;
  for (const Value& v : engine::array_items(array)) out.push_back(engine::string(v));
  return out;
}
inline double at(const Value& pair, int i) { return pair.at(i).number(); }

// The failure text of an assertion or error raised by the call, or "" when none was raised.
inline std::string error_of(const std::function<void()>& call) {
  try {
    call();
  } catch (const engine::EngineThrow& e) {
    const Value& v = e.value();
    if (v.is_string()) return v.str();
    if (v.is_struct_value()) return engine::string(v["message"]);
    return engine::string(v);
  }
  return "";
}

// While it lives, echo is on and the values of each echoed line (its text after the caller's
// name and the running time) are kept in `lines`.
class EchoCapture {
 public:
  EchoCapture() {
    echo_enable();
    engine::set_debug_message_sink([this](const std::string& line) {
      const size_t at = line.find("| ", line.find('|') + 1);
      lines.push_back(at == std::string::npos ? line : line.substr(at + 2));
    });
  }
  ~EchoCapture() {
    engine::set_debug_message_sink({});
    echo_disable();
  }
  EchoCapture(const EchoCapture&) = delete;
  EchoCapture& operator=(const EchoCapture&) = delete;
  std::vector<std::string> lines;
};

class TrellaneTest : public ::testing::Test {
 protected:
  // A launch of its own: a frame of the test that enters the first room runs the start-up,
  // which finds no input table of an earlier test's launch.
  void SetUp() override {
    fresh_launch();
    tracelet_init();
    trellaneframes_unit_start();
    engine::random_set_seed(7);
    GUIWIDTH = 3840;
    GUIHEIGHT = 2160;
  }
  // The test's registry is given up for an empty one, and the collector frees the cycles of
  // the frames it held.
  void TearDown() override {
    trellaneframes_unit_start();
    engine::gc_collect();
  }

  TrellaneFrames& reg() { return *TRELLANEFRAMES; }

  // Parses the definition (refresh as given) and returns the frame.
  Trellane& make(const Value& definition, const Value& refresh = engine::undefined) {
    return *tl_frame(tl_parse(definition, refresh));
  }
  Trellane& frame(const Value& id) { return *tl_frame(id); }

  double edge_px(const Trellane& f, int axis) { return box(f.edge).pixels.get(axis); }
  double canvas_px(const Trellane& f, int axis) { return box(f.canvas).pixels.get(axis); }
  double pos(const Trellane& f, int axis) { return at(f.position, axis); }
  Value edge_bounds(const Trellane& f, int axis) { return interval(box(f.edge), axis); }
  Value canvas_bounds(const Trellane& f, int axis) { return interval(box(f.canvas), axis); }

  bool in_changes(const Trellane& f) {
    return reg().changes.struct_obj()->exists(engine::string(f.id));
  }
  double changes_count() { return engine::struct_names_count(reg().changes); }
};

}  // namespace skirmada::testing
