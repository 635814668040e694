#pragma once
#include <filesystem>
#include <string>

namespace tiledtest {

inline std::filesystem::path dataDir() { return std::filesystem::path(HOPLANDS_TEST_DATA) / "tiled"; }
inline std::filesystem::path dataFile(const std::string& rel) { return dataDir() / rel; }

// A 2 x 2 map of 16-pixel tiles around the given elements.
inline std::string mapText(const std::string& body, const std::string& mapProperties = "") {
  return "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"2\" height=\"2\" "
         "tilewidth=\"16\" tileheight=\"16\">\n" +
         mapProperties + body + "\n</map>\n";
}

// A 2 x 2 map with one tile layer whose <data> element is given.
inline std::string mapWithData(const std::string& dataElement) {
  return mapText("<layer id=\"1\" name=\"ground\" width=\"2\" height=\"2\">" + dataElement + "</layer>");
}

}  // namespace tiledtest
