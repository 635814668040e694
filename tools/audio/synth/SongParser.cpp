/*
 * Turns the text of a song into a checked Song whose parts refer to each other by index. Reader
 * goes over the lines once, storing header values, instruments, drums, patterns and channels as it
 * meets them, while bar marks, sections and order lines are set aside. These are resolved
 * afterwards, in that order, because they depend on the complete header, channel list and section
 * list. Blocks closed by 'end' are consumed through the shared line position index_. An error
 * leaves through SourceText::fail, so a half-read song is not returned.
 */
#include "SongParser.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "SfxParser.h"

namespace synth {

// A section counts once for each time it is played: the order A A B with 64 and 32 steps gives
// 160. The indices are used unchecked, so order may hold only valid section positions.
int Song::totalSteps() const {
  int total = 0;
  for (int s : order) total += sections[static_cast<std::size_t>(s)].steps;
  return total;
}

namespace {

constexpr double kMaxSongSeconds = 600.0;

// Keeps the characters that act as separators (= % + - : @) out of names, which is what lets
// section items and pattern tokens be split without ambiguity. An empty name is refused.
bool validName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    // isalnum is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

// Returns the position of the first match or -1. The position is what the Song stores as a
// reference, so the lists may only grow at the end while parsing.
template <typename T>
int findByName(const std::vector<T>& items, const std::string& name) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int findDrum(const Song& song, const std::string& name) {
  for (std::size_t i = 0; i < song.drums.size(); ++i) {
    if (song.drums[i].first == name) return static_cast<int>(i);
  }
  return -1;
}

// Holds the state of a single parse. The read functions append to song_ only after their own
// checks have passed, and duplicate names are refused before that, so a name leads to one entry.
class Reader {
 public:
  Reader(const std::string& text, const std::string& sourceName) : src_(sourceName, text) {
    song_.name = sourceName;
  }

  Song run() {
    const auto& lines = src_.lines();
    // The position is a member because block() moves it forward. After a block it rests on the
    // 'end' line, and the increment here steps past it.
    for (index_ = 0; index_ < lines.size(); ++index_) {
      const SourceLine& line = lines[index_];
      const std::string& key = line.tokens[0];
      if (key == "instrument") {
        readInstrument(line);
      } else if (key == "drum") {
        readDrum(line);
      } else if (key == "pattern") {
        readPattern(line);
      } else if (key == "channel") {
        readChannel(line);
      } else if (key == "section") {
        // Kept for later, so a section may stand above the channels and patterns it uses.
        sectionLines_.push_back(line);
      } else if (key == "order") {
        src_.expectArgs(line, 1, 1000);
        orderLines_.push_back(line);
      } else if (key == "end") {
        src_.fail(line, "'end' without an open instrument, drum or pattern");
      } else {
        readHeader(line);
      }
    }
    // Bar lines are checked once the whole header (steps, bar) is known.
    const int barSteps = song_.stepsPerBeat * song_.beatsPerBar;
    for (const BarMark& mark : barMarks_) {
      // With 4 steps per beat and 4 beats per bar, a mark after 32 steps passes and one after 24
      // fails with a remainder of 8. A mark at the very start has 0 steps and passes.
      if (mark.steps % barSteps != 0) {
        src_.fail(mark.line, "bar line after " + std::to_string(mark.steps) + " steps of pattern '" +
                                 mark.pattern + "', but a bar has " + std::to_string(barSteps));
      }
    }
    for (const SourceLine& line : sectionLines_) readSection(line);
    // Several order lines are joined in the sequence they were written. Sections have to be
    // resolved first, since names are looked up among the finished ones.
    for (const SourceLine& line : orderLines_) {
      for (std::size_t i = 1; i < line.tokens.size(); ++i) {
        int s = findByName(song_.sections, line.tokens[i]);
        if (s < 0) src_.fail(line, "unknown section '" + line.tokens[i] + "'");
        song_.order.push_back(s);
      }
    }
    const int lastLine = lines.empty() ? 1 : lines.back().number;
    if (song_.channels.empty()) src_.fail(lastLine, "the song has no channel");
    // Also guarantees that orderLines_ has a last entry for the length error below.
    if (song_.order.empty()) src_.fail(lastLine, "the song has no 'order' line");
    // Rendering holds the whole song (twice, for a loop) in memory; a typo in 'order' or 'tempo'
    // must not ask for hours of it.
    if (song_.lengthSeconds() > kMaxSongSeconds) {
      // The length covers the steps only, not the tail. At tempo 120 with 4 steps per beat a step
      // lasts 0.125 s, so the limit is reached at 4800 steps.
      src_.fail(orderLines_.back(),
                "the song lasts " + std::to_string(static_cast<long>(song_.lengthSeconds())) +
                    " s; at most " + std::to_string(static_cast<int>(kMaxSongSeconds)) + " s");
    }
    // Decided only now because 'loop' may follow any other line. The flag is needed since the
    // stored number alone does not tell a given value from the default.
    if (!song_.loudnessGiven) song_.loudnessDb = song_.loop ? -17.0 : -12.0;
    return song_;
  }

