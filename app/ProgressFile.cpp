/*
 * Loads the player's record from the save folder and saves it by writing a temporary file,
 * flushing it and renaming it over the old one, all under a lock on the folder. Save first merges
 * in what is on disk, while Replace writes the given record alone. A damaged file is moved aside
 * and play starts afresh; a newer one sets newerOnDisk, after which Write refuses at once. Trouble
 * is reported on stderr and does not stop the game.
 */
#include "app/ProgressFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/Kit.h"

namespace fs = std::filesystem;

namespace {
// Negative means no limit. Both values are shared by the whole process, so a test that sets them
// has to set them back.
long failWritesAfter = -1;
int failWritesWith = 0;

// Missing and Failed must stay apart: a missing file may be created by a save, while one that
// could not be read must not be overwritten by a merge that never saw it.
enum class FileRead { Read, Missing, Failed };

FileRead ReadWhole(const fs::path& path, std::string* text, int* error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal interrupted the call before any byte came; it is simply tried again.
            if (errno == EINTR) continue;
            *error = errno;
            // The error is stored before this, since close may change errno.
            close(fd);
            return FileRead::Failed;
        }
        text->append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return FileRead::Read;
}

// Writes all of `text`, unless a test has the disk fill up first.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from what was really written.
    while (done < text.size()) {
        std::size_t size = text.size() - done;
        if (failWritesAfter >= 0) {
            // With a limit of 100 and a text of 250 bytes, 100 are written and the next pass fails
            // with the chosen error, leaving a partial file as a full disk would.
            const long room = failWritesAfter - static_cast<long>(done);
            if (room <= 0) {
                errno = failWritesWith;
                return false;
            }
            size = std::min(size, static_cast<std::size_t>(room));
        }
        const ssize_t wrote = write(fd, text.data() + done, size);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Holds the folder open, and locked against other copies of the game, while it lives.
class LockedFolder {
public:
    explicit LockedFolder(const fs::path& folder) : fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // Waits until any other copy that holds the lock lets it go.
        if (fd >= 0) flock(fd, LOCK_EX);  // where locks are not kept, a lone copy still writes safely
    }
    ~LockedFolder() {
        if (fd >= 0) close(fd);  // closing lets the lock go
    }
    // A copy would close the same descriptor twice and drop the lock early.
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;
    const int fd;
};
}  // namespace

fs::path ProgressFolder() {
    const char* named = std::getenv(kSaveFolderVariable);
    // A variable that is set but empty counts as not set.
    if (named && *named) return fs::path(named);
    return fs::path(SaveFolder());
}

ProgressFile::ProgressFile(fs::path saveFolder) : folder(std::move(saveFolder)) {}

void ProgressFile::FailWritesAfter(long bytes, int error) {
    failWritesAfter = bytes;
    failWritesWith = error;
}

void ProgressFile::Report(const std::string& kind, const std::string& message) {
    // One message for each kind, so a save that keeps failing does not repeat itself.
    if (!reported.insert(kind).second) return;
    std::fprintf(stderr, "progress: %s\n", message.c_str());
}

void ProgressFile::KeepAside(const std::string& why) {
    const fs::path bad = Path().string() + ".bad";
    std::error_code error;
    // An older ".bad" file is replaced. Once moved, the path is free and the next save finds no
    // file there.
    fs::rename(Path(), bad, error);
    Report("damaged", Path().string() + " cannot be read: " + why + "; it is kept as " + bad.string() +
                          (error ? " (it could not be moved: " + error.message() + ")" : "") +
                          " and the game starts afresh");
}

// Whenever the record cannot be used, the defaults are returned, because ParseProgress leaves its
// target alone unless it answers Read.
PlayerProgress ProgressFile::Load() {
    std::error_code ignored;
    fs::create_directories(folder, ignored);  // made by the first save if this fails
    std::string text, why;
    int error = 0;
    PlayerProgress progress;
    switch (ReadWhole(Path(), &text, &error)) {
        case FileRead::Missing: break;
        case FileRead::Failed:
            Report("read", "cannot read " + Path().string() + ": " + std::strerror(error) +
                               "; playing on without it, and nothing is saved over it");
            break;
        case FileRead::Read:
            switch (ParseProgress(text, &progress, &why)) {
                case ProgressText::Read: break;
                case ProgressText::Damaged: KeepAside(why); break;
                case ProgressText::Newer:
                    newerOnDisk = true;
                    Report("newer", Path().string() + ": " + why + "; it is left as it is, and nothing is kept " +
                                        "this time");
                    break;
            }
    }
    written = progress;
    return progress;
}

