/*
 * Static forwarding to the one AudioDevice, which clamps and keeps the volume across scenes.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"

namespace eng {

void AudioListener::setVolume(float volume) { AudioDevice::instance().setListenerVolume(volume); }

float AudioListener::volume() { return AudioDevice::instance().listenerVolume(); }

}  // namespace eng