 private:
  // Demands exactly a key and a name. Callers rely on this before they read tokens[1], and so does
  // block() in its messages.
  void name(const SourceLine& line, const char* what) {
    if (line.tokens.size() != 2 || !validName(line.tokens[1])) {
      src_.fail(line, std::string("'") + what + "' needs one name of letters, digits and _");
    }
  }

  // Lines up to the matching 'end'.
  std::vector<const SourceLine*> block(const SourceLine& open) {
    // Points at the lines instead of copying them, which relies on lines() giving access to
    // storage that src_ keeps.
    std::vector<const SourceLine*> body;
    const auto& lines = src_.lines();
    for (++index_; index_ < lines.size(); ++index_) {
      const std::string& key = lines[index_].tokens[0];
      if (key == "end") {
        src_.expectArgs(lines[index_], 0, 0);
        return body;
      }
      // A top-level key inside a block means that 'end' was forgotten. Stopping here names the
      // block left open, where reading on would only produce a misleading unknown-key error.
      if (key == "instrument" || key == "drum" || key == "pattern" || key == "channel" || key == "section" ||
          key == "order") {
        src_.fail(lines[index_], "'" + open.tokens[0] + " " + open.tokens[1] + "' (line " +
                                     std::to_string(open.number) + ") has no 'end' before this line");
      }
      body.push_back(&lines[index_]);
    }
    // The text ran out, so the opening line is the useful place to report. fail must throw, as
    // nothing is returned here.
    src_.fail(open, "'" + open.tokens[0] + " " + open.tokens[1] + "' has no 'end'");
  }

  // Reached for each line outside a block that no other reader claims, so this is also where a
  // misspelt top-level key is reported.
  void readHeader(const SourceLine& line) {
    const std::string& key = line.tokens[0];
    static const std::set<std::string> kHeader = {"tempo", "steps",    "bar",  "swing", "loop",
                                                  "peak",  "loudness", "tail", "echo"};
    if (kHeader.count(key) == 0) src_.fail(line, "unknown key '" + key + "'");
    if (!seenHeader_.insert(key).second) src_.fail(line, "'" + key + "' is given twice");
    // Handled apart because it takes three values, while the keys below share the one-value check.
    // The delay is in steps here, not in seconds as in effects.
    if (key == "echo") {
      src_.expectArgs(line, 3, 3);
      song_.echo.delay = src_.number(line, 1, 1, 64);
      song_.echo.feedback = src_.number(line, 2, 0, 0.9);
      song_.echo.mix = src_.number(line, 3, 0, 1);
      return;
    }
    src_.expectArgs(line, 1, 1);
    if (key == "tempo") song_.tempo = src_.number(line, 1, 20, 400);
    if (key == "steps") song_.stepsPerBeat = src_.integer(line, 1, 1, 16);
    if (key == "bar") song_.beatsPerBar = src_.integer(line, 1, 1, 16);
    if (key == "swing") song_.swing = src_.number(line, 1, 0, 0.75);
    if (key == "loop") song_.loop = src_.flag(line, 1);
    if (key == "peak") song_.peakDb = src_.number(line, 1, -40, -0.1);
    if (key == "loudness") {
      song_.loudnessDb = src_.number(line, 1, -60, -1);
      song_.loudnessGiven = true;
    }
    if (key == "tail") song_.tail = src_.number(line, 1, 0, 10);
  }

