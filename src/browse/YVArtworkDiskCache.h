#pragma once

#include <cstddef>
#include <cstdint>
#include <atomic>
#include <optional>
#include <string>

#include "browse/YVArtworkStack.h"

namespace yarvo {

// The artwork files under the caches folder: "artcache" holds server
// artwork by artwork id, "netcache" outside images by URL. A file holds
// the reply's bytes as they came, at <folder>/<h[0..1]>/<h>.art with h the
// lower-case hex SHA-1 of the key, so no outside text ever names a path.
//
// Each folder has a size bound: when a write takes it over, the oldest
// files go until it holds 90% of the bound. Clearing moves a folder aside
// under a unique name at once and deletes it on a short-lived thread; what
// an interrupted deletion left behind is swept at the next start.
//
// Reads, writes and the size accounting run on the artwork thread; clearing
// runs on the main thread and only tells the accounting to start afresh.
class YVArtworkDiskCache final {
 public:
  static constexpr uint64_t kServerArtworkBound = 512ull * 1024 * 1024;
  static constexpr uint64_t kOutsideImageBound = 128ull * 1024 * 1024;

  // The folders below root (the application's caches folder).
  explicit YVArtworkDiskCache(std::string root);

  std::string serverArtworkFolder() const;  // <root>/artcache
  std::string outsideImageFolder() const;   // <root>/netcache
  // The job's file: by its artwork id in artcache, else by its album id
  // (the URL) in netcache; none without either.
  std::optional<std::string> pathFor(const YVArtworkStack& job) const;

  // The file's bytes; none when it is missing, unreadable or larger than
  // maxBytes (such a file is not read at all).
  std::optional<std::string> read(const std::string& path, size_t maxBytes) const;
  // Writes the bytes atomically, making the subfolder; answers false, and
  // logs "Documents directory not found!" when the folder cannot be made.
  bool write(const std::string& path, const std::string& bytes);
  // Deletes a file (one that no longer decodes).
  void remove(const std::string& path);

  // Moves artcache aside, and one of the 256 subfolders of netcache chosen
  // at random, and deletes them in the background.
  void clear();
  // Deletes what earlier clearings left behind, in the background.
  void sweepLeftovers();

  // Tests and the benchmark: other bounds.
  void setBounds(uint64_t serverArtwork, uint64_t outsideImages);
  // The bytes a folder is known to hold (after its first write); any
  // thread.
  uint64_t knownBytes(bool serverArtwork) const;

 private:
  struct Folder {
    std::atomic<uint64_t> bound{0};
    std::atomic<uint64_t> bytes{0};
    bool scanned = false;  // bytes holds the folder's size
    uint64_t clearsSeen = 0;
  };
  Folder& folderOf(const std::string& path);
  // The folder's accounting, started afresh after a clearing.
  Folder& accountFor(const std::string& path);
  // Scans the folder; with trim, deletes the oldest files down to 90% of
  // its bound.
  static void rescan(const std::string& folderPath, Folder& folder, bool trim);
  // Moves the path aside inside parent; the new name, or none when there
  // was nothing to move.
  static std::optional<std::string> moveAside(const std::string& path, const std::string& parent);
  static void deleteInBackground(std::string path);

  const std::string m_root;
  std::atomic<uint64_t> m_clears{0};
  Folder m_art;
  Folder m_net;
};

}  // namespace yarvo
