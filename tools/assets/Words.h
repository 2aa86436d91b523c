#pragma once
// The words drawn into pictures (titles, button labels), in the language being
// painted. A picture is painted once in Japanese, its own language, and once more
// in each language file's words when it says any: those copies go into
// picture/<code>/, which the game shows in that language (kit/Kit.h).
#include "app/PoFile.h"

// The words in the language being painted; the Japanese itself where the language
// has none. Every word of a picture passes through it.
const char* Say(const char* japanese);
// Marks words kept in a table, said with Say(row.words) where they are drawn.
constexpr const char* SayLater(const char* japanese) { return japanese; }
// Paints in this language's words from now on (nullptr: Japanese).
void PaintWordsIn(const PoTable* language);
// Whether Say was asked for anything since the last call, which forgets it.
bool TakeSaidAnyWords();
