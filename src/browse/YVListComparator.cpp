/*
 * Orders entries by the sort keys of a sort code, either directly with compare() or through binary
 * keys from appendSortKey() that can be compared byte by byte. Both go through the sort keys in
 * the same order, strip leading articles and treat "tracknum" as a number and other keys as
 * collated text. A change to one of these steps has to be made in both, or the two orders drift
 * apart. indexText() uses the index key instead and takes no part in the ordering.
 */
#include "browse/YVListComparator.h"

#include "browse/YVSortCodes.h"
#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace {

bool isTrackNumber(const std::string& key) { return key == "tracknum"; }

// Four bytes whose byte order is the numeric order of the signed value.
void appendOrderedInt32(int32_t value, std::string& out) {
  // Flipping the sign bit puts negatives below positives when read as unsigned: -1 becomes
  // 0x7fffffff, 0 becomes 0x80000000 and 1 becomes 0x80000001. The highest byte goes out first, so
  // the first differing byte decides.
  const uint32_t biased = static_cast<uint32_t>(value) ^ 0x80000000u;
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((biased >> shift) & 0xff));
}

}  // namespace

YVListComparator::YVListComparator(std::vector<std::string> sortKeys, std::string indexKey, uint32_t options,
                                   YVIgnoredArticles articles, const std::string& localeId)
    : m_sortKeys(std::move(sortKeys)),
      m_indexKey(std::move(indexKey)),
      m_articles(std::move(articles)),
      m_collation(options, localeId) {}

std::shared_ptr<const YVListComparator> YVListComparator::forCode(int32_t code, uint32_t options,
                                                                  const YVIgnoredArticles& articles,
                                                                  const std::string& localeId) {
  // Under SortOrderTextkey the comparator gets an empty article list, so strip() returns its texts
  // whole.
  return std::make_shared<YVListComparator>(YVSortCodes::sortArray(code), YVSortCodes::indexKey(code), options,
                                            code == SortOrderTextkey ? YVIgnoredArticles() : articles, localeId);
}

// The result points into the entry's own string, so it is valid only while the entry lives
// unchanged. A missing key or a value that is not a string gives an empty text.
std::string_view YVListComparator::textUnder(const Value& entry, const std::string& key) {
  if (!entry.is_object()) return {};
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_string()) return {};
  return it->get_ref<const std::string&>();
}

std::string_view YVListComparator::indexText(const Value& entry) const {
  if (m_indexKey.empty()) return {};
  return m_articles.strip(textUnder(entry, m_indexKey));
}

std::string YVListComparator::entryText(const Value& entry, const std::string& key) {
  return stringForKey(entry, key).value_or(std::string());
}

void YVListComparator::appendSortKey(const Value& entry, std::string& out) const {
  for (const std::string& key : m_sortKeys) {
    // The text needs a named variable because strip() returns a view into it; a temporary would
    // leave the view dangling.
    const std::string text = entryText(entry, key);
    const std::string_view value = m_articles.strip(text);
    if (isTrackNumber(key)) {
      // These four bytes may include zeros and carry no end mark. The fixed width keeps the fields
      // after them aligned between two keys.
      appendOrderedInt32(leadingInt32(value), out);
    } else {
      m_collation.appendSortKey(value, out);
    }
  }
}

std::string YVListComparator::sortKey(const Value& entry) const {
  std::string key;
  appendSortKey(entry, key);
  return key;
}

int YVListComparator::compare(const Value& a, const Value& b) const {
  for (const std::string& key : m_sortKeys) {
    const std::string textA = entryText(a, key);
    const std::string textB = entryText(b, key);
    const std::string_view valueA = m_articles.strip(textA);
    const std::string_view valueB = m_articles.strip(textB);
    if (isTrackNumber(key)) {
      const int32_t na = leadingInt32(valueA);
      const int32_t nb = leadingInt32(valueB);
      // Comparing rather than subtracting avoids overflow for numbers far apart. Equal numbers
      // fall through to the next key.
      if (na != nb) return na < nb ? -1 : 1;
      continue;
    }
    // The first key that differs decides; later ones are not read.
    if (const int r = m_collation.compare(valueA, valueB); r != 0) return r;
  }
  return 0;
}

}  // namespace yarvo
