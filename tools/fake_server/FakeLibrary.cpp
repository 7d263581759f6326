/*
 * Builds a small music catalogue from word tables by plain arithmetic and answers query commands
 * on it from memory. The constructor fills artists, albums, tracks, genres and years, which
 * nothing here changes later, so they are read without a lock. Playlists and their saved tracks
 * can change through savePlaylist, so once constructed they are touched only under
 * m_playlistsMutex. A command passes through queryOf for its numbers and filters, then a scan that
 * collects the hits, then page, which cuts out the part asked for; search alone builds its own
 * reply.
 */
#include "FakeLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>

#include "platform/foundation/ValueAccess.h"

namespace yarvo::tools {

namespace {

// The table lengths set the size of the catalogue: 12 artists with 3 albums of 9 tracks give 36
// albums and 324 tracks. A name added at the end keeps the existing ids; one put in earlier shifts
// them.
const char* const kArtistNames[] = {"Amber Coast", "Brass Lanterns", "Cedar & Flint", "Delta Moths",
                                    "Echo Orchard", "Foxglove Radio", "Granite Choir", "Harbour Lights",
                                    "Iris Vale", "Juniper Static", "Kestrel Twins", "Lumen Drift"};
const char* const kAlbumWords[] = {"Northern", "Paper",  "Silver", "Quiet", "Electric", "Hollow",
                                   "Golden",   "Winter", "Neon",   "Slow",  "Wild",     "Glass"};
const char* const kAlbumNouns[] = {"Rivers", "Engines", "Gardens", "Signals", "Harbours", "Mornings"};
const char* const kTrackWords[] = {"Open", "Late", "Blue", "Falling", "Bright", "Lost", "Distant", "Small"};
const char* const kTrackNouns[] = {"Roads", "Hours", "Water", "Lights", "Letters", "Stations", "Birds", "Fires"};
const char* const kGenres[] = {"Rock", "Jazz", "Folk", "Electronic", "Classical", "Soul"};
constexpr int kAlbumsPerArtist = 3;
constexpr int kTracksPerAlbum = 9;

// "start count" of the command, and its "key:value" words.
struct Query {
  int start = 0;
  int count = 0;
  std::vector<std::pair<std::string, std::string>> filters;
};

// firstNumber is the index of the start word: 1 for "albums 0 50", 2 for "playlists tracks 0 50".
// Numbers left out stay 0, and a count of 0 makes page send no entries.
Query queryOf(const Value& words, size_t firstNumber) {
  Query q;
  if (words.size() > firstNumber) q.start = int32Of(words[firstNumber]);
  if (words.size() > firstNumber + 1) q.count = int32Of(words[firstNumber + 1]);
  for (size_t i = firstNumber + 2; i < words.size(); ++i) {
    if (!words[i].is_string()) continue;
    const std::string& w = words[i].get_ref<const std::string&>();
    const size_t colon = w.find(':');
    // Splits at the first colon only, so "search:a:b" has the key "search" and the value "a:b".
    if (colon != std::string::npos) q.filters.emplace_back(w.substr(0, colon), w.substr(colon + 1));
  }
  return q;
}

// The first filter of a name wins. A filter with nothing after its colon gives an empty string,
// which is not the same as no filter.
std::optional<std::string> filter(const Query& q, const std::string& key) {
  for (const auto& [k, v] : q.filters) {
    if (k == key) return v;
  }
  return std::nullopt;
}

bool matches(const Value& entry, const Query& q, const char* filterKey, const char* entryKey) {
  const auto wanted = filter(q, filterKey);
  // Ids and years are numbers in the entry but text in the command, so both are compared as text.
  // Without the filter every entry passes.
  return !wanted || descriptionOf(entry.value(entryKey, Value())) == *wanted;
}

Value page(const std::vector<Value>& all, const Query& q, const char* loop) {
  // The count is that of all hits, not of this page, so a client can tell how many more to ask
  // for. With 36 hits, start 30 and count 10, the reply holds entries 30 to 35 and the count 36.
  Value reply{{"count", all.size()}};
  Value items = Value::array();
  const int end = std::min<int>(static_cast<int>(all.size()), q.start + std::max(q.count, 0));
  for (int i = std::max(q.start, 0); i < end; ++i) items.push_back(all[static_cast<size_t>(i)]);
  // An empty page has no loop key at all, rather than an empty array.
  if (!items.empty()) reply[loop] = items;
  return reply;
}

// Whether the text holds the term, ignoring the case of ASCII letters.
bool holds(const std::string& text, const std::string& term) {
  // find would report an empty term at position 0 of any text; this makes an empty search match
  // nothing instead.
  if (term.empty()) return false;
  auto lower = [](std::string t) {
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t;
  };
  return lower(text).find(lower(term)) != std::string::npos;
}

// Folder ids carry their level in their range: artist 3 is folder 10003 and album 7 is folder
// 20007. folder() subtracts the base again, so artist ids must stay below 10000 for the ranges not
// to meet.
constexpr int kArtistFolders = 10000;
constexpr int kAlbumFolders = 20000;

}  // namespace

FakeLibrary::FakeLibrary() {
  int trackId = 1;
  int albumId = 1;
  for (int a = 0; a < static_cast<int>(std::size(kArtistNames)); ++a) {
    m_artists.push_back(Value{{"id", a + 1}, {"artist", kArtistNames[a]}});
    for (int n = 0; n < kAlbumsPerArtist; ++n, ++albumId) {
      // The word repeats every four artists while the noun moves on, which keeps the 36 titles
      // distinct: "Northern" goes with Rivers, Harbours and Gardens.
      const std::string title = std::string(kAlbumWords[(a * kAlbumsPerArtist + n) % std::size(kAlbumWords)]) + " " +
                                kAlbumNouns[(a + n) % std::size(kAlbumNouns)];
      // The remainder keeps the year within 1994 to 2023, the span m_years lists below. Artist
      // index 5 and album index 1 give 1994 + 38 % 30 = 2002.
      const int year = 1994 + (a * 7 + n * 3) % 30;
      const int genre = (a + n) % static_cast<int>(std::size(kGenres)) + 1;
      // albumIndexOfCover reads this id back and counts on albums being stored in id order from 1.
      const std::string cover = "c" + std::to_string(albumId);
      m_albums.push_back(Value{{"id", albumId},
                               {"album", title},
                               {"artist", kArtistNames[a]},
                               {"artist_id", a + 1},
                               {"year", year},
                               {"genre_id", genre},
                               {"artwork_track_id", cover},
                               {"textkey", title.substr(0, 1)}});
      for (int t = 0; t < kTracksPerAlbum; ++t, ++trackId) {
        // Titles repeat after eight tracks of an artist: tracks 1 and 9 are both "Falling
        // Stations". Tell tracks apart by id, not by title.
        const std::string name = std::string(kTrackWords[(trackId * 3) % std::size(kTrackWords)]) + " " +
                                 kTrackNouns[(trackId * 5 + a) % std::size(kTrackNouns)];
        m_tracks.push_back(Value{{"id", trackId},
                                 {"title", name},
                                 {"artist", kArtistNames[a]},
                                 {"artist_id", a + 1},
                                 {"album", title},
                                 {"album_id", albumId},
                                 {"genre_id", genre},
                                 {"year", year},
                                 {"tracknum", t + 1},
                                 {"duration", 150 + (trackId * 37) % 200},
                                 {"coverid", cover},
                                 {"artwork_track_id", cover}});
      }
    }
  }
  for (int g = 0; g < static_cast<int>(std::size(kGenres)); ++g) m_genres.push_back(Value{{"id", g + 1}, {"genre", kGenres[g]}});
  for (const char* name : {"Sunday Morning", "Road Trip", "Late Night", "Dinner Party"}) {
    m_playlists.push_back(Value{{"id", 1000 + m_playlists.size()}, {"playlist", name}});
  }
  for (int y = 1994; y < 2024; ++y) m_years.push_back(Value{{"year", y}});
}

std::optional<Value> FakeLibrary::answer(const Value& words) const {
  if (!words.is_array() || words.empty() || !words[0].is_string()) return std::nullopt;
  const std::string command = words[0].get<std::string>();
  if (command == "artists") {
    const Query q = queryOf(words, 1);
    std::vector<Value> hits;
    for (const Value& artist : m_artists) {
      bool ok = true;
      // Artists hold no genre, so one passes if at least one of their albums has it. "genre_id:1"
      // finds the artists 1, 5, 6, 7, 11 and 12.
      if (const auto genre = filter(q, "genre_id")) {
        ok = std::any_of(m_albums.begin(), m_albums.end(), [&](const Value& album) {
          return album["artist_id"] == artist["id"] && descriptionOf(album["genre_id"]) == *genre;
        });
      }
      if (ok) hits.push_back(artist);
    }
    return page(hits, q, "artists_loop");
  }
  if (command == "albums") {
    const Query q = queryOf(words, 1);
    std::vector<Value> hits;
    for (const Value& album : m_albums) {
      if (matches(album, q, "artist_id", "artist_id") && matches(album, q, "genre_id", "genre_id") &&
          matches(album, q, "year", "year")) {
        hits.push_back(album);
      }
    }
    return page(hits, q, "albums_loop");
  }
  if (command == "genres") return page(m_genres, queryOf(words, 1), "genres_loop");
  if (command == "years") return page(m_years, queryOf(words, 1), "years_loop");
  // Has to come before the plain "playlists" branch, which would otherwise take this command too.
  if (command == "playlists" && words.size() > 1 && words[1] == "tracks") {
    const Query q = queryOf(words, 2);
    const auto id = filter(q, "playlist_id");
    std::vector<Value> hits;
    if (id) {
      std::lock_guard lock(m_playlistsMutex);
      const auto saved = m_savedTracks.find(leadingInt32(*id));
      // A playlist that was never saved gets twelve sample tracks fixed by its id: 1002 starts at
      // index 22. Ids below 1000 are held at 0, so the cast can't wrap round to a huge index.
      const size_t seed = static_cast<size_t>(std::max(0, leadingInt32(*id) - 1000));
      hits = saved != m_savedTracks.end() ? saved->second : sampleTracks(seed * 11, 12);
    }
    return page(hits, q, "playlisttracks_loop");
  }
  if (command == "playlists") {
    // "search:" finds the names that hold the text, in any case.
    const Query q = queryOf(words, 1);
    const auto search = filter(q, "search");
    // Held during the whole scan, because savePlaylist may add to the vector from another thread
    // and move its elements.
    std::lock_guard lock(m_playlistsMutex);
    std::vector<Value> hits;
    for (const Value& playlist : m_playlists) {
      if (!search || holds(playlist["playlist"].get<std::string>(), *search)) {
        hits.push_back(playlist);
      }
    }
    return page(hits, q, "playlists_loop");
  }
  if (command == "search") {
    const Query q = queryOf(words, 1);
    // The start number is not used here, and the count limits each category on its own.
    return search(filter(q, "term").value_or(""), q.count);
  }
  if (command == "musicfolder") {
    const Query q = queryOf(words, 1);
    return page(folder(filter(q, "folder_id")), q, "folder_loop");
  }
  if (command == "titles" || command == "tracks" || command == "songs") {
    const Query q = queryOf(words, 1);
    const auto term = filter(q, "search");
    std::vector<Value> hits;
    for (const Value& track : m_tracks) {
      if (term && !holds(track["title"], *term)) continue;
      if (matches(track, q, "album_id", "album_id") && matches(track, q, "artist_id", "artist_id") &&
          matches(track, q, "genre_id", "genre_id")) {
        hits.push_back(track);
      }
    }
    return page(hits, q, "titles_loop");
  }
  return std::nullopt;
}

void FakeLibrary::savePlaylist(const std::string& name, std::vector<Value> tracks) {
  std::lock_guard lock(m_playlistsMutex);
  // The comparison is exact, case included. A playlist found keeps its id and its place; only its
  // tracks are replaced.
  auto same = std::find_if(m_playlists.begin(), m_playlists.end(),
                           [&](const Value& playlist) { return playlist["playlist"] == name; });
  if (same == m_playlists.end()) {
    // Playlists are never removed, so the size gives an unused id: the first new one after the
    // four built in is 1004.
    m_playlists.push_back(Value{{"id", 1000 + static_cast<int>(m_playlists.size())}, {"playlist", name}});
    // push_back may have moved the elements, so the iterator has to be taken anew.
    same = m_playlists.end() - 1;
  }
  m_savedTracks[int32Of((*same)["id"])] = std::move(tracks);
}

Value FakeLibrary::search(const std::string& term, int count) const {
  Value reply{{"count", 0}};
  int total = 0;
  auto add = [&](const char* loop, const std::vector<Value>& from, const char* key,
                 const std::function<Value(const Value&)>& make) {
    Value items = Value::array();
    for (const Value& e : from) {
      if (static_cast<int>(items.size()) >= count) break;
      if (holds(e[key], term)) items.push_back(make(e));
    }
    // Adds up the entries sent, not all matches. "harbour" with count 2 gives one artist and two
    // of six albums, so the reply's count is 3.
    total += static_cast<int>(items.size());
    if (!items.empty()) reply[loop] = items;
  };
  add("contributors_loop", m_artists, "artist",
      [](const Value& a) { return Value{{"contributor", a["artist"]}, {"contributor_id", a["id"]}}; });
  add("albums_loop", m_albums, "album", [](const Value& a) {
    return Value{{"album", a["album"]}, {"album_id", a["id"]}, {"artist", a["artist"]}, {"year", a["year"]}};
  });
  add("genres_loop", m_genres, "genre",
      [](const Value& g) { return Value{{"genre", g["genre"]}, {"genre_id", g["id"]}}; });
  add("tracks_loop", m_tracks, "title", [](const Value& t) {
    return Value{{"track", t["title"]}, {"track_id", t["id"]}, {"artist", t["artist"]}, {"album", t["album"]},
                 {"album_id", t["album_id"]}};
  });
  reply["count"] = total;
  return reply;
}

std::vector<Value> FakeLibrary::folder(const std::optional<std::string>& folderId) const {
  std::vector<Value> out;
  const int id = folderId ? leadingInt32(*folderId) : 0;
  // Tests whether an id was given, not its value: "folder_id:0" is not the root and lists nothing.
  if (!folderId) {
    for (const Value& artist : m_artists) {
      out.push_back(Value{{"id", kArtistFolders + artist["id"].get<int>()}, {"type", "folder"}, {"filename", artist["artist"]}});
    }
    std::lock_guard lock(m_playlistsMutex);
    out.push_back(Value{{"id", m_playlists.front()["id"]}, {"type", "playlist"}, {"filename", "Sunday Morning.m3u"}});
  } else if (id > kArtistFolders && id < kAlbumFolders) {
    for (const Value& album : m_albums) {
      if (album["artist_id"].get<int>() != id - kArtistFolders) continue;
      out.push_back(Value{{"id", kAlbumFolders + album["id"].get<int>()}, {"type", "folder"},
                          {"filename", std::to_string(album["year"].get<int>()) + " - " + album["album"].get<std::string>()}});
    }
  } else if (id > kAlbumFolders) {
    for (const Value& track : m_tracks) {
      if (track["album_id"].get<int>() != id - kAlbumFolders) continue;
      char number[8];
      // Two digits keep the file names in track order when they are sorted as text.
      std::snprintf(number, sizeof number, "%02d ", track["tracknum"].get<int>());
      out.push_back(Value{{"id", track["id"]}, {"type", "track"},
                          {"filename", number + track["title"].get<std::string>() + ".flac"}});
    }
  }
  return out;
}

std::vector<Value> FakeLibrary::sampleTracks(size_t from, size_t count) const {
  std::vector<Value> out;
  // Wraps at the end of the tracks: twelve from index 320 are 320 to 323 and then 0 to 7.
  for (size_t i = 0; i < count; ++i) out.push_back(m_tracks[(from + i) % m_tracks.size()]);
  return out;
}

std::optional<size_t> FakeLibrary::albumIndexOfCover(const std::string& coverId) const {
  if (coverId.size() < 2 || coverId[0] != 'c') return std::nullopt;
  const int id = leadingInt32(coverId.substr(1));
  // Ids below 1 are refused first, so the cast sees only positive numbers. "c1" gives index 0,
  // "c36" gives 35 and "c37" nothing.
  if (id < 1 || static_cast<size_t>(id) > m_albums.size()) return std::nullopt;
  return static_cast<size_t>(id - 1);
}

}  // namespace yarvo::tools
