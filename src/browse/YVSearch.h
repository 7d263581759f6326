#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/YVTrackList.h"

namespace yarvo {

// The results of a library search: the matches of four categories (artists
// "contributor", albums, genres, tracks) as four index sections of one
// flat list, section n being category n. A typed search asks for 8 matches
// per category; the full search for 50, and 0.1 s after that reply for up
// to 100 track titles, which become the tracks section. Nothing loads until
// a search starts; a new search, cancelLoading and clearing drop the search
// under way (its pending title query too), and a reply of an older search
// is dropped. Failed searches change nothing and report nothing. Main
// thread only.
class YVSearch final : public YVTrackList {
 public:
  static constexpr int32_t kTypedPerCategory = 8;
  static constexpr int32_t kFullPerCategory = 50;
  static constexpr int32_t kTitles = 100;
  static constexpr double kTitleDelaySeconds = 0.1;
  static constexpr int32_t kCategories = 4;

  // The model, telling the action of every change; loads nothing yet.
  static std::shared_ptr<YVSearch> initWithTarget(ListAction action);
  ~YVSearch() override;

  // Starts a search for the text: the full search with all.
  void startLoading(const std::string& text, bool all);
  // Drops the search under way and its pending title query.
  void cancelLoading();
  // Empties the entries and the sections.
  void clearList(bool markServer) override;
  using YVTrackList::clearList;
  void popList(const Value& data) override;
  // A failed search leaves the results shown.
  void popError(const std::string& message) override;
  // The row of a category's section: its first position plus the row, less
  // one with offset (the section's "Play All Songs" row); -1 outside.
  int32_t rowForIndexPath(YVTablePosition position, bool offset) const override;
  // "contributor", "album", "genre", "track" for sections 0 to 3.
  static std::optional<std::string> searchCategory(int32_t section);

  // {"cmd": ["search"], "params": {}}.
  Value cmdLoadDict() const override;
  // The loop key of a category's matches: the category and "s_loop".
  static std::string loopIdentifierOf(const std::string& category);
  std::string loopIdentifier() const override { return "%@s_loop"; }
  // 8 first, no further page.
  void setIncrements() override;
  // The sections are the categories': nothing to build.
  void indexMake() override {}

  // The text of the last search started; the full search's flag.
  const std::string& sCriterion() const { return m_sCriterion; }
  void setSCriterion(const std::string& text) { m_sCriterion = text; }
  bool longlist() const { return m_longlist; }

 private:
  YVSearch() = default;
  void takeSearchReply(const Value& data);
  void takeTitles(const Value& data);
  void completeAlbums(std::vector<Value>& albums) const;
  void sortWithCode(std::vector<Value>& entries, int32_t code) const;
  void startTitleQuery();
  // Binds the loader's replies to the search under way.
  void bindLoader();

  bool m_longlist = false;
  std::string m_sCriterion;
  // Counts the searches started; a reply for an earlier one is dropped.
  uint64_t m_serial = 0;
};

}  // namespace yarvo