// The result says whether writing may go on, *exists whether *onDisk holds something to merge. A
// missing or damaged file gives true with *exists false; an unreadable or newer one gives false,
// and Write refuses.
bool ProgressFile::ReadForMerge(PlayerProgress* onDisk, bool* exists) {
    std::string text, why;
    int error = 0;
    *exists = false;
    switch (ReadWhole(Path(), &text, &error)) {
        case FileRead::Missing: return true;
        case FileRead::Failed:
            Report("read", "cannot read " + Path().string() + ": " + std::strerror(error) +
                               "; playing on without it, and nothing is saved over it");
            return false;
        case FileRead::Read: break;
    }
    switch (ParseProgress(text, onDisk, &why)) {
        case ProgressText::Read: *exists = true; return true;
        case ProgressText::Damaged: KeepAside(why); return true;
        case ProgressText::Newer:
            // Another copy of the game may have written a newer format since Load, so the flag can
            // be set here too.
            newerOnDisk = true;
            Report("newer", Path().string() + ": " + why + "; it is left as it is, and nothing more is kept");
            return false;
    }
    return false;
}

bool ProgressFile::Save(const PlayerProgress& progress) { return Write(progress, true) == Outcome::Written; }

// Needed after ForgetLevels: Save would merge the old records straight back from the disk.
bool ProgressFile::Replace(const PlayerProgress& progress) { return Write(progress, false) == Outcome::Written; }

ProgressFile::Outcome ProgressFile::Write(const PlayerProgress& progress, bool merge) {
    if (newerOnDisk) return Outcome::Refused;
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // Taken before the file is read and held until the return, so no other copy holding this lock
    // can save between the merge and the rename.
    LockedFolder locked(folder);
    if (locked.fd < 0) {
        Report("write", "cannot save in " + folder.string() + ": " + std::strerror(errno) +
                            "; playing on, and what changes is kept only until the game ends");
        return Outcome::Failed;
    }
    // The merge works on a copy: the caller's record does not change, and the settings written are
    // the caller's.
    PlayerProgress toWrite = progress;
    if (merge) {
        PlayerProgress onDisk;
        bool exists = false;
        if (!ReadForMerge(&onDisk, &exists)) return Outcome::Refused;
        if (exists) toWrite.TakeBestOf(onDisk);
    }

    // One temporary name per process: two copies of the game never write into one.
    const std::string temporary = std::string(kFileName) + ".tmp-" + std::to_string(getpid());
    const std::string text = FormatProgress(toWrite);
    const int fd = openat(locked.fd, temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The data must be on disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    bool done = fd >= 0 && WriteAll(fd, text) && fsync(fd) == 0;
    // Taken at once, before close can change it. It means something only when done is false.
    int error = errno;
    // close can itself report a failed write. Its error counts only if all went well before, so
    // the first cause is the one reported.
    if (fd >= 0 && close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    // The rename swaps the file in one step within the same folder, so a reader finds either the
    // old record or the whole new one.
    if (done && renameat(locked.fd, temporary.c_str(), locked.fd, kFileName) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        // Does no harm when the temporary file was never made.
        unlinkat(locked.fd, temporary.c_str(), 0);
        Report("write", "cannot save " + Path().string() + ": " + std::strerror(error) +
                            "; the old file is kept, and what changed is kept only until the game ends");
        return Outcome::Failed;
    }
    // The rename itself reaches the disk only with the folder.
    fsync(locked.fd);
    // Holds the merged record, which may have more in it than the caller passed.
    written = toWrite;
    SyncSaveFolder();
    return Outcome::Written;
}
