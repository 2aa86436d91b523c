// The system's preferred languages, as SDL reads them: the desktop's locale
// settings, or the browser's languages.
#include <SDL.h>

#include <string>

#include "kit/Kit.h"

const char* PreferredLanguages() {
    static std::string list;
    list.clear();
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    for (const SDL_Locale* locale = locales; locale->language; ++locale) {
        if (!list.empty()) list += ',';
        list += locale->language;
        if (locale->country) list += std::string("_") + locale->country;
    }
    SDL_free(locales);
    return list.c_str();
}
