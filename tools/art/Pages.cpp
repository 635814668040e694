/*
 * Reads page rules, one prefix a line, and maps a sprite name to its page by the longest matching
 * prefix. Parsing strips the '*' into a flag, so matching compares plain text only.
 */
#include "tools/art/Pages.h"

#include <fstream>
#include <sstream>

#include "tools/art/Image.h"

namespace artc {

PageRules PageRules::parse(const std::string& text, const std::string& sourceName) {
  PageRules rules;
  std::istringstream in(text);
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    std::istringstream words(line);
    std::string prefix, extra;
    if (!(words >> prefix) || prefix[0] == '#') continue;
    const std::string where = sourceName + ":" + std::to_string(lineNo) + ": ";
    if (words >> extra) throw ArtError(where + "one prefix a line");
    Rule r;
    r.perWord = prefix.back() == '*';
    if (r.perWord) prefix.pop_back();
    if (prefix.empty() || prefix.find('*') != std::string::npos)
      throw ArtError(where + "'*' may only end a prefix");
    r.prefix = prefix;
    // Compared without the '*', so "bg_" and "bg_*" clash. Two matching rules can therefore never
    // have the same length.
    for (const Rule& o : rules.rules_)
      if (o.prefix == r.prefix) throw ArtError(where + "prefix '" + prefix + "' is listed twice");
    rules.rules_.push_back(r);
  }
  return rules;
}

PageRules PageRules::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ArtError("cannot open " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.filename().string());
}

std::string PageRules::pageOf(const std::string& sprite) const {
  const Rule* best = nullptr;
  for (const Rule& r : rules_)
    if (sprite.compare(0, r.prefix.size(), r.prefix) == 0 && (!best || r.prefix.size() > best->prefix.size()))
      best = &r;
  if (!best) return kCommon;
  std::string page = best->prefix;
  // For "bg_*" and "bg_w1_far", the '_' at 5 ends the word that starts at 3, giving "bg_w1". With
  // no further '_', the rest of the name is taken.
  if (best->perWord) page += sprite.substr(page.size(), sprite.find('_', page.size()) - page.size());
  while (!page.empty() && page.back() == '_') page.pop_back();
  // A prefix of underscores alone can strip down to nothing.
  return page.empty() ? kCommon : page;
}

}  // namespace artc
