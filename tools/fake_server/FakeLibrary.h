#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace yarvo::tools {

// A music library made up for looking at the application: artists with
// albums of tracks, genres, years and playlists, the same every run. It
// answers the library commands with the page asked for.
class FakeLibrary {
 public:
  FakeLibrary();

  // The reply data of a library command ("artists", "albums", "genres",
  // "playlists", "titles", "tracks", "years", "playlists tracks", "search",
  // "musicfolder" ...), or nothing for other commands. Words after the
  // start and count are filters ("artist_id:3") and tags.
  std::optional<Value> answer(const Value& words) const;

  size_t albumCount() const { return m_albums.size(); }
  size_t artistCount() const { return m_artists.size(); }
  size_t genreCount() const { return m_genres.size(); }
  size_t trackCount() const { return m_tracks.size(); }
  // Saves the tracks as the saved playlist of that name (an existing one
  // of exactly that name is replaced). Any thread.
  void savePlaylist(const std::string& name, std::vector<Value> tracks);
  // A few tracks to put on a player's playlist.
  std::vector<Value> sampleTracks(size_t from, size_t count) const;
  // The album of a cover id ("/music/<id>/cover..."), for its colours.
  std::optional<size_t> albumIndexOfCover(const std::string& coverId) const;

 private:
  // The matches of a search term in each category, at most count of each.
  Value search(const std::string& term, int count) const;
  // A folder of the music directory: the artists' folders and a playlist
  // file at the root, an artist's album folders, an album's track files.
  std::vector<Value> folder(const std::optional<std::string>& folderId) const;

  std::vector<Value> m_artists;
  std::vector<Value> m_albums;
  std::vector<Value> m_genres;
  std::vector<Value> m_tracks;
  // The saved playlists and the tracks of those saved here; any thread.
  mutable std::mutex m_playlistsMutex;
  std::vector<Value> m_playlists;
  std::map<int, std::vector<Value>> m_savedTracks;
  std::vector<Value> m_years;
};

}  // namespace yarvo::tools
