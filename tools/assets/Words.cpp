#include "tools/assets/Words.h"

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

void PaintWordsIn(const PoTable* language) { painting = language; }

bool TakeSaidAnyWords() {
    const bool any = said;
    said = false;
    return any;
}
