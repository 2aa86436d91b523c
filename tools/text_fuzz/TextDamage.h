#pragma once
// Damage for the fuzzers of the game's text files (language files, progress): a good
// file edited up to four times, each edit a cut, a flipped bit, a byte changed, a piece
// that means something to the reader dropped in, a run taken out, or one of the two
// edits a file's own reader is most likely to meet.
#include <cstddef>
#include <random>
#include <span>
#include <string>

namespace text_damage {

// A place from 0 to n - 1 (0 when n is 0).
inline std::size_t PickUpTo(std::mt19937& rng, std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng() % n); }

// `own(text, rng, which)` makes the file's own edit `which` (0 or 1) to text.
template <class OwnEdit>
std::string Damage(const std::string& good, std::span<const char* const> pieces, std::mt19937& rng, OwnEdit own) {
    std::string text = good;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 7) {
            case 0: text.resize(PickUpTo(rng, text.size() + 1)); break;  // cut short
            case 1:
                if (!text.empty()) text[PickUpTo(rng, text.size())] ^= static_cast<char>(1u << (rng() % 8));
                break;
            case 2:
                if (!text.empty()) text[PickUpTo(rng, text.size())] = static_cast<char>(rng());
                break;
            case 3: text.insert(PickUpTo(rng, text.size() + 1), pieces[rng() % pieces.size()]); break;
            case 4:
                if (!text.empty()) text.erase(PickUpTo(rng, text.size()), 1 + rng() % 16);
                break;
            case 5: own(text, rng, 0); break;
            default: own(text, rng, 1); break;
        }
    }
    return text;
}

}  // namespace text_damage
