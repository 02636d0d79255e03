/*
 * Turns a format record into a widget record by looking its type up in a fixed table of name and
 * constructor pairs. The one-line wrappers give the different widget classes a common function
 * signature, which lets the table hold plain function pointers. A new format therefore needs a
 * wrapper and a table row.
 */
#include "src/ui/formats/trellane_formats.h"

#include <string>
#include <string_view>

#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "src/core/log/assertions.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/formats/trellane_format_checkbox.h"
#include "src/ui/formats/trellane_format_cycler.h"
#include "src/ui/formats/trellane_format_dropdown.h"
#include "src/ui/formats/trellane_format_progress_bar.h"
#include "src/ui/formats/trellane_format_slider.h"
#include "src/ui/formats/trellane_video.h"

namespace skirmada {

using namespace engine;

namespace {

using FormatConstructor = Value (*)(const Value& format);

Value button(const Value& format) { return Value(make_ref<TrellaneButton>(format)); }
Value checkbox(const Value& format) { return Value(make_ref<TrellaneCheckbox>(format)); }
Value slider(const Value& format) { return Value(make_ref<TrellaneSlider>(format)); }
Value cycler(const Value& format) { return Value(make_ref<TrellaneCycler>(format)); }
Value dropdown(const Value& format) { return Value(make_ref<TrellaneDropdown>(format)); }
Value video(const Value& format) { return Value(make_ref<TrellaneVideoPlayer>(format)); }
Value progress_bar(const Value& format) { return Value(make_ref<TrellaneProgressBar>(format)); }

struct FormatKind {
  std::string_view type;
  FormatConstructor construct;
};

constexpr FormatKind kKinds[] = {
    {"button", button},
    {"slider", slider},
    {"cycler", cycler},
    {"checkbox", checkbox},
    {"video", video},
    {"dropdown", dropdown},
    {"progress_bar", progress_bar},
};

}  // namespace

Value _tl_format_parse(const Value& format) {
  // A format that is not a struct is never indexed; it gets an undefined type and fails the
  // assertion below.
  const Value type = format.is_struct_value() ? format["type"] : Value();
  assert(!type.is_undefined(), "Format type not defined.");
  if (type.is_string()) {
    for (const FormatKind& kind : kKinds) {
      if (type.str() == kind.type) return kind.construct(format);
    }
  }
  // Also reached by a type that is no string: the number 5, say, skips the loop and is reported as
  // text.
  throw_value(Value("Unrecognized format type: " + string(type)));
}

}  // namespace skirmada
