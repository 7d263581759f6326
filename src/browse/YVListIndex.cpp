#include "browse/YVListIndex.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "browse/YVListComparator.h"
#include "browse/YVSortCodes.h"

namespace yarvo {

namespace {

constexpr int32_t kShortList = 25;
constexpr size_t kLastTitle = 26;  // "Z"

// Whether the word starts with "#" or with a letter that the collation
// files among "A" to "Z": at its primary level a letter with diacritics is
// its base letter ("Ärzte"), and so are letters with a stroke or ligatures
// that have no decomposition ("Øresund", "Łódź", "Ærø" under O, L, A). A
// letter the locale orders after "Z" as one of its own, digits and other
// scripts are no title letters. Without a collation: "#" and ASCII letters.
bool startsWithTitleCharacter(std::string_view word, const YVCollation* collation) {
  if (word.empty()) return false;
  int32_t i = 0;
  UChar32 c = 0;
  U8_NEXT(reinterpret_cast<const uint8_t*>(word.data()), i, static_cast<int32_t>(word.size()), c);
  if (c < 0) return false;
  if (c == '#') return true;
  if (!collation) {
    const UChar32 upper = u_toupper(c);
    return upper >= 'A' && upper <= 'Z';
  }
  // U+FFFF sorts above every other character, so the bound follows every
  // word that starts with "Z" at the primary level.
  static constexpr std::string_view kAfterZ = "Z\xEF\xBF\xBF";
  return collation->compareUnforced(word, "A") >= 0 && collation->compareUnforced(word, kAfterZ) < 0;
}

icu::UnicodeString folded(std::string_view text) {
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  s.foldCase();
  return s;
}

// Walks the titles "#", "A", ..., "Z" over a sorted sequence of words and
// collects one element per title reached: the positions counted under it,
// or the placeholder when none was. The first word is tested like every
// other, so a sequence starting "Apple" files it under "A".
class LetterRanges {
 public:
  LetterRanges(std::vector<YVIndexElement>& out, const YVCollation* collation, size_t total)
      : m_out(out), m_collation(collation), m_total(total) {}

  // Counts position p under its title; answers false once the last title
  // has taken every position from p on.
  bool add(size_t p, std::string_view word) {
    const auto& titles = YVListIndex::letterTitles();
    while (m_collation && m_collation->compareUnforced(word, titles[m_threshold]) >= 0) {
      close(p);
      if (m_threshold == kLastTitle) {
        m_out.push_back({static_cast<int32_t>(p), static_cast<int32_t>(m_total - p), titles[kLastTitle]});
        return false;
      }
      ++m_threshold;
    }
    ++m_count;
    return true;
  }

  // Every position before p was counted: closes the current title.
  void close(size_t p) {
    if (m_count > 0) {
      m_out.push_back({static_cast<int32_t>(p - m_count), static_cast<int32_t>(m_count),
                       YVListIndex::letterTitles()[m_threshold - 1]});
      m_count = 0;
    } else {
      m_out.push_back(YVIndexElement::placeholder());
    }
  }

  void count() { ++m_count; }
  const YVCollation* collation() const { return m_collation; }

