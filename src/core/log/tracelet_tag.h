#pragma once
// One tag of the Tracelet logger: its switches, its level and the lines logged under it.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TraceletTag : public engine::Struct {
 public:
  engine::Value tag;      // the tag's name, the same as its key in TRACELET's tags
  engine::Value enabled;  // the tag's own switch
  engine::Value console;  // print each line to the debug output too
  engine::Value level;    // compared with the logger's threshold
  engine::Value verbose;  // prefix each line with the caller and the seconds since start
  engine::Value lines;    // the newest lines logged under the tag, oldest first

  static const engine::StructType& type_info();
  // Sets no defaults: a missing level, console or verbose stays undefined (tracelet_tag_setup
  // supplies them). The tag starts enabled, with no lines.
  explicit TraceletTag(const engine::Value& tag = engine::undefined,
                       const engine::Value& level = engine::undefined,
                       const engine::Value& console = engine::undefined,
                       const engine::Value& verbose = engine::undefined);
};

}  // namespace skirmada
