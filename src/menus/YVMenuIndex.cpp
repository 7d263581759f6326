#include "menus/YVMenuIndex.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "browse/YVCollation.h"
#include "browse/YVListIndex.h"
#include "browse/YVSortCodes.h"
#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace {

constexpr int32_t kShortMenu = 25;
constexpr size_t kLongMenu = 1000;
constexpr size_t kTitles = 27;

int32_t asInt(size_t n) { return static_cast<int32_t>(std::min<size_t>(n, INT32_MAX)); }

bool startsWithTitle(std::string_view key) {
  if (key.empty()) return false;
  const char c = key.front();
  return c == '#' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The walk over the letter titles shared by both letter indexes: the
// current title is T[i + 1], the rows pending belong to T[i].
class LetterWalk {
 public:
  LetterWalk(std::vector<YVIndexElement>& out, const YVCollation& collation, size_t rows)
      : m_out(out), m_collation(collation), m_rows(rows) {}

  // Whether the key is at or beyond the current title.
  bool reached(std::string_view key) const {
    return m_collation.compare(key, YVListIndex::letterTitles()[m_i + 1]) >= 0;
  }
  // Closes T[i] over the pending rows before p (a placeholder when none, or
  // when closing is not allowed: the pending rows then stay pending).
  void close(size_t p, bool allowed) {
    if (m_pending > 0 && allowed) {
      m_out.push_back({asInt(p - m_pending), asInt(m_pending), YVListIndex::letterTitles()[m_i]});
      m_pending = 0;
    } else {
      m_out.push_back(YVIndexElement::placeholder());
    }
  }
  // Moves to the next title; false when the last one takes every row from
  // first on (then the walk is over).
  bool advance(size_t first) {
    if (m_i + 2 >= kTitles) {
      m_out.push_back({asInt(first), asInt(m_rows - first), YVListIndex::letterTitles()[kTitles - 1]});
      return false;
    }
    ++m_i;
    return true;
  }
  void count() { ++m_pending; }
  size_t pending() const { return m_pending; }
  // The last title's rows, ending at end.
  void finish(size_t end) { close(end, true); }

 private:
  std::vector<YVIndexElement>& m_out;
  const YVCollation& m_collation;
  size_t m_rows;
  size_t m_i = 0;
  size_t m_pending = 0;
};

std::string textKeyOf(const Value& row) {
  const Value* key = nonNullObjextForKey(row, "textkey");
  if (!key) {
    if (const Value* params = dictionaryForKey(row, "params")) key = nonNullObjextForKey(*params, "textkey");
  }
  return key && key->is_string() ? key->get<std::string>() : std::string();
}

std::string firstWord(const Value& row, const std::string& indexKey) {
  const Value* value = nonNullObjextForKey(row, indexKey);
  if (!value || !value->is_string()) return {};
  const std::string& text = value->get_ref<const std::string&>();
  return text.substr(0, text.find(' '));
}

void makeTextKeyIndex(YVMenuIndex& index, const std::vector<Value>& rows, size_t bound, const YVCollation& collation) {
  LetterWalk walk(index.sections, collation, rows.size());
  for (size_t p = 0; p < bound; ++p) {
    const std::string key = textKeyOf(rows[p]);
    if (startsWithTitle(key)) {
      while (walk.reached(key)) {
        walk.close(p, true);
        if (!walk.advance(p)) return;
      }
    }
    walk.count();
  }
  walk.finish(bound);
}

void makeLetterIndex(YVMenuIndex& index, const std::vector<Value>& rows, const std::string& indexKey,
                     const YVCollation& collation) {
  LetterWalk walk(index.sections, collation, rows.size());
  for (size_t p = 0; p < rows.size(); ++p) {
    // The first row is counted without being looked at.
    if (p > 0) {
      const std::string word = firstWord(rows[p], indexKey);
      if (startsWithTitle(word)) {
        while (walk.reached(word)) {
          walk.close(p, p > 1);
          if (!walk.advance(p - walk.pending())) return;
        }
      }
    }
    walk.count();
  }
  walk.finish(rows.size());
}

}  // namespace

YVMenuIndex YVMenuIndex::make(const std::vector<Value>& rows, int32_t sortCode, int32_t rowCount,
                              uint32_t compareOptions) {
  YVMenuIndex index;
  const bool numeric = YVSortCodes::hasNumericIndex(sortCode);
  const int32_t count = rowCount < 0 ? asInt(rows.size()) : rowCount;
  if (count <= kShortMenu) {
    index.titles = numeric ? std::vector<std::string>{"0"} : YVListIndex::letterTitles();
    index.sections.push_back({0, asInt(rows.size()), std::string()});
    return index;
  }
  if (numeric) {
    const size_t block = rows.size() > kLongMenu ? 50 : 25;
    for (size_t first = 0; first < rows.size(); first += block) {
      index.titles.push_back(".");
      index.sections.push_back({asInt(first), asInt(std::min(block, rows.size() - first)), std::to_string(first)});
    }
    return index;
  }
  index.titles = YVListIndex::letterTitles();
  const YVCollation collation(compareOptions);
  if (sortCode == SortOrderTextkey) {
    makeTextKeyIndex(index, rows, std::min(rows.size(), static_cast<size_t>(count)), collation);
  } else {
    makeLetterIndex(index, rows, YVSortCodes::indexKey(sortCode), collation);
  }
  return index;
}

}  // namespace yarvo
