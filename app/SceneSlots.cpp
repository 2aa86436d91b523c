/*
 * Keeps numbered scene texts in files, or in a map when there is no folder or writes are held in
 * memory, and holds one scene handed in from outside until it is taken. Reads and existence checks
 * ask the map before the disk, so a text in the map hides that slot's file. KeepIn therefore
 * belongs before the first Write: a text already in the map would go on hiding what is saved
 * later.
 */
#include "app/SceneSlots.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/SceneLink.h"
#include "kit/Kit.h"

namespace fs = std::filesystem;

namespace {
int failWritesWith = 0;

// write may take only part of the text, so each pass goes on from done: if 4 of 10 bytes are
// taken, the next call offers 6 from offset 4. On failure errno is left for the caller to report.
bool WriteAll(int fd, const std::string& text) {
    if (failWritesWith) {
        errno = failWritesWith;
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

bool ValidSlot(int slot) { return slot >= 1 && slot <= SceneSlots::kCount; }
}  // namespace

void SceneSlots::FailWritesWith(int error) { failWritesWith = error; }

void SceneSlots::KeepIn(fs::path saveFolder) { folder = std::move(saveFolder); }

fs::path SceneSlots::PathOf(int slot) const {
    if (folder.empty()) return {};
    return folder / "scenes" / ("scene-" + std::to_string(slot) + ".scene.json");
}

namespace {
// Where a slot was kept before scene files had an ending of their own.
fs::path OlderPathOf(const fs::path& path) {
    std::string name = path.filename().string();
    // Cuts the 11 characters of the ending, so "scene-2.scene.json" becomes "scene-2.json"; the
    // subtraction relies on a name built by PathOf.
    name.replace(name.size() - std::string(".scene.json").size(), std::string::npos, ".json");
    return path.parent_path() / name;
}
}  // namespace

void SceneSlots::OfferLink(std::string_view address, std::string from) {
    std::string error;
    auto text = scene_link::Read(address, kMaxSceneFileBytes, &error);
    // A damaged link still becomes an offer, with empty text and the reason; it replaces an offer
    // not yet taken.
    offered = Offered{text.value_or(""), std::move(from), text ? "" : error};
}

void SceneSlots::Share(const std::string& link) {
    lastShared = link;
    if (!writesInMemory) ShareLink(link.c_str());
}

bool SceneSlots::Write(int slot, const std::string& text, std::string* error) {
    if (!ValidSlot(slot)) {
        *error = "there is no slot " + std::to_string(slot);
        return false;
    }
    if (writesInMemory || folder.empty()) {
        memory[slot] = text;
        return true;
    }
    const fs::path path = PathOf(slot);
    std::error_code made;
    // The result is not looked at because the open below fails, and reports why, when the folder
    // is not there.
    fs::create_directories(path.parent_path(), made);
    const int dir = open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        *error = "cannot save in " + path.parent_path().string() + ": " + std::strerror(errno);
        return false;
    }
    // One temporary name per process: two copies of the game never write into one.
    const std::string name = path.filename().string();
    const std::string temporary = name + ".tmp-" + std::to_string(getpid());
    const int fd = openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The bytes are flushed before the rename, so the slot's name never refers to a text still on
    // its way to disk.
    bool done = fd >= 0 && WriteAll(fd, text) && fsync(fd) == 0;
    // Saved at once, since close and unlinkat may overwrite errno.
    int why = errno;
    if (fd >= 0 && close(fd) != 0 && done) {
        done = false;
        why = errno;
    }
    if (done && renameat(dir, temporary.c_str(), dir, name.c_str()) != 0) {
        done = false;
        why = errno;
    }
    if (!done) {
        unlinkat(dir, temporary.c_str(), 0);
        close(dir);
        *error = "cannot save " + path.string() + ": " + std::strerror(why) + "; the slot keeps what it had";
        return false;
    }
    fsync(dir);  // the rename reaches the disk with the folder
    close(dir);
    SyncSaveFolder();
    return true;
}

std::optional<std::string> SceneSlots::Read(int slot, std::size_t maxBytes, std::string* error) const {
    error->clear();
    if (!ValidSlot(slot)) return std::nullopt;
    if (const auto kept = memory.find(slot); kept != memory.end()) return kept->second;
    if (folder.empty()) return std::nullopt;
    std::error_code missing;
    const fs::path path = PathOf(slot);
    // A failed existence check counts as absent and falls back to the older name.
    std::ifstream in(fs::exists(path, missing) ? path : OlderPathOf(path), std::ios::binary);
    if (!in) {
        if (errno != ENOENT) *error = std::string("cannot open it: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::string text(maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        *error = "could not be read";
        return std::nullopt;
    }
    // A file shorter than the buffer ends the read early, and gcount gives its real length: with
    // maxBytes 10, a 7-byte file yields 7 bytes and a 25-byte one 11.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

bool SceneSlots::Has(int slot) const {
    if (memory.count(slot)) return true;
    std::error_code error;
    return !folder.empty() && (fs::exists(PathOf(slot), error) || fs::exists(OlderPathOf(PathOf(slot)), error));
}
