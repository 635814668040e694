/*
 * Turns lists of layers and objects into map text with tmxText() and saves it with writeMap(),
 * whose path a loader can then open.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Writes small TMX maps for builder tests: object layers are given in tile units and written in
// pixels of 32 x 32 tiles, as Tiled stores them.
struct MapObject {
  // A width of zero makes the object a point, and its height is then not written either.
  float x = 0, y = 0, w = 0, h = 0;
  std::vector<std::pair<std::string, std::string>> props;
};

struct MapLayer {
  std::string name;
  std::vector<MapObject> objects;
};

// Names and values go in unescaped, so they must not contain quotes, ampersands or angle brackets.
inline std::string tmxText(int width, int height, const std::vector<MapLayer>& layers) {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
      "renderorder=\"right-down\" width=\"" +
      std::to_string(width) + "\" height=\"" + std::to_string(height) +
      "\" tilewidth=\"32\" tileheight=\"32\">\n";
  // Object ids count on across all layers, so the order of the lists decides the ids that messages
  // mention.
  int id = 1, layerId = 1;
  for (const MapLayer& l : layers) {
    s += " <objectgroup id=\"" + std::to_string(layerId++) + "\" name=\"" + l.name + "\">\n";
    for (const MapObject& o : l.objects) {
      s += "  <object id=\"" + std::to_string(id++) + "\" x=\"" + std::to_string(o.x * 32) + "\" y=\"" +
           std::to_string(o.y * 32) + "\"";
      if (o.w > 0)
        s += " width=\"" + std::to_string(o.w * 32) + "\" height=\"" + std::to_string(o.h * 32) + "\"";
      s += ">\n   <properties>\n";
      for (auto& [k, v] : o.props) s += "    <property name=\"" + k + "\" value=\"" + v + "\"/>\n";
      s += "   </properties>\n  </object>\n";
    }
    s += " </objectgroup>\n";
  }
  return s + "</map>\n";
}

// The process id in the folder name keeps test programs running at once apart. A second map of the
// same name replaces the first.
inline std::string writeMap(const std::string& name, const std::string& text) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("hoplands_map_tests_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / name;
  std::ofstream(path) << text;
  return path.string();
}
