/*
 * Loads one browse level and picks its section index from the order in which the entries arrive.
 * popList lets analyzeList read the first page before the base takes it, which leaves the verdict
 * in m_xmlSort; indexMake then builds letter sections or numbered blocks from that.
 * makeLetterIndex can still overturn the verdict when a later page breaks the order, and then
 * falls back to the blocks.
 */
#include "menus/YVXML.h"

#include "browse/YVCollation.h"
#include "browse/YVSortCodes.h"
#include "platform/foundation/ValueAccess.h"
#include "server/YVRunningTasks.h"

namespace yarvo {

namespace {

constexpr int32_t kSmallBlock = 25;
constexpr int32_t kLargeBlock = 50;
constexpr size_t kLargeList = 1000;

const YVCollation& collation() {
  static const YVCollation c(YVXML::kCompareOptions);
  return c;
}

// The first character of a UTF-8 text (empty for an empty text).
std::string firstCharacter(const std::string& text) {
  if (text.empty()) return {};
  const auto lead = static_cast<unsigned char>(text[0]);
  // The lead byte gives the length: 0xC3 shifted right by 5 is 6, so two bytes. A byte that can't
  // lead a character counts as one, and the length is cut to what the text holds.
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 1;
  return text.substr(0, std::min(length, text.size()));
}

const char* indexKeyOf(int32_t code) { return code == SortOrderTitleIndex ? "title" : "name"; }

}  // namespace

std::shared_ptr<YVXML> YVXML::initWithCommand(const std::string& cmd, const Value& criterion, int32_t sort,
                                              const Value& search, ListAction action, size_t capacity) {
  std::shared_ptr<YVXML> list(new YVXML());
  list->m_cmd = cmd;
  // Anything but a string becomes null, and cmdLoadDict then sends no "search".
  list->m_search = search.is_string() ? search : Value();
  list->m_xmlSort = sort;
  // The entries keep the server's order whatever the analysis finds: the
  // base list never sorts them.
  list->startWithCriterion(criterion, SortOrderServer, std::move(action), capacity, std::nullopt);
  // A level is no load the application waits for before it sleeps.
  YVRunningTasks::removeRunningTask(list.get());
  return list;
}

Value YVXML::cmdLoadDict() const {
  Value params{{"want_url", 1}};
  if (m_search.is_string()) params["search"] = m_search;
  return {{"cmd", Value::array({m_cmd, "items"})}, {"params", params}};
}

void YVXML::setIncrements() { setPageSizes(100, 300); }

void YVXML::analyzeList(const Value& data) {
  m_isMenuStyle = false;
  m_hasImages = false;
  m_xmlSort = SortOrderName;
  const Value* entries = arrayForKey(data, "loop_loop");
  if (!entries || entries->empty()) return;
  const Value& first = (*entries)[0];
  // The first entry alone decides which key is read for the whole page: "name", else "title", else
  // no letters at all.
  if (!first.is_object() || !first.contains("name")) {
    m_xmlSort = first.is_object() && first.contains("title") ? SortOrderTitleIndex : SortOrderServer;
  }
  std::string previous;
  for (const Value& entry : *entries) {
    if (!entry.is_object()) continue;
    // Only first characters are compared: "Abba", "beck", "Cure" keep the letters, while "Abba",
    // "Cure", "Beck" drop them at the third. An entry without the key counts as empty and also
    // drops them if it follows a letter. The loop runs on for the two flags.
    if (m_xmlSort != SortOrderServer) {
      const std::string current = firstCharacter(stringForKey(entry, indexKeyOf(m_xmlSort)).value_or(""));
      // Out of alphabetical order: the server's order has no letters.
      if (collation().compareUnforced(previous, current) > 0) {
        m_xmlSort = SortOrderServer;
      } else {
        previous = current;
      }
    }
    if (stringForKey(entry, "type") == "text") m_isMenuStyle = true;
    if (nonNullObjextForKey(entry, "image")) m_hasImages = true;
  }
}

void YVXML::popList(const Value& data) {
  if (newRequest()) analyzeList(data);
  YVTrackList::popList(data);
}

void YVXML::popError(const std::string& message) {
  // The base retries once; the text stays for the banner of a failed level.
  YVTrackList::popError(message);
  // The text is kept only once the base has given up and set the failed state, not while it
  // retries.
  if (state() == ListStateFailed && !message.empty()) setLastError(message);
}

void YVXML::indexMake() {
  if (m_xmlSort == SortOrderName || m_xmlSort == SortOrderTitleIndex) {
    makeLetterIndex();
  } else {
    makeNumberedIndex();
  }
}

void YVXML::makeNumberedIndex() {
  const auto n = static_cast<int32_t>(count());
  const int32_t block = count() > kLargeList ? kLargeBlock : kSmallBlock;
  std::vector<YVIndexElement> sections;
  std::vector<std::string> titles;
  // 60 entries give blocks starting at 0, 25 and 50 with 25, 25 and 10 rows, titled by their first
  // row.
  for (int32_t first = 0; first < n; first += block) {
    sections.push_back(YVIndexElement{first, std::min(block, n - first), std::to_string(first)});
    titles.push_back(".");
  }
  listIndex().assign(std::move(sections), std::move(titles));
}

void YVXML::makeLetterIndex() {
  const std::vector<std::string>& letters = letterIndexArray();
  std::vector<YVIndexElement> sections(letters.size(), YVIndexElement::placeholder());
  const char* key = indexKeyOf(m_xmlSort);
  size_t last = 0;
  for (size_t row = 0; row < count(); ++row) {
    const Value& entry = theList()[row];
    const std::string text = entry.is_object() ? stringForKey(entry, key).value_or("") : std::string();
    // The last letter the text does not sort before; "#" before "A".
    size_t letter = 0;
    // The scan goes to the end and the last match wins: "Beck" is not before "A" or "B" but is
    // before "C", so it lands under "B". A text that sorts before them all stays at 0.
    for (size_t i = 1; i < letters.size(); ++i) {
      if (collation().compareUnforced(text, letters[i]) >= 0) letter = i;
    }
    // A later page out of order: numbered blocks serve.
    if (letter < last) {
      // The change outlasts this call, so the next indexMake goes straight to the blocks until a
      // new first page is analyzed.
      m_xmlSort = SortOrderServer;
      makeNumberedIndex();
      return;
    }
    last = letter;
    YVIndexElement& section = sections[letter];
    // Letters without rows stay placeholders, which keeps the sections aligned with the letters
    // array. The count starts at 0 because the line below adds this row.
    if (section.isPlaceholder()) section = YVIndexElement{static_cast<int32_t>(row), 0, letters[letter]};
    ++section.count;
  }
  listIndex().assign(std::move(sections), letters);
}

}  // namespace yarvo
