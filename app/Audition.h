#pragma once
#include "CommandLine.h"

// Plays the clip of --play-sound or --play-music once through the sound device and returns the
// exit code: 0 when it played (or, headless, when it was found), 1 when the clip or the device is
// missing. The clip's name and length go to stdout.
int auditionClip(const CommandLine& cl);
