#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/YVTrackList.h"

namespace yarvo {

// One level of a service's browse tree ("<service> items" with "want_url",
// the search text and the criterion, item_id below the top): 100 entries
// first, then pages of 300, read under "loop_loop". The entries always stay
// in the server's order; the analysis of the first page only decides the
// sections: letters when the names (or titles) came in alphabetical order,
// numbered blocks of 25 (50 above 1000 entries) otherwise. Keeps the
// loader's error texts, so a failed level can say why. Neither a running
// task of the application nor a stored list. Main thread only.
class YVXML final : public YVTrackList {
 public:
  // Case-insensitive, numeric, diacritic-insensitive.
  static constexpr uint32_t kCompareOptions = 193;

  // Starts loading at once; search null for none.
  static std::shared_ptr<YVXML> initWithCommand(const std::string& cmd, const Value& criterion, int32_t sort,
                                                const Value& search, ListAction action, size_t capacity);

  const std::string& cmd() const { return m_cmd; }
  const Value& search() const { return m_search; }
  bool isMenuStyle() const { return m_isMenuStyle; }
  bool hasImages() const { return m_hasImages; }
  // SortOrderName, SortOrderTitleIndex or SortOrderServer: the analysis's
  // reading of the first page.
  int32_t xmlSortCode() const { return m_xmlSort; }

  Value cmdLoadDict() const override;
  std::string loopIdentifier() const override { return "loop_loop"; }
  // 100 first, 300 further.
  void setIncrements() override;
  void popList(const Value& data) override;
  void popError(const std::string& message) override;
  void indexMake() override;
  const std::vector<std::string>& indexArray() const override { return trackIndexArray(); }
  const std::vector<YVIndexElement>* metaIndex() const override { return nullptr; }
  uint32_t ownQueryCompareOptions() const override { return kCompareOptions; }
  YVIgnoredArticles ignoredArticles() const override { return YVIgnoredArticles(); }
  std::vector<std::string> ignoredarticles() const { return {}; }

  // Reads a first page: the flags and the sort code.
  void analyzeList(const Value& data);

 private:
  YVXML() = default;
  void makeLetterIndex();
  void makeNumberedIndex();

  std::string m_cmd;
  Value m_search;
  bool m_isMenuStyle = false;
  bool m_hasImages = false;
  int32_t m_xmlSort = 0;
};

}  // namespace yarvo
