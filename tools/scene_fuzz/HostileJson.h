#pragma once
// Hostile edits of the game's JSON files (scenes, levels) for the fuzzers: values a
// stranger's file might hold where a number belongs, bodies repeated past the
// ceiling, keys taken out.
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tools/replay_fuzz/Mutations.h"

namespace hostile_json {

// Values a stranger's file might hold where a number belongs.
inline const char* const kHostileValues[] = {
    "1e999", "-1e999", "NaN", "nan", "Infinity", "-0", "0", "1e-320", "4000", "4001", "-4001", "36001",
    "2147483648", "-2147483649", "18446744073709551616", "3.5", "\"40\"", "null", "true", "[]", "{}",
    "[1,2,3]", "[[[[[[[[[[]]]]]]]]]]", "\"\\u0000\"", "\"ball\"", "\"triangle\"", "140", "141", "-1",
};

// A text edit that keeps it JSON-like: a number or a value replaced, a body (an
// object starting with bodyStart) repeated, a key removed.
inline std::string Hostile(const std::string& good, const char* bodyStart, std::mt19937& rng) {
    std::string text = good;
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = rng() % text.size();
        switch (rng() % 4) {
            case 0: {  // the next number becomes something else
                const std::size_t start = text.find_first_of("-0123456789", at);
                if (start == std::string::npos) break;
                const std::size_t end = text.find_first_not_of("-+.eE0123456789", start);
                text.replace(start, end - start, kHostileValues[rng() % std::size(kHostileValues)]);
                break;
            }
            case 1: {  // a body line repeated many times
                const std::size_t start = text.find(bodyStart, at);
                if (start == std::string::npos) break;
                const std::size_t end = text.find('}', start);
                if (end == std::string::npos) break;
                const std::string body = text.substr(start, end - start + 1) + ",";
                std::string copies;
                for (int n = static_cast<int>(rng() % 200); n > 0; --n) copies += body;
                text.insert(start, copies);
                break;
            }
            case 2: {  // a key taken out with its value
                const std::size_t start = text.find(",\"", at);
                if (start == std::string::npos) break;
                const std::size_t end = text.find_first_of(",}", start + 1);
                if (end == std::string::npos) break;
                text.erase(start, end - start);
                break;
            }
            default: {  // a whole value replaced
                const std::size_t colon = text.find(':', at);
                if (colon == std::string::npos) break;
                const std::size_t end = text.find_first_of(",}\n", colon);
                if (end == std::string::npos) break;
                text.replace(colon + 1, end - colon - 1, kHostileValues[rng() % std::size(kHostileValues)]);
                break;
            }
        }
    }
    return text;
}

// One damaged copy of a good file: half of them damaged byte by byte (cut, flipped,
// spliced), half by the hostile edits above.
inline std::string DamagedCopy(const std::string& good, const char* bodyStart, std::mt19937& rng) {
    if (rng() % 2) {
        const std::vector<std::uint8_t> bytes = replay_fuzz::Damage(std::vector<std::uint8_t>(good.begin(), good.end()), rng);
        return std::string(bytes.begin(), bytes.end());
    }
    return Hostile(good, bodyStart, rng);
}

}  // namespace hostile_json
