/*
 * Looks up and adds properties by scanning the entries from the first one added.
 */
#include "engine/tiled/TmxProperties.h"

namespace eng {

const std::string& TmxProperties::get(const std::string& name) const {
  // Static, so the reference returned for a missing name stays valid after the call.
  static const std::string kEmpty;
  const std::string* value = find(name);
  return value ? *value : kEmpty;
}

const std::string* TmxProperties::find(const std::string& name) const {
  for (const Entry& e : entries_) {
    if (e.name == name) return &e.value;
  }
  return nullptr;
}

void TmxProperties::add(std::string name, std::string value, std::string type) {
  if (has(name)) return;
  entries_.push_back({std::move(name), std::move(value), std::move(type)});
}

}  // namespace eng