  void readInstrument(const SourceLine& open) {
    name(open, "instrument");
    if (findByName(song_.instruments, open.tokens[1]) >= 0)
      src_.fail(open, "instrument '" + open.tokens[1] + "' is defined twice");
    // Starts from the struct's defaults, so a block needs to list only what differs; an empty
    // block is valid.
    Instrument ins;
    ins.name = open.tokens[1];
    std::set<std::string> seen;
    for (const SourceLine* l : block(open)) {
      const SourceLine& line = *l;
      const std::string& key = line.tokens[0];
      if (!seen.insert(key).second) src_.fail(line, "'" + key + "' is given twice");
      if (key == "wave") {
        src_.expectArgs(line, 1, 1);
        ins.wave = SfxParser::parseWave(src_, line, 1);
      } else if (key == "duty") {
        src_.expectArgs(line, 1, 1);
        ins.duty = src_.number(line, 1, 0.01, 0.99);
      } else if (key == "env") {
        // Four values, without the hold that the effect format has: for a note, the gate decides
        // how much of the written length is held.
        src_.expectArgs(line, 4, 4);
        ins.envelope.attack = src_.number(line, 1, 0, 5);
        ins.envelope.decay = src_.number(line, 2, 0, 5);
        ins.envelope.sustain = src_.number(line, 3, 0, 1);
        ins.envelope.release = src_.number(line, 4, 0, 5);
      } else if (key == "volume") {
        src_.expectArgs(line, 1, 1);
        ins.volume = src_.number(line, 1, 0, 2);
      } else if (key == "vibrato") {
        src_.expectArgs(line, 2, 3);
        ins.vibratoDepth = src_.number(line, 1, 0, 12);
        ins.vibratoRate = src_.number(line, 2, 0, 50);
        if (line.tokens.size() > 3) ins.vibratoDelay = src_.number(line, 3, 0, 10);
      } else if (key == "pwm") {
        src_.expectArgs(line, 2, 2);
        ins.pwmDepth = src_.number(line, 1, 0, 0.45);
        ins.pwmRate = src_.number(line, 2, 0, 50);
      } else if (key == "slide") {
        src_.expectArgs(line, 1, 1);
        ins.slide = src_.number(line, 1, -1000, 1000);
      } else if (key == "glide") {
        src_.expectArgs(line, 1, 1);
        ins.glide = src_.number(line, 1, 0.001, 2);
      } else if (key == "lowpass") {
        src_.expectArgs(line, 1, 2);
        ins.lowpass = src_.number(line, 1, 10, 30000);
        if (line.tokens.size() > 2) ins.resonance = src_.number(line, 2, 0, 0.95);
      } else if (key == "highpass") {
        src_.expectArgs(line, 1, 1);
        ins.highpass = src_.number(line, 1, 10, 30000);
      } else if (key == "gate") {
        src_.expectArgs(line, 1, 1);
        ins.gate = src_.number(line, 1, 0.05, 1);
      } else if (key == "arprate") {
        src_.expectArgs(line, 1, 1);
        ins.arpRate = src_.number(line, 1, 1, 200);
      } else if (key == "detune") {
        src_.expectArgs(line, 1, 1);
        ins.detune = src_.number(line, 1, -100, 100);
      } else if (key == "echo") {
        src_.expectArgs(line, 1, 1);
        ins.echoSend = src_.number(line, 1, 0, 1);
      } else if (key == "transpose") {
        src_.expectArgs(line, 1, 1);
        ins.transpose = src_.integer(line, 1, -48, 48);
      } else {
        src_.fail(line, "unknown instrument key '" + key + "'");
      }
    }
    song_.instruments.push_back(ins);
  }

  void readDrum(const SourceLine& open) {
    name(open, "drum");
    if (findDrum(song_, open.tokens[1]) >= 0)
      src_.fail(open, "drum '" + open.tokens[1] + "' is defined twice");
    SfxLayer layer;
    std::set<std::string> seen;
    for (const SourceLine* l : block(open)) {
      // Must come before applyLayerKey, which knows 'delay' as a layer key and would accept it.
      if (l->tokens[0] == "delay") src_.fail(*l, "'delay' has no meaning for a drum");
      if (!SfxParser::applyLayerKey(src_, *l, layer, seen))
        src_.fail(*l, "unknown drum key '" + l->tokens[0] + "'");
    }
    // Checked after the whole block because several keys add to the length; attack, decay, hold
    // and release can each be in range and still exceed 4 s together.
    if (layer.envelope.effectLength() > 4.0) src_.fail(open, "a drum may last at most 4 s");
    song_.drums.emplace_back(open.tokens[1], layer);
  }

