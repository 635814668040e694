/*
 * Reads optional, type-checked values from a JSON object into variables that already hold their
 * defaults. Each read() goes through find(), which records the name as known, and a missing key
 * leaves the variable untouched. Once all reads are done, finish() compares the object's keys with
 * the recorded names, so calling it earlier would reject valid fields.
 */
#include "game/entities/enemies/EnemyKindFields.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace game {

EnemyKindFields::EnemyKindFields(const nlohmann::json* fields, std::string where, std::string prefix)
    : fields_(fields), where_(std::move(where)), prefix_(std::move(prefix)) {
  // A null pointer means no fields were given, but a JSON null in the file is not an object and
  // throws.
  if (fields_ && !fields_->is_object())
    throw std::runtime_error(where_ + ": \"" + prefix_ + "\" must be an object of named values");
}

const nlohmann::json* EnemyKindFields::find(const char* name) {
  // Recorded before the lookup, whether or not the key is present.
  seen_.insert(name);
  if (!fields_) return nullptr;
  auto it = fields_->find(name);
  return it == fields_->end() ? nullptr : &*it;
}

void EnemyKindFields::fail(const char* name, const char* expected) const {
  throw std::runtime_error(where_ + ": field \"" + prefix_ + name + "\" must be " + expected);
}

void EnemyKindFields::read(const char* name, float& value) {
  if (const nlohmann::json* j = find(name)) {
    if (!j->is_number()) fail(name, "a number");
    value = j->get<float>();
  }
}

void EnemyKindFields::read(const char* name, int& value) {
  if (const nlohmann::json* j = find(name)) {
    // The number must be written as an integer: 3 is accepted, 3.0 is rejected.
    if (!j->is_number_integer()) fail(name, "a whole number");
    value = j->get<int>();
  }
}

void EnemyKindFields::read(const char* name, bool& value) {
  if (const nlohmann::json* j = find(name)) {
    if (!j->is_boolean()) fail(name, "true or false");
    value = j->get<bool>();
  }
}

void EnemyKindFields::read(const char* name, std::string& value) {
  if (const nlohmann::json* j = find(name)) {
    if (!j->is_string()) fail(name, "a text");
    value = j->get<std::string>();
  }
}

void EnemyKindFields::read(const char* name, std::vector<std::string>& value) {
  if (const nlohmann::json* j = find(name)) {
    if (!j->is_array()) fail(name, "a list of texts");
    // Collected separately so that a bad item throws before the target changes; a valid list
    // replaces the default rather than extending it.
    std::vector<std::string> out;
    for (const nlohmann::json& item : *j) {
      if (!item.is_string()) fail(name, "a list of texts");
      out.push_back(item.get<std::string>());
    }
    value = std::move(out);
  }
}

void EnemyKindFields::read(const char* name, eng::Vec2& value) {
  if (const nlohmann::json* j = find(name)) {
    // The size is checked before the elements are indexed.
    if (!j->is_array() || j->size() != 2 || !(*j)[0].is_number() || !(*j)[1].is_number())
      fail(name, "a pair of numbers [x, y]");
    value = {(*j)[0].get<float>(), (*j)[1].get<float>()};
  }
}

void EnemyKindFields::finish() const {
  if (!fields_) return;
  for (auto it = fields_->begin(); it != fields_->end(); ++it)
    if (!seen_.count(it.key()))
      throw std::runtime_error(where_ + ": unknown field \"" + prefix_ + it.key() + "\"");
}

}  // namespace game
