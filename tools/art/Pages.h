#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace artc {

// assets/art/pages.txt: which atlas page each sprite is packed on. The game loads a page when it
// first draws one of its sprites, so pictures shown together share a page and a level holds only
// the pages it shows. One sprite-name prefix a line ('#' starts a comment line); the longest
// prefix that fits a sprite decides. A prefix ending in '*' makes one page per word that follows
// it ("bg_*": bg_w1_far and bg_w1_near on page bg_w1); any other prefix is one page named after
// it. Sprites no prefix fits go on the page "common", which is loaded at start-up.
class PageRules {
 public:
  static constexpr const char* kCommon = "common";

  // Throws ArtError naming the line of a malformed or repeated prefix.
  static PageRules parse(const std::string& text, const std::string& sourceName);
  static PageRules load(const std::filesystem::path& file);

  std::string pageOf(const std::string& sprite) const;

 private:
  struct Rule {
    std::string prefix;
    bool perWord = false;
  };
  std::vector<Rule> rules_;
};

}  // namespace artc