  void readChannel(const SourceLine& line) {
    src_.expectArgs(line, 2, 3);
    if (!validName(line.tokens[1])) src_.fail(line, "bad channel name '" + line.tokens[1] + "'");
    if (findByName(song_.channels, line.tokens[1]) >= 0)
      src_.fail(line, "channel '" + line.tokens[1] + "' is defined twice");
    Channel ch;
    ch.name = line.tokens[1];
    ch.line = line.number;
    // The word 'drums' is tested first, so an instrument of that name cannot be given to a
    // channel.
    if (line.tokens[2] == "drums") {
      ch.drums = true;
    } else {
      // Looked up at once, not deferred like sections, so the instrument has to be defined above
      // the channel.
      ch.instrument = findByName(song_.instruments, line.tokens[2]);
      if (ch.instrument < 0) src_.fail(line, "unknown instrument '" + line.tokens[2] + "' (define it above)");
    }
    if (line.tokens.size() > 3) ch.volume = src_.number(line, 3, 0, 4);
    if (song_.channels.size() >= 8) src_.fail(line, "at most 8 channels");
    song_.channels.push_back(ch);
  }

  PatternToken readToken(const SourceLine& line, std::string text) {
    PatternToken tok;
    tok.text = text;
    tok.line = line.number;
    // Quotes the token as written, because text shrinks while it is read. It ends in fail, so the
    // code after a call can rely on the tested condition.
    auto bad = [&](const std::string& why) { src_.fail(line, "bad token '" + tok.text + "': " + why); };
    if (!text.empty() && text[0] == '^') {
      tok.glide = true;
      text.erase(0, 1);
    }
    auto at = text.find('@');
    if (at != std::string::npos) {
      char* end = nullptr;
      std::string v = text.substr(at + 1);
      tok.velocity = std::strtod(v.c_str(), &end);
      // An empty number needs its own test: strtod then stops at the terminating zero, just as it
      // does after a complete number.
      if (v.empty() || *end != '\0' || tok.velocity < 0.0 || tok.velocity > 2.0)
        bad("velocity must be 0 .. 2");
      text.erase(at);
    }
    auto colon = text.find(':');
    if (colon != std::string::npos) {
      std::string v = text.substr(colon + 1);
      char* end = nullptr;
      long steps = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0' || steps < 1 || steps > 1024) bad("length must be 1 .. 1024 steps");
      tok.steps = static_cast<int>(steps);
      text.erase(colon);
    }
    if (text.empty()) bad("nothing to play");
    if (text == "." || text == "r") {
      tok.kind = PatternToken::Kind::Rest;
    } else if (text == "-") {
      tok.kind = PatternToken::Kind::Tie;
    } else if (text[0] == '%') {
      tok.kind = PatternToken::Kind::Switch;
      // A switch takes no time. The colon position found earlier still tells whether a length was
      // written, although that part is already cut off. The instrument name is checked only once a
      // section uses the pattern.
      tok.steps = 0;
      tok.symbols.push_back(text.substr(1));
      if (colon != std::string::npos) bad("an instrument switch has no length");
    } else {
      std::vector<std::string> parts;
      std::size_t start = 0;
      // Runs one past the end so that the last part is closed too: 'C4+4+7' gives C4, 4 and 7. A
      // trailing '+' leaves an empty part, which both branches below refuse.
      for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '+') {
          parts.push_back(text.substr(start, i - start));
          start = i + 1;
        }
      }
      int midi = 0;
      // The first part decides between chord and drums. Notes are tried first, so a token that
      // begins with a drum name readable as a note is taken as that note.
      if (SourceText::parseNote(parts[0], midi)) {
        tok.kind = PatternToken::Kind::Note;
        tok.midi = midi;
        for (std::size_t i = 1; i < parts.size(); ++i) {
          char* end = nullptr;
          long off = std::strtol(parts[i].c_str(), &end, 10);
          if (parts[i].empty() || *end != '\0' || off < 1 || off > 36)
            bad("chord offsets are semitones 1 .. 36");
          tok.chord.push_back(static_cast<int>(off));
        }
      } else {
        tok.kind = PatternToken::Kind::Drums;
        for (const std::string& p : parts) {
          if (!validName(p)) bad("not a note, rest (.), tie (-) or drum name");
          tok.symbols.push_back(p);
        }
      }
    }
    if (tok.glide && tok.kind != PatternToken::Kind::Note) bad("only a note can glide (^)");
    return tok;
  }

