/*
 * Packs a scene's text into the fragment of a web address and unpacks it again. Make deflates the
 * text, encodes it in Base64 and puts the marker, the link version and a dot in front. Read goes
 * the other way, checking marker, length and version before it decodes, and limits how far the
 * text may grow. Both write to *error without a null check, so callers must pass a string.
 */
#include "app/SceneLink.h"

#include <zlib.h>

#include <array>

namespace scene_link {
namespace {

// A character's place is its six-bit value, so reordering breaks links already shared. "-" and "_"
// stand in for the usual "+" and "/", which have meanings of their own in addresses.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Base64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to unsigned char keep bytes of 0x80 and up from turning negative and spilling
        // ones over their neighbours.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(v >> shift) & 63];
    }
    // No padding: a link has no use for it, and "=" would need escaping in some chats.
    const std::size_t rest = bytes.size() - i;
    // One byte left over gives two characters, two bytes give three; the unused low bits are zero.
    // "M" becomes "TQ".
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        if (rest == 2) out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

// nullopt for a character outside the alphabet or a length no encoding gives.
std::optional<std::string> FromBase64(std::string_view text) {
    // The reverse of kAlphabet, built once on first use; -1 marks characters outside it.
    static const std::array<int, 256> value = [] {
        std::array<int, 256> table;
        table.fill(-1);
        for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
        return table;
    }();
    // A single character over holds six bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = value[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        // Old bits shift out at the top and do no harm, since only the lowest `count` are still
        // wanted. For "TQ", 19 and 16 give 1232 with 12 bits; 1232 >> 4 = 77 is "M", and the four
        // bits left are dropped.
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

// Raw deflate (no zlib header: the link's version says what it is).
std::string Deflate(std::string_view text) {
    z_stream z{};
    // The negative window size asks zlib for raw deflate with a 32 KB window. Inflate has to pass
    // the same -15.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives room for the worst case, so a single call with Z_FINISH can complete; the
    // string is then cut to what was used.
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The inflated text, stopped as soon as it passes maxBytes: a small link never
// unpacks into a huge one.
std::optional<std::string> Inflate(const std::string& packed, std::size_t maxBytes, std::string* error) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) {
        *error = "cannot be unpacked here";
        return std::nullopt;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    std::array<char, 16384> chunk;
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&z, Z_NO_FLUSH);
        // Any other result is an error or no progress; it leaves the loop and fails the `whole`
        // test below.
        if (result != Z_OK && result != Z_STREAM_END) break;
        out.append(chunk.data(), chunk.size() - z.avail_out);
        // Tested after every chunk, so the text overshoots maxBytes by at most 16,384 bytes before
        // it is dropped.
        if (out.size() > maxBytes) {
            inflateEnd(&z);
            *error = "unpacks to more than a scene holds (over " + std::to_string(maxBytes >> 10) + " KB)";
            return std::nullopt;
        }
        // Input used up with output room to spare means nothing more can come. A full chunk may
        // still have output waiting, so then the loop goes round again.
        if (result == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;  // the link stops mid-scene
    }
    // Bytes left after the end of the stream also count as damage.
    const bool whole = result == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) {
        *error = "damaged: its scene does not unpack (cut short or changed)";
        return std::nullopt;
    }
    return out;
}

// The fragment's text after the marker, or npos when there is none.
std::size_t PayloadStart(std::string_view address) {
    const std::size_t hash = address.find('#');
    // Without a "#" the whole text is taken as the fragment, so a link's tail alone is accepted
    // too.
    const std::size_t fragment = hash == std::string_view::npos ? 0 : hash + 1;
    if (address.substr(fragment, std::string_view(kMarker).size()) != kMarker) return std::string_view::npos;
    return fragment + std::string_view(kMarker).size();
}

}  // namespace

std::optional<std::string> Make(std::string_view sceneText, std::string_view pageAddress, std::string* error) {
    // An old fragment is cut off first, or the new one would land behind it and PayloadStart,
    // which takes the first "#", would miss it.
    const std::string_view base = pageAddress.substr(0, pageAddress.find('#'));
    std::string link = std::string(base) + "#" + kMarker + std::to_string(kVersion) + "." + Base64(Deflate(sceneText));
    if (link.size() > kMaxLinkLength) {
        *error = "too long to share as a link (" + std::to_string(link.size()) + " characters; at most " +
                 std::to_string(kMaxLinkLength) + ")";
        return std::nullopt;
    }
    return link;
}

// Looks at the marker only; Read may still turn the link down.
bool Carries(std::string_view address) { return PayloadStart(address) != std::string_view::npos; }

std::optional<std::string> Read(std::string_view address, std::size_t maxBytes, std::string* error) {
    const std::size_t start = PayloadStart(address);
    if (start == std::string_view::npos) {
        *error = "not a scene link (no \"#scene=\")";
        return std::nullopt;
    }
    // A link is short: one far past the longest we make was never ours.
    if (address.size() > 4 * kMaxLinkLength) {
        *error = "too long to be a scene link";
        return std::nullopt;
    }
    const std::string_view payload = address.substr(start);
    // The Base64 alphabet has no dot, so the first one ends the version.
    const std::size_t dot = payload.find('.');
    const std::string_view version = payload.substr(0, dot);
    // Digits only and at most six, so stoi below gets at most 999999 and cannot throw.
    if (dot == std::string_view::npos || version.empty() || version.size() > 6 ||
        version.find_first_not_of("0123456789") != std::string_view::npos) {
        *error = "damaged: no link version before the scene";
        return std::nullopt;
    }
    const int number = std::stoi(std::string(version));
    if (number < 1) {
        *error = "damaged: no link version before the scene";
        return std::nullopt;
    }
    if (number > kVersion) {
        *error = "made by a newer version of the game (link version " + std::string(version) + "; this one reads up to " +
                 std::to_string(kVersion) + ")";
        return std::nullopt;
    }
    // Nothing after the dot decodes to an empty string, which Inflate then reports as damaged.
    const auto packed = FromBase64(payload.substr(dot + 1));
    if (!packed) {
        *error = "damaged: it holds characters a scene link never has, or is cut short";
        return std::nullopt;
    }
    return Inflate(*packed, maxBytes, error);
}

}  // namespace scene_link
