#pragma once
#include <string>
#include <vector>

namespace eng {

// Named drawing layers, back to front. Within a layer the sorting order decides.
class SortingLayers {
 public:
  static constexpr int Background = 0;
  static constexpr int Default = 1;
  static constexpr int Foreground = 2;
  static constexpr int Player = 3;
  static constexpr int UIWorld = 4;

  // The id of a named layer; an unknown name logs once and answers Default.
  static int id(const std::string& name);
  // The name of a layer id, or "" for an id outside the list.
  static const std::string& name(int id);
  static const std::vector<std::string>& all();
};

}  // namespace eng
