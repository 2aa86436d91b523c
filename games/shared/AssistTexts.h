#pragma once
#include "app/Texts.h"
// The texts of the assist (the game's speed) and of the levels' hints, together,
// so that they move into the game's text table as one.

// The level-select's line for the speed key, with the speed in percent.
inline constexpr const char* kSpeedHelpFormat = TrLater("スペースキー:はやさ %d％");
// Beside a level's mark: it was cleared (or scored) with the game slowed down.
inline constexpr const char* kAssistSign = TrLater("＊");
// Under the speed line, once a sign is on the screen: what the sign means.
inline constexpr const char* kAssistLegend = TrLater("＊:ゆっくりでクリア");

// A level's plan in one line, shown under its help lines after a few failed tries
// in one visit. Keyed by the level's name in the progress file (app/Progress.h);
// a level with no row shows no hint.
struct LevelHint {
    const char* level;
    const char* text;
};
inline constexpr LevelHint kLevelHints[] = {
    {"demolition-3", TrLater("ヒント:板のすぐ上をこえるように、山なりに投げてみよう")},
    {"demolition-4", TrLater("ヒント:レンガのすこし上をねらってみよう")},
    {"rolling-1", TrLater("ヒント:助走をつけ、ぶつかってからも連打しよう")},
    {"rolling-2", TrLater("ヒント:灰色の玉を壁まで押し、とびこえて押しもどそう")},
    {"rolling-3", TrLater("ヒント:あいてが真ん中ではねかえったしゅんかんに↑")},
    {"rolling-versus", TrLater("ヒント:バンパーの前でまち、来たあいてに正面からぶつかろう")},
    {"weightlessness-2", TrLater("ヒント:右の壁ぞいに上へ、天井ぞいに左上のすき間へ")},
    {"weightlessness-3", TrLater("ヒント:まず右下のすみへ。棒が通りすぎたらすき間をぬけよう")},
    {"weightlessness-4", TrLater("ヒント:右から上へまわり、太陽の上を左へぬけよう")},
};
