#pragma once

namespace df {

// What a sound file holds, read from its headers without decoding the samples.
struct AudioFileInfo {
    enum class Format { Wav, OggVorbis, OggOpus };

    Format format = Format::Wav;
    int frequency = 0;  // sample frames per second
    int channels = 0;
    long long frames = 0;  // sample frames in the whole file

    // Plain PCM and float WAV, whose samples can be read straight off the disk: where they
    // start, the bytes of one frame and of one sample. Zero for every other encoding.
    long long dataOffset = 0;
    int frameBytes = 0;
    int bitsPerSample = 0;
    bool floatSamples = false;

    double length() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0; }
};

}  // namespace df
