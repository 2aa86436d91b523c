#pragma once
// A scene carried in a link: the scene file's text, deflated and written in the
// URL-safe base64 alphabet, in the address's fragment ("#scene=1.…"), which the
// browser never sends to a server. The page hands the whole address in at start;
// the sandbox reads the text it gives back as it reads any scene file.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace scene_link {

// The link's own format, before the dot; raised only if the packing changes.
inline constexpr int kVersion = 1;
inline constexpr const char* kMarker = "scene=";
// Longer links are cut or refused by common chat tools.
inline constexpr std::size_t kMaxLinkLength = 2000;

// The page's address with the scene in its fragment; nullopt with *error set (one
// line) when the link would be longer than kMaxLinkLength.
std::optional<std::string> Make(std::string_view sceneText, std::string_view pageAddress, std::string* error);

// True when the address carries a scene at all (its fragment starts "scene="):
// an address without one is no damaged link, only a page opened plainly.
bool Carries(std::string_view address);

// The scene file's text a link carries, at most maxBytes long; nullopt with
// *error set (one line) when it is damaged. A whole address or its fragment alone.
std::optional<std::string> Read(std::string_view address, std::size_t maxBytes, std::string* error);

}  // namespace scene_link
