/*
 * Keeps artwork files in two bounded folders and tracks how many bytes each holds. pathFor turns a
 * job into a path, which the caller then hands to read, write or remove; write and remove find the
 * folder's account again from that path. A folder's size is learned by a full scan at the first
 * write and adjusted by differences after that. clear shares only the m_clears counter with the
 * accounting, and a changed counter makes the next write scan again.
 */
#include "browse/YVArtworkDiskCache.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace fs = std::filesystem;
namespace files = platform::files;
namespace paths = platform::paths;

namespace {

// moveAside writes this prefix and sweepLeftovers looks for it. It cannot be mistaken for a
// subfolder, whose name is two hex digits.
constexpr const char* kLeftoverPrefix = "deleteMe";

uint32_t randomNumber() {
  static std::mutex mutex;
  static std::mt19937 generator{std::random_device{}()};
  // The generator changes its state on each call, so callers on different threads take turns.
  std::lock_guard<std::mutex> lock(mutex);
  return generator();
}

}  // namespace

YVArtworkDiskCache::YVArtworkDiskCache(std::string root) : m_root(std::move(root)) {
  m_art.bound = kServerArtworkBound;
  m_net.bound = kOutsideImageBound;
}

std::string YVArtworkDiskCache::serverArtworkFolder() const { return paths::join(m_root, "artcache"); }

std::string YVArtworkDiskCache::outsideImageFolder() const { return paths::join(m_root, "netcache"); }

std::optional<std::string> YVArtworkDiskCache::pathFor(const YVArtworkStack& job) const {
  const bool art = !job.artId.is_null();
  const std::string key = art ? YVArtworkStack::keyText(job.artId) : job.key();
  // An empty key would give unrelated jobs the same hash and so the same file.
  if (key.empty()) return std::nullopt;
  const std::string h = getSHA1Hash(key);
  // A hash starting "3fa9" is stored in subfolder "3f", with the whole hash kept in the file name.
  return paths::join(paths::join(art ? serverArtworkFolder() : outsideImageFolder(), h.substr(0, 2)), h + ".art");
}

std::optional<std::string> YVArtworkDiskCache::read(const std::string& path, size_t maxBytes) const {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error || size > maxBytes) return std::nullopt;
  return files::read(path);
}

YVArtworkDiskCache::Folder& YVArtworkDiskCache::folderOf(const std::string& path) {
  // A path that is not below artcache is charged to netcache.
  return path.starts_with(serverArtworkFolder()) ? m_art : m_net;
}

YVArtworkDiskCache::Folder& YVArtworkDiskCache::accountFor(const std::string& path) {
  Folder& f = folderOf(path);
  // The counter is read once, so a clearing that lands after this line still differs from
  // clearsSeen at the next call.
  const uint64_t clears = m_clears.load();
  if (f.clearsSeen != clears) {
    f.clearsSeen = clears;
    f.scanned = false;
  }
  return f;
}

bool YVArtworkDiskCache::write(const std::string& path, const std::string& bytes) {
  const std::string folder = fs::path(path).parent_path().string();
  if (!files::ensureDirectory(folder)) {
    platform::logLine("Documents directory not found!");
    return false;
  }
  std::error_code error;
  // Measured before the write, since afterwards the old size is gone. A new file gives an error
  // here and counts as 0.
  const auto before = fs::file_size(path, error);
  const uint64_t replaced = error ? 0 : before;
  if (!files::writeAtomically(path, bytes)) return false;
  Folder& f = accountFor(path);
  const std::string top = &f == &m_art ? serverArtworkFolder() : outsideImageFolder();
  if (!f.scanned) {
    // The scan runs after the file is in place, so it already includes the new bytes and nothing
    // is added on top.
    rescan(top, f, false);
  } else {
    // Replacing 30 bytes by 50 in a folder of 100 gives 120. The min keeps the unsigned total from
    // wrapping when the account is lower than the disk.
    f.bytes = f.bytes - std::min<uint64_t>(replaced, f.bytes) + bytes.size();
  }
  if (f.bytes > f.bound) rescan(top, f, true);
  return true;
}

