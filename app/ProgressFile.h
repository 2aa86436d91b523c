#pragma once
// The file the player's settings and progress live in, progress.txt in one folder.
//
// It is replaced whole or not at all: a new record goes to a temporary file in the
// same folder, which is flushed to the disk and renamed over the old one, and then
// the folder itself is flushed. A crash or a power cut leaves the old file or the
// new one, never a mix. Before each write the file on the disk is read again and
// its clears and best scores are taken in, under a lock on the folder, so that two
// copies of the game playing at once never take away each other's records.
//
// Whatever goes wrong (no such folder, a read-only one, a full disk, a damaged
// file, a file of a newer version) is said once on stderr, and the game plays on
// with what it has. A damaged file is kept aside as progress.txt.bad; a file of a
// newer version is left alone and nothing is written over it.
#include <filesystem>
#include <set>
#include <string>

#include "app/Progress.h"

// The environment variable that names another folder for the file (tests set it).
constexpr const char* kSaveFolderVariable = "PHYSICS_GAME_COLLECTION_SAVE_DIR";
// The folder the file lives in: the variable's folder when it is set, else the
// platform's folder for the game's own files (kit/Kit.h SaveFolder). Empty when
// there is none.
std::filesystem::path ProgressFolder();

class ProgressFile {
public:
    explicit ProgressFile(std::filesystem::path folder);

    static constexpr const char* kFileName = "progress.txt";
    std::filesystem::path Path() const { return folder / kFileName; }

    // What the file holds; a fresh record when there is none or it cannot be read.
    PlayerProgress Load();
    // Writes `progress` with the better records the file holds now taken in;
    // false when nothing was written.
    bool Save(const PlayerProgress& progress);
    // Writes `progress` as it is, records that were lost included (forgetting).
    bool Replace(const PlayerProgress& progress);
    // The record the last Save wrote, others' records included.
    const PlayerProgress& Written() const { return written; }

    // Test seam: every later write fails with `error` once this many bytes of the
    // new file are written (a disk that fills up halfway); a negative count ends it.
    static void FailWritesAfter(long bytes, int error);

private:
    enum class Outcome { Written, Failed, Refused };
    Outcome Write(const PlayerProgress& progress, bool merge);
    // What the file holds now, for a merge: false if it must not be written over.
    bool ReadForMerge(PlayerProgress* onDisk, bool* exists);
    // Moves a damaged file aside as .bad; says so once.
    void KeepAside(const std::string& why);
    // Says `message` on stderr, once for each kind of trouble.
    void Report(const std::string& kind, const std::string& message);

    std::filesystem::path folder;
    PlayerProgress written;
    bool newerOnDisk = false;  // written by a newer version: never written over
    std::set<std::string> reported;
};
