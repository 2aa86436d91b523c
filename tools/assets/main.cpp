// Writes every picture and sound the game loads into the folder given as argument.
//   make_assets OUTPUT_DIR                        all pictures and sounds, and the desktop icon
//   make_assets OUTPUT_DIR --contact-sheet FILE   also a PNG of all pictures, for looking at
//   make_assets OUTPUT_DIR --web-sounds           only the sounds, as the browser build ships them
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "tools/assets/ContactSheet.h"
#include "tools/assets/Icon.h"
#include "tools/assets/Pictures.h"
#include "tools/assets/Sounds.h"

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

int WriteAllPictures(const std::string& outputDir) {
    int failures = 0;
    for (const PictureSpec& spec : PictureTable()) {
        if (!WritePicture(outputDir, spec)) {
            std::fprintf(stderr, "make_assets: could not write %s\n", spec.path);
            ++failures;
        }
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
