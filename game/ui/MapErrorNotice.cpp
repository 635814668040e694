/*
 * Looks once, on the first Update, for an error left by the scene's MapLoader, and if there is one
 * builds a plate with a title and the reason. The two static lookups find the loader by its entity
 * name and give an empty string when it is absent, so a scene without a map shows nothing.
 */
#include "game/ui/MapErrorNotice.h"

#include <filesystem>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/level/MapLoader.h"

namespace game {

namespace {

constexpr eng::Color kPlate{0.45f, 0.05f, 0.08f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr int kOnTop = 1000;  // above the HUD, the panels and the overlays

// Hangs from the top centre of its parent, so y is negative and counts down to the line's top
// edge.
eng::Entity* textLine(eng::Scene& s, const char* name, eng::Entity* parent, float y, float height,
                      float fontSize, const std::string& line) {
  eng::Entity* e = s.createEntity(name, parent);
  e->addComponent<eng::UiRect>()->place({0.5f, 1}, {0.5f, 1}, {0, y}, {780, height});
  auto* t = e->addComponent<eng::UiText>();
  t->text = line;
  t->fontSize = fontSize;
  t->wrap = true;
  t->setColor(kWhite);
  return e;
}

}  // namespace

std::string MapErrorNotice::errorOf(const eng::Scene& scene) {
  const eng::Entity* node = scene.find("MapLoader");
  const MapLoader* loader = node ? node->getComponent<MapLoader>() : nullptr;
  return loader ? loader->loadError : "";
}

void MapErrorNotice::Update() {
  // The builder reads the map when it starts, before the first Update of anything.
  if (checked_) return;
  // Set before the lookup, so the first answer is final: an error recorded later is not shown.
  checked_ = true;
  const std::string error = errorOf(scene());
  if (!error.empty()) show(error);
}

std::string MapErrorNotice::mapFileOf(const eng::Scene& scene) {
  const eng::Entity* node = scene.find("MapLoader");
  const MapLoader* loader = node ? node->getComponent<MapLoader>() : nullptr;
  // CurrentMap is checked against both ends of Maps before it is used as an index, since the cast
  // would turn a negative value into a huge one.
  if (!loader || loader->CurrentMap < 0 || loader->CurrentMap >= static_cast<int>(loader->Maps.size()))
    return "";
  return loader->Maps[static_cast<size_t>(loader->CurrentMap)];
}

void MapErrorNotice::show(const std::string& error) {
  eng::Scene& s = scene();
  eng::Entity* plate = s.createEntity("MapErrorNotice");
  auto* rect = plate->addComponent<eng::UiRect>();
  rect->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {840, 300});
  rect->sortingOrder = kOnTop;
  auto* img = plate->addComponent<eng::UiImage>();
  img->setColor(kPlate);
  img->raycastTarget = false;  // the pause button and the controls still work
  const std::string file = std::filesystem::path(mapFileOf(s)).filename().string();
  // The title takes 20 to 80 from the plate's top and the error 90 to 280, within its height of
  // 300. With no file name the title falls back to a general sentence.
  textLine(s, "MapErrorTitle", plate, -20, 60, 40,
           file.empty() ? "This level cannot be played" : file + " cannot be played");
  textLine(s, kTextName, plate, -90, 190, 26, error);
  s.awaken(plate);
}

}  // namespace game
