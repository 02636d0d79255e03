#include "src/core/log/echo_multiline.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_fields.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

namespace {

const char kRecursive[] = "<recursive>";

// The structs and arrays being printed, outermost first.
using Chain = std::vector<const HeapObject*>;

bool on_chain(const Chain& chain, const Value& v) {
  return std::find(chain.begin(), chain.end(), v.heap()) != chain.end();
}

std::string indent(double units) {
  std::string out;
  for (double i = 0; i < units; ++i) out += "  ";
  return out;
}

double depth_of(const Value& depth) { return depth.is_undefined() ? 0 : real(depth); }

void print_array(const Value& array, double depth, Chain& chain);

void print_struct(const Value& s, double depth, Chain& chain) {
  chain.push_back(s.heap());
  if (depth == 0) echo("{");
  const std::string pad = indent(depth + 1);
  const std::vector<std::string> names = struct_get_names_list(s);
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const char* separator = i + 1 < names.size() ? "," : "";
    const Value value = variable_struct_get(s, name);
    const bool nested = is_struct(value) || is_array(value);
    if (nested && on_chain(chain, value)) {
      echo(pad + name + " : " + kRecursive + separator);
    } else if (is_struct(value) && struct_is_empty(value)) {
      echo(pad + name + " : {},");
    } else if (is_struct(value)) {
      echo(pad + name + " : {");
      print_struct(value, depth + 2, chain);
      echo(pad + "},");
    } else if (is_array(value) && array_empty(value)) {
      echo(pad + name + " : " + "[]" + separator);
    } else if (is_array(value)) {
      echo(pad + name + " : " + "[");
      print_array(value, depth + 2, chain);
      echo(pad + "],");
    } else {
      echo(pad + name + " : " + string(value) + separator);
    }
  }
  if (depth == 0) echo("}");
  chain.pop_back();
}

void print_array(const Value& array, double depth, Chain& chain) {
  chain.push_back(array.heap());
  const std::string pad = indent(depth);
  // A copy of the element list, so that printing cannot change it under the loop.
  const ArrayItems items = array_items(array, "array_echo_multiline", 1);
  for (size_t i = 0; i < items.size(); ++i) {
    const Value& element = items[i];
    const char* separator = i + 1 < items.size() ? "," : "";
    const bool nested = is_struct(element) || is_array(element);
    if (nested && on_chain(chain, element)) {
      echo(pad + kRecursive + separator);
    } else if (is_struct(element)) {
      echo(pad + "{");
      print_struct(element, depth + 2, chain);
      echo(pad + "},");
    } else if (is_array(element) && array_empty(element)) {
      echo(pad + "[]" + separator);
    } else if (is_array(element)) {
      echo(pad + "[");
      print_array(element, depth + 2, chain);
      echo(pad + "],");
    } else {
      echo(pad + string(element) + separator);
    }
  }
  chain.pop_back();
}

}  // namespace

Value echo_multiline(const Value& value) {
  if (!ECHO_ENABLED) return false;
  Chain chain;
  if (is_array(value)) {
    print_array(value, 0, chain);
  } else if (is_struct(value)) {
    print_struct(value, 0, chain);
  } else {
    echo(value);
  }
  return undefined;
}

void struct_echo_multiline(const Value& s, const Value& depth) {
  Chain chain;
  print_struct(s, depth_of(depth), chain);
}

void array_echo_multiline(const Value& array, const Value& depth) {
  Chain chain;
  print_array(array, depth_of(depth), chain);
}

}  // namespace skirmada
