// Writes every picture and sound the game loads into the folder given as argument.
//   make_assets OUTPUT_DIR                        all pictures and sounds, and the desktop icon
//   make_assets OUTPUT_DIR --contact-sheet FILE   also a PNG of all pictures, for looking at
//   make_assets OUTPUT_DIR --web-sounds           only the sounds, as the browser build ships them
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tools/assets/ContactSheet.h"
#include "tools/assets/Icon.h"
#include "tools/assets/Pictures.h"
#include "tools/assets/Sounds.h"
#include "tools/assets/Words.h"

namespace {

int WriteAllSounds(const std::string& outputDir) {
    int failures = 0;
    for (const SoundSpec& spec : SoundTable()) {
        if (!WriteSound(outputDir, spec)) {
            std::fprintf(stderr, "make_assets: could not write %s\n", spec.path);
            ++failures;
        }
    }
    return failures;
}

int WriteAllWebSounds(const std::string& outputDir) {
    int failures = 0;
    for (const SoundSpec& spec : SoundTable()) {
        if (!WriteWebSound(outputDir, spec)) {
            std::fprintf(stderr, "make_assets: could not write %s\n", spec.path);
            ++failures;
        }
    }
    return failures;
}

// Every picture in Japanese, then those with words once more in each language
// file's words, into picture/<code>/ (a language's file that cannot be read is a
// failure: its pictures would silently be Japanese).
int WriteAllPictures(const std::string& outputDir) {
    int failures = 0;
    std::vector<const PictureSpec*> worded;
    for (const PictureSpec& spec : PictureTable()) {
        if (!WritePicture(outputDir, spec)) {
            std::fprintf(stderr, "make_assets: could not write %s\n", spec.path);
            ++failures;
        }
        if (TakeSaidAnyWords()) worded.push_back(&spec);
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ASSET_LANGUAGE_FOLDER, error)) {
        if (entry.path().extension() != ".po") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        PoTable language;
        std::string why;
        if (!ParsePo(text, &language, &why)) {
            std::fprintf(stderr, "make_assets: %s: %s\n", entry.path().c_str(), why.c_str());
            ++failures;
            continue;
        }
        const std::string code = entry.path().stem().string();
        // Copies a retranslation no longer needs must not stay behind.
        std::filesystem::remove_all(std::filesystem::path(outputDir) / "picture" / code, error);
        for (const PictureSpec* spec : worded) {
            // A piece whose words lie elsewhere (a button's upper half), or whose
            // words the language leaves in Japanese, needs no copy: the game falls
            // back to the original, and the browser downloads one picture less.
            PaintWordsIn(nullptr);
            const RgbaImage japanese = RenderPicture(*spec);
            PaintWordsIn(&language);
            if (RenderPicture(*spec).rgba == japanese.rgba) continue;
            const std::string path = spec->path;
            const std::string translated = "picture/" + code + path.substr(path.find('/'));
            if (!WritePicture(outputDir, *spec, translated.c_str())) {
                std::fprintf(stderr, "make_assets: could not write %s\n", translated.c_str());
                ++failures;
            }
        }
        PaintWordsIn(nullptr);
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[2], "--web-sounds") == 0) return WriteAllWebSounds(argv[1]) == 0 ? 0 : 1;
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--contact-sheet") == 0)) {
        std::fprintf(stderr, "usage: make_assets OUTPUT_DIR [--contact-sheet FILE.png | --web-sounds]\n");
        return 2;
    }
    const std::string outputDir = argv[1];
    // Sounds (mostly MP3 encoding) and pictures share nothing: do them side by side.
    int soundFailures = 0;
    std::thread sounds([&] { soundFailures = WriteAllSounds(outputDir); });
    int failures = WriteAllPictures(outputDir);
    sounds.join();
    failures += soundFailures;
    if (!WriteIcons(outputDir)) {
        std::fprintf(stderr, "make_assets: could not write the icons\n");
        ++failures;
    }
    if (argc == 4 && !WriteContactSheet(argv[3])) {
        std::fprintf(stderr, "make_assets: could not write %s\n", argv[3]);
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
