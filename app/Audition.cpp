/*
 * Plays one named clip from the content root and prints its length. auditionClip loads and
 * measures the clip first, stops there when headless, and otherwise switches the audio device to
 * the mixer before playThroughEngine runs. That helper drives a small engine of its own until the
 * clip's time is up, and the engine is gone before the device goes back to silent.
 */
#include "Audition.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/ContentRoot.h"

namespace {

// Lets the mixer play out the last buffer before the device closes.
constexpr double kTail = 0.15;

double secondsSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Music goes through a source on an entity, as in a level; an effect is a one-shot.
void playThroughEngine(const eng::AudioClip& clip, bool music) {
  eng::Engine engine;
  eng::MusicSource* source = nullptr;
  // The builder hands the component out through source, which is dereferenced below, so the scene
  // has to be loaded before that.
  engine.registerScene("Audition", [&](eng::Scene& scene) {
    eng::Entity* e = scene.createEntity("Audition");
    source = e->addComponent<eng::MusicSource>();
    scene.awaken(e);
  });
  engine.loadSceneNow("Audition");
  if (music) {
    source->setClip(clip);
    source->play();
  } else {
    eng::AudioDevice::instance().playOneShot(clip);
  }
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  // A 2.00 s clip keeps this going until 2.15 s have passed, at most about 215 rounds of 10 ms.
  while (secondsSince(start) < clip.length() + kTail) {
    SDL_Delay(10);
    const Uint64 now = SDL_GetPerformanceCounter();
    engine.frame(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
    last = now;
  }
}

}  // namespace

int auditionClip(const CommandLine& cl) {
  const bool music = !cl.playMusic.empty();
  const std::string& name = music ? cl.playMusic : cl.playSound;
  eng::AudioDevice& audio = eng::AudioDevice::instance();
  audio.setClipFolder(eng::ContentRoot::audio());
  const eng::AudioClip clip = audio.loadClip(name);
  if (!clip.loaded()) {
    std::fprintf(stderr, "hoplands: no playable clip \"%s\" in %s\n", name.c_str(),
                 audio.clipFolder().c_str());
    return 1;
  }
  std::printf("%s %s: %.2f s\n", music ? "music" : "sound", name.c_str(), clip.length());
  std::fflush(stdout);
  if (cl.headless) return 0;  // no sound device by request: finding and measuring it is all
  if (!audio.useMixer()) {
    std::fprintf(stderr, "hoplands: no sound device to play %s on\n", name.c_str());
    return 1;
  }
  playThroughEngine(clip, music);
  audio.useSilent();
  return 0;
}
