/*
 * Builds the record the logger keeps for a tag. The type table lists the members that the engine
 * knows by name, and the constructor ties a new record to it.
 */
#include "src/core/log/tracelet_tag.h"

#include "engine/core/array.h"

namespace skirmada {

using namespace engine;

const StructType& TraceletTag::type_info() {
  // Never destroyed: records held by globals may outlive any static.
  static const StructType& t =
      *new StructType("TraceletTag", nullptr,
                      {ENGINE_FIELD(TraceletTag, tag), ENGINE_FIELD(TraceletTag, enabled),
                       ENGINE_FIELD(TraceletTag, console), ENGINE_FIELD(TraceletTag, level),
                       ENGINE_FIELD(TraceletTag, verbose), ENGINE_FIELD(TraceletTag, lines)},
                      struct_factory<TraceletTag>);
  return t;
}

// array_of makes a new array at each construction, so two records never start out sharing their
// lines.
TraceletTag::TraceletTag(const Value& tag_, const Value& level_, const Value& console_,
                         const Value& verbose_)
    : Struct(type_info()),
      tag(tag_),
      enabled(true),
      console(console_),
      level(level_),
      verbose(verbose_),
      lines(array_of({})) {}

}  // namespace skirmada
