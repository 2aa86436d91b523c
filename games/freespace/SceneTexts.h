#pragma once
// What the sandbox says about scenes: the key help and the lines after saving,
// loading and undoing. A refusal's reason follows its line, as the reader gave it.
#include "app/Texts.h"

namespace scene_texts {
inline constexpr const char* kPanelHelp = TrLater("Sキーで保存、Lキーで読込、Zキーでひとつ戻せます。");
inline constexpr const char* kKeyHelp = TrLater("S:保存　L:読込　Z:戻す　Tab:スロット%d");
inline constexpr const char* kSaved = TrLater("スロット%dに保存しました");
inline constexpr const char* kSaveFailed = TrLater("スロット%dに保存できません: %s");
inline constexpr const char* kLoaded = TrLater("スロット%dを読み込みました");
inline constexpr const char* kSlotEmpty = TrLater("スロット%dは空です");
inline constexpr const char* kLoadRefused = TrLater("スロット%dは読み込めません: %s");
inline constexpr const char* kOfferedLoaded = TrLater("%sを読み込みました");
inline constexpr const char* kOfferedRefused = TrLater("%sは読み込めません: %s");
inline constexpr const char* kUndone = TrLater("ひとつ戻しました");
inline constexpr const char* kNothingToUndo = TrLater("これ以上戻せません");
// Sharing by link (where the game has a page to link to: in the browser).
inline constexpr const char* kShareHelp = TrLater("C:リンクで共有");
inline constexpr const char* kShared = TrLater("共有リンクを作りました(%d文字)");
inline constexpr const char* kShareRefused = TrLater("共有できません: %s");
inline constexpr const char* kShareNowhere = TrLater("リンクで共有できるのはブラウザ版です");
// A slot that keeps no scene, in the strip of slots.
inline constexpr const char* kSlotFree = TrLater("空き");
// What a scene opened from a link is called in the lines above.
inline constexpr const char* kLinkName = TrLater("リンクのシーン");
}  // namespace scene_texts
