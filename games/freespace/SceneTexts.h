#pragma once
// What the sandbox says about scenes: the key help and the lines after saving,
// loading and undoing. A refusal's reason follows its line, as the reader gave it.
namespace scene_texts {
inline constexpr const char* kPanelHelp = "Sキーで保存、Lキーで読込、Zキーでひとつ戻せます。";
inline constexpr const char* kKeyHelp = "S:保存　L:読込　Z:戻す　Tab:スロット%d";
inline constexpr const char* kSaved = "スロット%dに保存しました";
inline constexpr const char* kSaveFailed = "スロット%dに保存できません: %s";
inline constexpr const char* kLoaded = "スロット%dを読み込みました";
inline constexpr const char* kSlotEmpty = "スロット%dは空です";
inline constexpr const char* kLoadRefused = "スロット%dは読み込めません: %s";
inline constexpr const char* kOfferedLoaded = "%sを読み込みました";
inline constexpr const char* kOfferedRefused = "%sは読み込めません: %s";
inline constexpr const char* kUndone = "ひとつ戻しました";
inline constexpr const char* kNothingToUndo = "これ以上戻せません";
}  // namespace scene_texts