 private:
  std::vector<YVIndexElement>& m_out;
  const YVCollation* m_collation;  // none: every word stays where it is
  size_t m_total;
  size_t m_threshold = 1;  // the title that opens next; the current one is before it
  size_t m_count = 0;
};

}  // namespace

const std::vector<std::string>& YVListIndex::letterTitles() {
  static const std::vector<std::string> titles = [] {
    std::vector<std::string> t{"#"};
    for (char c = 'A'; c <= 'Z'; ++c) t.emplace_back(1, c);
    return t;
  }();
  return titles;
}

void YVListIndex::clear() {
  m_sections.clear();
  m_ownTitles.clear();
  m_meta.clear();
}

void YVListIndex::make(int32_t code, const YVListEntries& entries, int32_t numentries) {
  clear();
  const bool numbered = YVSortCodes::hasNumericIndex(code);
  if (numentries > kShortList) {
    if (numbered) {
      makeNumbered(entries.size());
    } else {
      makeLetters(entries);
    }
    return;
  }
  if (numbered) m_ownTitles = {"0"};
  // The expected total may exceed what has arrived (or be -1 before the
  // server reported it); the section never claims rows the list lacks.
  const int32_t rows = std::clamp<int32_t>(numentries, 0, static_cast<int32_t>(entries.size()));
  m_sections.push_back({0, rows, std::string()});
}

void YVListIndex::makeNumbered(size_t entryCount) {
  if (entryCount == 0) return;
  const size_t size = entryCount <= 1000 ? 25 : 50;
  for (size_t s = 0; s < entryCount; s += size) {
    m_ownTitles.push_back(s % 100 == 0 ? std::to_string(s / 100) : " .");
    m_sections.push_back(
        {static_cast<int32_t>(s), static_cast<int32_t>(std::min(size, entryCount - s)), std::to_string(s)});
  }
}

void YVListIndex::makeLetters(const YVListEntries& entries) {
  if (entries.empty()) return;
  const YVListComparator* comparator = entries.comparator();
  LetterRanges ranges(m_sections, comparator ? &comparator->collation() : nullptr, entries.size());
  size_t g = 0;
  for (const auto& chunk : entries.keyChunks()) {
    for (size_t i = 0; i < chunk->size(); ++i, ++g) {
      const std::string_view text = chunk->indexText(i);
      const std::string_view word = text.substr(0, text.find(' '));
      // Words that start with anything but "#" or a letter (digits, other
      // scripts) stay in the current section instead of moving the titles.
      if (!startsWithTitleCharacter(word, ranges.collation())) {
        ranges.count();
      } else if (!ranges.add(g, word)) {
        return;
      }
    }
  }
  ranges.close(entries.size());
}

void YVListIndex::makeRuns(const YVListEntries& entries) {
  clear();
  const YVListComparator* comparator = entries.comparator();
  if (entries.empty() || !comparator) return;
  const std::string& key = comparator->indexKey();
  const auto& items = entries.items();
  size_t runStart = 0;
  icu::UnicodeString runForm = folded(entries.indexTextAt(0));
  auto closeRun = [&](size_t end) {
    m_ownTitles.emplace_back(" .");
    m_sections.push_back({static_cast<int32_t>(runStart), static_cast<int32_t>(end - runStart),
                          std::string(YVListComparator::textUnder(items[runStart], key))});
  };
  size_t g = 0;
  for (const auto& chunk : entries.keyChunks()) {
    for (size_t i = 0; i < chunk->size(); ++i, ++g) {
      icu::UnicodeString form = folded(chunk->indexText(i));
      if (form == runForm) continue;
      closeRun(g);
      runStart = g;
      runForm = std::move(form);
    }
  }
  closeRun(entries.size());
  if (m_sections.size() > 9) makeMeta(*comparator);
}

void YVListIndex::makeMeta(const YVListComparator& comparator) {
  m_meta.clear();
  LetterRanges ranges(m_meta, &comparator.collation(), m_sections.size());
  for (size_t p = 0; p < m_sections.size(); ++p) {
    if (!ranges.add(p, comparator.articles().indexWord(m_sections[p].key.value_or(std::string())))) return;
  }
  ranges.close(m_sections.size());
}

void YVListIndex::assign(std::vector<YVIndexElement> sections, std::vector<std::string> ownTitles) {
  m_sections = std::move(sections);
  m_ownTitles = std::move(ownTitles);
  m_meta.clear();
}

int32_t YVListIndex::rowForIndexPath(YVTablePosition position, bool offset, size_t entriesHeld,
                                     int32_t numentries) const {
  if (numentries <= 0 || entriesHeld == 0) return -1;
  const int32_t s = position.section - (offset ? 1 : 0);
  if (s < 0 || static_cast<size_t>(s) >= m_sections.size()) return -1;
  const YVIndexElement& section = m_sections[static_cast<size_t>(s)];
  if (position.row < 0 || position.row >= section.count) return -1;
  const int32_t row = section.first + position.row;
  if (row < 0 || static_cast<size_t>(row) >= entriesHeld) return -1;
  return row;
}

std::optional<YVTablePosition> YVListIndex::indexPathForRow(int32_t row, bool offset) const {
  for (size_t i = 0; i < m_sections.size(); ++i) {
    const YVIndexElement& s = m_sections[i];
    if (row >= s.first && row < s.first + s.count) {
      return YVTablePosition{static_cast<int32_t>(i) + (offset ? 1 : 0), row - s.first};
    }
  }
  return std::nullopt;
}

bool YVListIndex::hasSectionForKey(const std::string& title) const {
  const auto& titles = letterTitles();
  const auto it = std::find(titles.begin(), titles.end(), title);
  if (it == titles.end()) return false;
  const auto position = static_cast<size_t>(it - titles.begin());
  return position < m_sections.size() && m_sections[position].count >= 1;
}

}  // namespace yarvo
