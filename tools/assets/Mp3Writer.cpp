#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <lame/lame.h>

#include "tools/assets/SoundFiles.h"

bool WriteMp3(const std::string& path, const Samples& samples, int kbps, int outRate) {
    lame_global_flags* lame = lame_init();
    if (!lame) return false;
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, outRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 7);         // fast encoding; plenty for game music
    // LAME's Info frame tells decoders the encoder's delay and padding, so they
    // play the samples exactly as written: music loops close without a gap. Its
    // fields (lengths, delays, CRCs, encoder name) depend only on the samples.
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_disable_reservoir(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float v) {
        return static_cast<short>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    });
    std::vector<unsigned char> mp3(static_cast<size_t>(1.25 * pcm.size() + 7200) + 8192);
    const int encoded = lame_encode_buffer(lame, pcm.data(), nullptr, static_cast<int>(pcm.size()),
                                           mp3.data(), static_cast<int>(mp3.size()));
    if (encoded < 0) {
        lame_close(lame);
        return false;
    }
    const int flushed = lame_encode_flush(lame, mp3.data() + encoded, static_cast<int>(mp3.size()) - encoded);
    if (flushed < 0) {
        lame_close(lame);
        return false;
    }
    // The encoder left room for the Info frame at the start; fill it in now that the lengths are known.
    unsigned char tag[4096];
    const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    std::copy(tag, tag + std::min(tagSize, sizeof tag), mp3.begin());
    lame_close(lame);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const size_t total = static_cast<size_t>(encoded + flushed);
    const bool ok = std::fwrite(mp3.data(), 1, total, file) == total;
    return std::fclose(file) == 0 && ok;
}
