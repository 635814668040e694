#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Entity;
class Scene;

// Named factories: "what a snail is made of". A factory builds an entity with its components and
// their field values; the scene wakes it once built.
class TemplateRegistry {
 public:
  using Factory = std::function<Entity*(Scene&)>;

  void add(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
  bool has(const std::string& name) const { return factories_.count(name) != 0; }
  const Factory* find(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : factories_) out.push_back(k);
    return out;
  }
  void clear() { factories_.clear(); }

 private:
  std::unordered_map<std::string, Factory> factories_;
};

}  // namespace eng
