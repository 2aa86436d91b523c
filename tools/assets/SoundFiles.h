#pragma once
// Writers for the sound formats the game plays. Samples are mono floats in
// -1..1 at kSampleRate; anything beyond is clipped.
#include <string>
#include <vector>

constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

// 16-bit PCM WAV, mono.
bool WriteWav(const std::string& path, const Samples& samples);
// MP3 through LAME: fixed settings (constant bit rate, mono) and an Info frame
// that lets decoders trim the encoder's delay and padding; the same samples
// always give the same bytes. outRate below kSampleRate resamples (MPEG-2 at
// 22050 or 24000 Hz).
bool WriteMp3(const std::string& path, const Samples& samples, int kbps, int outRate = kSampleRate);
