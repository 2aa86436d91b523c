#include "tools/assets/Words.h"

#include "tools/assets/Canvas.h"

namespace {
const PoTable* painting = nullptr;
bool said = false;
}  // namespace

const char* Say(const char* japanese) {
    said = true;
    if (!painting) return japanese;
    const auto found = painting->texts.find(japanese);
    return found == painting->texts.end() ? japanese : found->second.c_str();
}

void PaintWordsIn(const PoTable* language) {
    painting = language;
    // The Japanese face's Latin letters all take one width; its proportional sister
    // reads better in the words of other languages.
    SetFontFamily(language ? "IPAPGothic" : "IPAGothic");
}

bool TakeSaidAnyWords() {
    const bool any = said;
    said = false;
    return any;
}
