#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/art/Image.h"
#include "tools/art/Pages.h"
#include "tools/art/SpriteSource.h"

namespace artc {

// Reads every *.art sprite source and *.gen picture description under `dir` (recursively, in
// path order). Throws ArtError on a source error or a name produced twice.
std::vector<SpriteImage> loadSources(const std::filesystem::path& dir);

struct AtlasSet {
  std::vector<Image> atlases;
  nlohmann::json index;  // {"pixelsPerUnit":32,"atlases":[...],"sprites":{...}}
};

// Packs the pictures page by page into atlases named atlas0.qoi, atlas1.qoi, ... and builds the
// index; "preload" lists the atlases of the common page (without rules, every sprite's).
AtlasSet buildAtlases(const std::vector<SpriteImage>& sprites, int maxSize = 2048, int padding = 2,
                      const PageRules& pages = {});

// Names listed in a required-names file. One entry a line; '#' starts a comment line.
// "name xN" stands for name_0 .. name_(N-1); "{a,b,c}" expands to each alternative.
std::vector<std::string> readRequiredNames(const std::filesystem::path& file);

// Throws ArtError naming every required name that the index lacks.
void checkRequired(const nlohmann::json& index, const std::vector<std::string>& required,
                   const std::string& listName);

// Writes the atlases and atlas.json into outDir (created if missing).
void writeAtlasSet(const AtlasSet& set, const std::filesystem::path& outDir);

// A review sheet: every sprite whose name starts with one of `prefixes` (all when empty),
// enlarged, on a checkerboard, with its name under it.
Image contactSheet(const std::vector<SpriteImage>& sprites, const std::vector<std::string>& prefixes,
                   const std::string& fontFile);

// Tiled tile sets: for each list file under `listDir` (<world>.txt: one 32x32 sprite name a line,
// tile id = line order from 0), writes <world>.png and <world>.tsx into outDir.
void writeTilesets(const std::vector<SpriteImage>& sprites, const std::filesystem::path& listDir,
                   const std::filesystem::path& outDir);

}  // namespace artc
