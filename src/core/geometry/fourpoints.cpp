#include "src/core/geometry/fourpoints.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "src/core/log/assertions.h"

using namespace engine;

namespace skirmada {

namespace {

Value pair(const Value& a, const Value& b) { return array_of({a, b}); }

}  // namespace

Value fourpoints(const Value& input) {
  if (is_undefined(input)) return array_of({pair(0, 0), pair(0, 0)});
  if (is_method(input)) return input;
  if (is_numeric(input)) return array_of({pair(input, input), pair(input, input)});
  assert(is_array(input), "Must be an array, method, or real. Got", input);

  const double len = array_length(input);
  if (len == 1) return fourpoints(input[0]);

  Value result = array_of({pair(0, 0), pair(0, 0)});
  if (len == 2) {
    for (int i = 0; i < 2; ++i) {
      Value e = input[i];
      if (is_array(e) && array_length(e) == 1) e = e[0];
      if (is_numeric(e)) {
        array_set(result, i, pair(e, e));
      } else if (is_array(e)) {
        assert(array_length(e) == 2, "Wrong number of values in array for padding. Required 2. Got",
               array_length(e));
        array_set(result, i, pair(e[0], e[1]));
      } else {
        show_error("Something went wrong with FourPoints format. Got format: " + string(input),
                   true);
      }
    }
  } else if (len == 4) {
    result = array_of({pair(input[0], input[1]), pair(input[2], input[3])});
  }

  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const Value v = result[i][j];
      assert(is_numeric(v) && v >= Value(0), "Value needs to be real and >= 0. Instead, got", v,
             "from full value:", input);
    }
  }
  return result;
}

}  // namespace skirmada
