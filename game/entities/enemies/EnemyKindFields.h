#pragma once
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// The strict reader of a kind behaviour's "behaviours" entry in its template file. A kind lists
// its fields in readFields(); a value of the wrong type, or a key no field reads, throws a
// std::runtime_error naming the file, the kind and the field.
class EnemyKindFields {
 public:
  // `fields` may be null (none given): every field keeps its in-code default. `where` names the
  // file and the kind, `prefix` the group in messages ("body." -> field "body.size").
  EnemyKindFields(const nlohmann::json* fields, std::string where, std::string prefix = "");

  void read(const char* name, float& value);
  void read(const char* name, int& value);
  void read(const char* name, bool& value);
  void read(const char* name, std::string& value);
  void read(const char* name, std::vector<std::string>& value);
  void read(const char* name, eng::Vec2& value);
  // A key read some other way (or a comment such as "why").
  void allow(const char* name) { seen_.insert(name); }
  // Throws when the file holds a key that no read() asked for (a typo would otherwise go unseen).
  void finish() const;

  const std::string& where() const { return where_; }

 private:
  const nlohmann::json* fields_;
  std::string where_;
  std::string prefix_;
  std::set<std::string> seen_;
  const nlohmann::json* find(const char* name);
  [[noreturn]] void fail(const char* name, const char* expected) const;
};

}  // namespace game
