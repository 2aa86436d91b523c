#pragma once
// The game's texts in the player's language. Every text the game draws is written
// in Japanese in the code and passes through Tr where it is drawn; another
// language is one file, language/<code>.po beside picture/ and sound/, that gives
// each Japanese text its translation (app/PoFile.h). A text a file leaves out is
// drawn in Japanese. docs/languages.md tells a translator how to add a language.
//
// Tr("...") translates a text at once; a text kept in a table is marked
// TrLater("...") there and translated with Tr(row.text) where it is drawn, so that
// a switch of language shows at once. The build checks that every marked text has
// a translation in every file and that no file holds one the code no longer uses.
#include <string>
#include <vector>

// The text in the language in use: the translation when there is one, else the
// text itself. The result lives as long as the program. A format stays a format
// with the same conversions (the reader refuses any other).
const char* Tr(const char* japanese) __attribute__((format_arg(1)));
// Marks a text in a table for translation where it is drawn.
constexpr const char* TrLater(const char* japanese) { return japanese; }

// The language the game is written in, which needs no file.
inline constexpr const char* kOwnLanguage = "ja";

// The language in use ("ja" until another is chosen).
const std::string& CurrentLanguage();
// Makes `code` the language in use; false (and nothing changes) when it is not
// one of AvailableLanguages.
bool UseLanguage(const std::string& code);
// "ja", then every language whose file in the language folder could be read,
// sorted by code. A file that cannot be read is said once on stderr and left out.
const std::vector<std::string>& AvailableLanguages();
// The language's name in its own tongue ("日本語", "English"); its code when its
// file names none.
std::string LanguageName(const std::string& code);
// The one after the one in use in AvailableLanguages, round to the first.
std::string NextLanguage();
// The first of the system's preferred languages ("en_US", "ja", "fr-CA", ...) that
// the game has, by its main part. A system that prefers only languages the game
// lacks gets English, which more of its players read than Japanese; one that
// names none ("C", nothing) gets Japanese.
std::string PickLanguage(const std::vector<std::string>& preferred);

// Test seam: reads the language files from this folder from now on, forgetting
// those read before, and goes back to Japanese ("language" unless set).
void SetLanguageFolder(const std::string& folder);