  void readPattern(const SourceLine& open) {
    name(open, "pattern");
    if (findByName(song_.patterns, open.tokens[1]) >= 0)
      src_.fail(open, "pattern '" + open.tokens[1] + "' is defined twice");
    Pattern pat;
    pat.name = open.tokens[1];
    pat.line = open.number;
    for (const SourceLine* l : block(open)) {
      for (const std::string& word : l->tokens) {
        if (word == "|") {
          // Only the position is recorded, as 'steps' and 'bar' may still follow. The mark is not
          // stored as a token, so a tie may continue a note across it.
          barMarks_.push_back(BarMark{pat.name, pat.steps, l->number});
          continue;
        }
        PatternToken tok = readToken(*l, word);
        // Looks at the last token of the whole pattern, also across lines. A tie may follow
        // another tie, but it cannot open a pattern, so sound is not carried over from the one
        // before.
        if (tok.kind == PatternToken::Kind::Tie &&
            (pat.tokens.empty() || pat.tokens.back().kind == PatternToken::Kind::Rest ||
             pat.tokens.back().kind == PatternToken::Kind::Switch)) {
          src_.fail(*l, "a tie (-) must follow a note or drum");
        }
        pat.steps += tok.steps;
        pat.tokens.push_back(tok);
      }
    }
    // Catches patterns made only of switches and bar marks. readSection divides by this count, so
    // 0 must not get through.
    if (pat.steps == 0) src_.fail(open, "pattern '" + pat.name + "' is empty");
    song_.patterns.push_back(pat);
  }

  // Checks a pattern's tokens against the kind of channel that plays it.
  void checkPatternFor(const Pattern& pat, const Channel& ch, int transpose, const SourceLine& where) {
    // Runs for each use in a section, because one pattern may be played by different channels and
    // at different transpositions. Rests and ties pass on both kinds of channel.
    for (const PatternToken& tok : pat.tokens) {
      const std::string at = " (pattern '" + pat.name + "', line " + std::to_string(tok.line) + ")";
      if (ch.drums) {
        if (tok.kind == PatternToken::Kind::Note || tok.kind == PatternToken::Kind::Switch) {
          src_.fail(tok.line,
                    "'" + tok.text + "' is not a drum of this song; channel '" + ch.name + "' plays drums");
        }
        for (const std::string& d : tok.symbols) {
          if (findDrum(song_, d) < 0) src_.fail(tok.line, "unknown drum '" + d + "'");
        }
      } else {
        if (tok.kind == PatternToken::Kind::Drums) {
          src_.fail(tok.line, "'" + tok.text + "' is not a note; channel '" + ch.name + "' plays notes");
        }
        if (tok.kind == PatternToken::Kind::Switch && findByName(song_.instruments, tok.symbols[0]) < 0) {
          src_.fail(tok.line, "unknown instrument '" + tok.symbols[0] + "'");
        }
        if (tok.kind == PatternToken::Kind::Note) {
          const int highest = tok.chord.empty() ? 0 : *std::max_element(tok.chord.begin(), tok.chord.end());
          // Chord offsets are positive, so the written pitch is the lowest and the largest offset
          // gives the top: 110 transposed by 5 with offset 7 reaches 122 and is refused. The error
          // points at the section line, where the transposition stands.
          const int top = tok.midi + transpose + highest;
          if (tok.midi + transpose < 12 || top > 120) {
            src_.fail(where, "pattern '" + pat.name + "' transposed by " + std::to_string(transpose) +
                                 " leaves the playable range at '" + tok.text + "'" + at);
          }
        }
      }
    }
  }

