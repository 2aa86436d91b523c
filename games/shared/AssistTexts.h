#pragma once
// The texts of the assist (the game's speed), together, so that they move into
// the game's text table as one.

// The level-select's line for the speed key, with the speed in percent.
inline constexpr const char* kSpeedHelpFormat = "スペースキー:はやさ %d％";
// Beside a level's mark: it was cleared (or scored) with the game slowed down.
inline constexpr const char* kAssistSign = "＊";
// Under the speed line, once a sign is on the screen: what the sign means.
inline constexpr const char* kAssistLegend = "＊:ゆっくりでクリア";

