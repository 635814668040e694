#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

// The custom properties of a map, layer, tileset, tile or object. Values are kept as the text
// written in the file, whatever their declared type; names are matched exactly.
class TmxProperties {
 public:
  struct Entry {
    std::string name;
    std::string value;
    std::string type;  // Tiled's declared type ("string", "int", "bool", ...); empty = string
  };

  // The value of property `name`, or the empty text when there is none.
  const std::string& get(const std::string& name) const;
  // The value of property `name`, or nullptr when there is none.
  const std::string* find(const std::string& name) const;
  bool has(const std::string& name) const { return find(name) != nullptr; }

  // Appends a property; a name already present keeps its first entry.
  void add(std::string name, std::string value, std::string type = {});

  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;  // file order; few enough that a scan beats a hash
};

}  // namespace eng