  void readSection(const SourceLine& line) {
    if (line.tokens.size() < 3) src_.fail(line, "'section' needs a name and at least one channel=pattern");
    if (!validName(line.tokens[1])) src_.fail(line, "bad section name '" + line.tokens[1] + "'");
    if (findByName(song_.sections, line.tokens[1]) >= 0)
      src_.fail(line, "section '" + line.tokens[1] + "' is defined twice");
    Section sec;
    sec.name = line.tokens[1];
    sec.line = line.number;
    // One entry per channel in channel order, each starting as silent. This needs the complete
    // channel list, which is why sections are read last.
    sec.parts.resize(song_.channels.size());
    std::set<int> used;
    for (std::size_t i = 2; i < line.tokens.size(); ++i) {
      const std::string& item = line.tokens[i];
      auto eq = item.find('=');
      if (eq == std::string::npos) src_.fail(line, "'" + item + "' is not channel=pattern");
      int ch = findByName(song_.channels, item.substr(0, eq));
      if (ch < 0) src_.fail(line, "unknown channel '" + item.substr(0, eq) + "'");
      if (!used.insert(ch).second) src_.fail(line, "channel '" + item.substr(0, eq) + "' is given twice");
      std::string ref = item.substr(eq + 1);
      int instrument = -1;
      // The instrument is cut off first, then the transposition, and what is left is the pattern
      // name. 'lead=verse-12%bright' plays verse on lead, 12 semitones down, with bright.
      auto pct = ref.find('%');
      if (pct != std::string::npos) {
        instrument = findByName(song_.instruments, ref.substr(pct + 1));
        if (instrument < 0)
          src_.fail(line, "unknown instrument '" + ref.substr(pct + 1) + "' in '" + item + "'");
        ref.erase(pct);
      }
      int transpose = 0;
      auto sign = ref.find_first_of("+-");
      if (sign != std::string::npos) {
        char* end = nullptr;
        // Parsing starts at the sign itself, so strtol returns the value already negative for '-'.
        long t = std::strtol(ref.c_str() + sign, &end, 10);
        if (*end != '\0' || sign + 1 == ref.size() || t < -48 || t > 48) {
          src_.fail(line, "bad transposition in '" + item + "' (use pattern+N or pattern-N semitones)");
        }
        transpose = static_cast<int>(t);
        ref.erase(sign);
      }
      int pat = findByName(song_.patterns, ref);
      if (pat < 0) src_.fail(line, "unknown pattern '" + ref + "'");
      const Channel& channel = song_.channels[static_cast<std::size_t>(ch)];
      if (channel.drums && transpose != 0)
        src_.fail(line, "drum channel '" + channel.name + "' cannot be transposed");
      if (channel.drums && instrument >= 0)
        src_.fail(line, "drum channel '" + channel.name + "' has no instrument");
      checkPatternFor(song_.patterns[static_cast<std::size_t>(pat)], channel, transpose, line);
      sec.parts[static_cast<std::size_t>(ch)] = SectionPart{pat, transpose, instrument};
      sec.steps = std::max(sec.steps, song_.patterns[static_cast<std::size_t>(pat)].steps);
    }
    // A second pass, because the longest pattern is known only after all items are read. In a
    // section of 64 steps a pattern of 16 repeats 4 times, while one of 24 leaves 16 over and is
    // refused.
    for (std::size_t c = 0; c < sec.parts.size(); ++c) {
      if (sec.parts[c].pattern < 0) continue;
      const Pattern& p = song_.patterns[static_cast<std::size_t>(sec.parts[c].pattern)];
      if (sec.steps % p.steps != 0) {
        src_.fail(line, "pattern '" + p.name + "' (" + std::to_string(p.steps) +
                            " steps) does not divide section '" + sec.name + "' (" +
                            std::to_string(sec.steps) + " steps)");
      }
    }
    song_.sections.push_back(sec);
  }

  // Carries the pattern name and line along, so that the late check can still report where the
  // mark stood.
  struct BarMark {
    std::string pattern;
    int steps;
    int line;
  };

  SourceText src_;
  Song song_;
  std::vector<BarMark> barMarks_;
  std::size_t index_ = 0;
  std::set<std::string> seenHeader_;
  std::vector<SourceLine> sectionLines_;
  std::vector<SourceLine> orderLines_;
};

}  // namespace

Song SongParser::parse(const std::string& text, const std::string& sourceName) {
  // A fresh Reader for each call, so nothing carries over from one song to the next.
  return Reader(text, sourceName).run();
}

}  // namespace synth
