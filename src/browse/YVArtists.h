#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/YVBaseList.h"
#include "browse/YVListClass.h"

namespace yarvo {

// The class side of the artists model: the artists master of the current
// server and its registrations, and the library's digest: the SHA-1 of the
// artist ids of the master's first page, kept across runs under
// "ArtistCacheHash". Main thread only.
class YVArtistsClass final : public YVListClass {
 public:
  YVArtistsClass();

  // The kept digest, read from the app-state store the first time (a value
  // that is not a text counts as none).
  const std::optional<std::string>& digest();
  void setDigest(std::string digest) { m_digest = std::move(digest); }
  // Writes the kept digest under "ArtistCacheHash" (none removes the key).
  void storeDigest();
  // Tests: the next run starts, the digest is read from the store again.
  void forgetDigest();

 private:
  bool m_digestLoaded = false;
  std::optional<std::string> m_digest;
};

// The artists model: the artists of the server (every artist, or those of a
// criterion), and the class-wide artists master of the current server,
// stored between runs under "YVCacheArtists". The master's first page also
// tells whether the library changed: when the digest of its artist ids
// differs from the kept one, every other list cache of the server is
// declared invalid and the master reloads whole. Main thread only.
class YVArtists : public YVBaseList {
 public:
  // The server's cache-invalid word after a library change: every list but
  // the artists (bit 1).
  static constexpr uint32_t kFlushAllButArtists = 0x7FFFFFFE;
  static constexpr uint32_t kArtistsCacheBit = 1;

  // A list with its own query; starts loading at once.
  static std::shared_ptr<YVArtists> initWithCriterion(const Value& criterion, int32_t sort, ListAction action,
                                                      size_t capacity = 0,
                                                      std::optional<std::vector<Value>> list = std::nullopt);
  // With a criterion, a list loaded from the server with it; without, a
  // sorted view of the master that follows it.
  static std::shared_ptr<YVArtists> initWithMaster(YVBaseList& master, const Value& criterion, int32_t sort,
                                                   ListAction action, size_t capacity = 0);

  // --- the class side ---
  static YVArtistsClass& artistsClass();
  // The artists master, made (and started) on first use: sort code 32,
  // capacity 500, the stored list unless the server marks bit 1 invalid.
  static std::shared_ptr<YVArtists> artistsMaster();
  // The artists master, or null.
  static std::shared_ptr<YVArtists> masterList();
  static void releaseMaster();
  // Writes the digest, then the master's file (the application entering
  // the background).
  static bool storeList();
  // Reloads the master in the given refresh mode when there is one (the
  // application waking asks for mode 2: a changed library is noticed from
  // the first page).
  static void refreshMaster(RefreshMode mode);

  // {"cmd": ["artists"], "params": {"tags": "s"}}.
  Value cmdLoadDict() const override;
  std::string loopIdentifier() const override { return "artists_loop"; }
  // 100 first, 500 further.
  void setIncrements() override;
  // 1 for the artists master, 0 for every other artists list.
  uint32_t cacheInfo() const override;
  // The master's first page of a load checks the digest first.
  void popList(const Value& data) override;

  // The digest of a page's artist ids: the SHA-1, in lower-case hex, of
  // their texts one after another without separators.
  static std::string digestOfPage(const Value& data);

 protected:
  explicit YVArtists(YVListClass& listClass = artistsClass(), bool isMaster = false);

 private:
  void checkLibraryDigest(const Value& data);
};

}  // namespace yarvo
