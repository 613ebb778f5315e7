#pragma once

namespace df {

// How one voice is heard: what the back end is told when it starts and on every change.
struct AudioVoiceMix {
    float volume = 1;  // 0..1, everything applied: source volume, mute, distance, master
    float pan = 0;     // -1 left .. +1 right
    float pitch = 1;   // playback rate; 2 plays twice as fast and an octave higher
    bool loop = false;
    bool music = false;  // long file: stream it rather than decode it whole

    bool operator==(const AudioVoiceMix&) const = default;
};

}  // namespace df
