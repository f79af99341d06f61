#pragma once

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "analysis/normal_bounds.h"
#include "io/shortest_number.h"

namespace fiab::companion {

using Json = nlohmann::ordered_json;

// A number as JSON: null when it is missing or not finite, never NaN.
inline Json Number(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }
inline Json Number(const std::optional<double>& value) {
  return value ? Number(*value) : Json(nullptr);
}

// The JSON text of a value. Texts from the input (a file's name, a mode's
// name) are its own bytes: one that is not UTF-8 is written as U+FFFD
// instead of stopping the output midway.
inline std::string JsonText(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Bounds as [lower, upper], or null.
inline Json Pair(const std::optional<analysis::Bounds>& bounds) {
  if (!bounds) return nullptr;
  return Json::array({Number(bounds->lower), Number(bounds->upper)});
}

// Writes at `out` the shortest text that reads back as the same double, or
// null when it is not finite, and returns its end: for lists too long to be
// held as a JSON tree.
inline char* WriteJsonNumber(double value, char* out) {
  if (!std::isfinite(value)) return std::copy_n("null", 4, out);
  return io::WriteShortest(value, out);
}

// Writes `object` as JSON text, its key `streamed` (held as null in its
// place) by `write_value(out)` instead: the long lists of an output go
// straight to the stream, in the key order of the rest.
template <typename WriteValue>
void WriteWithStreamedValue(const Json& object, std::string_view streamed, WriteValue write_value,
                            std::ostream& out) {
  out << '{';
  bool first = true;
  for (const auto& [key, value] : object.items()) {
    out << (first ? "" : ",") << JsonText(key) << ':';
    first = false;
    if (key == streamed) {
      write_value(out);
    } else {
      out << JsonText(value);
    }
  }
  out << '}';
}

}  // namespace fiab::companion
