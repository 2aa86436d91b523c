#pragma once
// The sandbox's numbered scene slots: one file each, scenes/scene-N.scene.json in
// the player's save folder (scene-N.json before the file type had its own ending,
// still read where no newer file is), replaced whole or not at all (written to a temporary file,
// flushed, renamed, and the folder flushed), so a failed save keeps the old scene.
//
// Replaying a recording is watching: its saves are kept in memory, where its loads
// find them first, and the player's slots are never written.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Larger files are no scene: readers need read no more than one byte past it.
inline constexpr std::size_t kMaxSceneFileBytes = 1 << 20;

class SceneSlots {
public:
    static constexpr int kCount = 4;  // slots 1 .. kCount

    // Where the slots live; none (the default) keeps them in memory only.
    void KeepIn(std::filesystem::path saveFolder);
    // From now on writes stay in memory, and reads see them before the folder's.
    void KeepWritesInMemory() { writesInMemory = true; }

    std::filesystem::path PathOf(int slot) const;
    // false with *error set (one line) when it could not be written.
    bool Write(int slot, const std::string& text, std::string* error);
    // The slot's text; nullopt with *error empty for an empty slot, or set (one
    // line) when the file is there but cannot be read. At most maxBytes + 1 bytes
    // are read, so a huge file stays huge for the reader to turn down.
    std::optional<std::string> Read(int slot, std::size_t maxBytes, std::string* error) const;
    bool Has(int slot) const;

    // A scene handed in from outside the game (a file named on the command line or
    // dropped on the window), waiting for the sandbox to take it.
    void Offer(std::string text, std::string from) { offered = Offered{std::move(text), std::move(from), {}}; }
    // A scene link opened with the game: its scene, or why it has none (damaged),
    // offered the same way, under `from`.
    void OfferLink(std::string_view address, std::string from);
    struct Offered {
        std::string text;
        std::string from;   // the file's name, for what the player is told
        std::string error;  // set when what was handed in holds no scene (one line)
    };
    std::optional<Offered> TakeOffered() {
        auto taken = std::move(offered);
        offered.reset();
        return taken;
    }

    // Sharing: links are made for the page the game runs in (the browser's
    // address, without its fragment); with none there is nothing to link to.
    void SharedFrom(std::string address) { pageAddress = std::move(address); }
    const std::string& PageAddress() const { return pageAddress; }
    // Hands a link to the player (the page copies and shows it). While a
    // recording is replayed the link is only kept, as a save is.
    void Share(const std::string& link);
    const std::string& LastShared() const { return lastShared; }

    // Test seam: every write fails with `error` (0 ends it).
    static void FailWritesWith(int error);

private:
    std::filesystem::path folder;
    bool writesInMemory = false;
    std::map<int, std::string> memory;
    std::optional<Offered> offered;
    std::string pageAddress;
    std::string lastShared;
};