void YVArtworkDiskCache::remove(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  // The account changes only if the file is gone and its size was known.
  if (!files::remove(path) || error) return;
  Folder& f = accountFor(path);
  // An unscanned folder needs no correction; the scan at its next write will not find the file.
  if (f.scanned) f.bytes = f.bytes - std::min<uint64_t>(f.bytes, size);
}

void YVArtworkDiskCache::rescan(const std::string& folderPath, Folder& folder, bool trim) {
  struct File {
    fs::file_time_type written;
    uint64_t size;
    fs::path path;
  };
  std::vector<File> found;
  uint64_t total = 0;
  std::error_code error;
  // A missing folder sets the error at once, so the loop is skipped and the total is 0. The
  // error_code forms keep iteration from throwing.
  for (auto it = fs::recursive_directory_iterator(folderPath, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    std::error_code e;
    if (!it->is_regular_file(e) || e) continue;
    const uint64_t size = it->file_size(e);
    if (e) continue;
    total += size;
    if (trim) found.push_back({it->last_write_time(e), size, it->path()});
  }
  folder.bytes = total;
  folder.scanned = true;
  if (!trim || total <= folder.bound) return;
  // Age is the time of last writing; reading a file does not make it younger.
  std::sort(found.begin(), found.end(), [](const File& a, const File& b) { return a.written < b.written; });
  // Stopping at 90% leaves room, so that the next write does not trim again at once. A bound of
  // 1000 gives 900, and dividing first avoids overflow.
  const uint64_t target = folder.bound / 10 * 9;
  uint64_t bytes = total;
  for (const File& file : found) {
    if (bytes <= target) break;
    std::error_code e;
    // A file that could not be deleted stays in the count.
    if (fs::remove(file.path, e)) bytes -= std::min(bytes, file.size);
  }
  folder.bytes = bytes;
}

std::optional<std::string> YVArtworkDiskCache::moveAside(const std::string& path, const std::string& parent) {
  static std::atomic<uint32_t> counter{0};
  std::error_code error;
  if (!fs::exists(path, error)) return std::nullopt;
  // A name of its own for every clearing: a deletion still running from an
  // earlier one is never in the way.
  const std::string aside =
      paths::join(parent, platform::formatText("%s-%d-%u-%08x", kLeftoverPrefix, static_cast<int>(getpid()),
                                               counter.fetch_add(1), randomNumber()));
  if (!files::rename(path, aside)) return std::nullopt;
  return aside;
}

void YVArtworkDiskCache::deleteInBackground(std::string path) {
  // The thread owns its copy of the path and uses nothing of the cache object, so it may outlive
  // it.
  std::thread([path = std::move(path)] {
    std::error_code error;
    fs::remove_all(path, error);
  }).detach();
}

void YVArtworkDiskCache::clear() {
  if (auto aside = moveAside(serverArtworkFolder(), m_root)) deleteInBackground(*aside);
  // Two lower-case hex digits, as pathFor names subfolders: 10 gives "0a".
  const std::string sub = platform::formatText("%02x", randomNumber() % 256);
  if (auto aside = moveAside(paths::join(outsideImageFolder(), sub), outsideImageFolder())) {
    deleteInBackground(*aside);
  }
  // Counted after the moves: counted earlier, a write in between could scan the old folder and
  // take that size as current.
  m_clears.fetch_add(1);
}

void YVArtworkDiskCache::sweepLeftovers() {
  for (const std::string& parent : {m_root, outsideImageFolder()}) {
    std::error_code error;
    for (auto it = fs::directory_iterator(parent, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
      if (it->path().filename().string().starts_with(kLeftoverPrefix)) deleteInBackground(it->path().string());
    }
  }
}

void YVArtworkDiskCache::setBounds(uint64_t serverArtwork, uint64_t outsideImages) {
  // Nothing is trimmed here; the new bounds apply from the next write.
  m_art.bound = serverArtwork;
  m_net.bound = outsideImages;
}

uint64_t YVArtworkDiskCache::knownBytes(bool serverArtwork) const {
  // After a clearing this is still the old figure until the next write scans.
  return serverArtwork ? m_art.bytes.load() : m_net.bytes.load();
}

}  // namespace yarvo
