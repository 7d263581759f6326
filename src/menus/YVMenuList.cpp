// The instances of the menu model: the three kinds of menu, the steps of a
// page, the analysis of the rows and the index.
#include <algorithm>
#include <set>

#include "browse/YVSortCodes.h"
#include "menus/YVMenu.h"
#include "menus/YVMenuIndex.h"
#include "menus/YVMenuMaster.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"

namespace yarvo {

namespace {

// Page sizes that setIncrements hands to setPageSizes: 100 rows first, then 200 at a time, or 300
// once m_reloads is set, which both ways of starting with a command do.
constexpr int32_t kFirstPage = 100;
constexpr int32_t kFurtherPages = 200;
constexpr int32_t kFurtherPagesOfReload = 300;

// A key that is present but holds null counts as absent.
bool has(const Value& row, const char* key) { return nonNullObjextForKey(row, key) != nullptr; }

// The row {"textarea": text} on top of the reply's rows (under the loop key).
void putTextRowOnTop(Value& data, const std::string& loopKey, const std::string& text) {
  // A reply without rows gets the array first, so the text can be the only row. The count in the
  // data is left as it is.
  Value* rows = arrayForKey(data, loopKey);
  if (!rows) {
    data[loopKey] = Value::array();
    rows = &data[loopKey];
  }
  rows->insert(rows->begin(), Value{{"textarea", text}});
}

// An empty text is one line; "a\nb" is two, and a line break at the very end counts one more.
size_t lineCount(const std::string& text) { return 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// The first character of a text (a whole UTF-8 sequence).
std::string firstCharacter(const std::string& text) {
  // Continuation bytes have the form 10xxxxxx, so the loop runs to the next lead byte: for "Éa"
  // (C3 89 61) n stops at 2 and both bytes of the letter are returned. Cutting after one byte
  // would give the collation a broken sequence.
  if (text.empty()) return text;
  size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  return text.substr(0, n);
}

}  // namespace

YVMenu::YVMenu() = default;

// Accepts one id or an array of ids; entries that are no strings are skipped and any other value
// gives an empty list. Duplicates are kept.
std::vector<std::string> YVMenu::nodeIdsOf(const Value& nodes) {
  std::vector<std::string> ids;
  if (nodes.is_string()) ids.push_back(nodes.get<std::string>());
  if (nodes.is_array()) {
    for (const Value& node : nodes) {
      if (node.is_string()) ids.push_back(node.get<std::string>());
    }
  }
  return ids;
}

// Ends the registration for menu changes that initWithNodes makes. The destructor does so for the
// other kinds as well, which have nothing registered here.
YVMenu::~YVMenu() { YVMenu::unregisterNotifiersForTarget(static_cast<const MenuAnnounce*>(this)); }

// Turns the two characters backslash and n into one line break. There is no escape for the
// backslash itself: in two backslashes followed by n the first is copied and the second makes the
// break. A backslash at the end of the text is copied too.
std::string YVMenu::lineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// --- the three kinds ---

std::shared_ptr<YVMenu> YVMenu::initWithCommand(const Value& command, const Value& menuId, int32_t sort,
                                                ListAction action, size_t capacity) {
  std::shared_ptr<YVMenu> menu(new YVMenu());
  menu->startWithCommand(command, menuId, sort, std::move(action), capacity);
  return menu;
}

void YVMenu::startWithCommand(const Value& command, const Value& menuId, int32_t sort, ListAction action,
                              size_t capacity) {
  // The menu id becomes the one node whose application rows preprocessList puts ahead of the
  // server's rows. An empty id or one that is no string leaves the menu without them.
  if (menuId.is_string() && !menuId.get<std::string>().empty()) m_customNodes = {menuId.get<std::string>()};
  if (command.is_object()) {
    // The parameters are added to a copy, so the caller's command stays as it was. A command
    // without a "params" dictionary is sent without the additions.
    Value cmd = command;
    if (Value* params = dictionaryForKey(cmd, "params")) {
      (*params)["useContextMenu"] = 1;
      (*params)["userInterfaceIdiom"] = "Yarvo";
    }
    m_cmd = std::move(cmd);
  }
  startWithCriterion(Value(), sort, std::move(action), capacity, std::nullopt);
  m_reloads = true;
}

// Differs from startWithCommand in that no parameters are added and no node is set, so no
// application rows are joined to the reply.
void YVMenu::startWithCommandAsGiven(const Value& command, int32_t sort, ListAction action, size_t capacity) {
  if (command.is_object()) m_cmd = command;
  startWithCriterion(Value(), sort, std::move(action), capacity, std::nullopt);
  m_reloads = true;
}

std::shared_ptr<YVMenu> YVMenu::initWithData(const Value& item, int32_t sort, ListAction action, size_t capacity) {
  return initWithData(item, sort, std::move(action), capacity, DataOrigin::Outside);
}

std::shared_ptr<YVMenu> YVMenu::initWithData(const Value& item, int32_t sort, ListAction action,
                                             size_t /* capacity: a hint the entries do without */, DataOrigin origin) {
  std::shared_ptr<YVMenu> menu(new YVMenu());
  menu->startWithData(item, sort, std::move(action), origin);
  return menu;
}

// Builds the list from data already at hand, with no request. The rows are preprocessed and
// analysed at once, so sort code and flags are set on return, but the entries arrive only on the
// next turn through popList.
void YVMenu::startWithData(const Value& item, int32_t sort, ListAction action, DataOrigin origin) {
  startWithoutLoader(sort, std::move(action), kCompareOptions);
  Value data = item.is_object() ? item : Value::object();
  // Data of any other origin keeps its application keys. The public form without an origin passes
  // Outside.
  if (origin == DataOrigin::Outside) stripApplicationKeys(data);
  if (const Value* base = nonNullObjextForKey(data, "base")) m_base = *base;
  if (const Value* window = dictionaryForKey(data, "window")) {
    if (nonNullObjextForKey(*window, "textArea") || nonNullObjextForKey(*window, "textarea")) m_isFullscreen = true;
  }
  const std::string loop = loopIdentifier();
  if (Value* rows = arrayForKey(data, loop); rows && !rows->empty()) {
    const int32_t correction = preprocessList(*rows);
    // The count must follow the rows that preprocessList dropped or put in.
    if (correction != 0) fixupDictCount(data, correction);
    analyzeList(data[loop]);
  }
  // The caller gets to hold the list before it fills. The weak pointer lets a list that is dropped
  // in the meantime go without being called, and it needs the shared_ptr made in initWithData: in
  // the constructor weak_from_this would still be empty.
  platform::Scheduler::main().after(0, [weak = weak_from_this(), data = std::move(data)] {
    if (auto list = weak.lock()) list->popList(data);
  });
}

std::shared_ptr<YVMenu> YVMenu::initWithNodes(const Value& nodes, ListAction action) {
  std::shared_ptr<YVMenu> menu(new YVMenu());
  menu->startWithoutLoader(SortOrderNodeWeight, std::move(action), kCompareOptions);
  // Called for its effect alone: it makes the master if there is none, and the master fills the
  // table that menuForNodes reads.
  menusMaster();
  // Registered before the rows are taken, so that later changes to these nodes come in through
  // announceMenuChanged.
  registerMasterNotifier(menu.get(), MenuAnnounce::kMenuChanged);
  menu->m_nodes = nodeIdsOf(nodes);
  menu->takeNodeRows();
  return menu;
}

// Builds the whole list anew from the menu table, at the start and after each change to one of its
// nodes. The correction from preprocessList is not needed here, since the number of entries is
// taken from the finished rows.
void YVMenu::takeNodeRows() {
  Value rows = Value::array();
  for (Value& item : menuForNodes(m_nodes)) rows.push_back(std::move(item));
  setState(ListStateLoaded);
  preprocessList(rows);
  analyzeList(rows);
  std::vector<Value> entries(rows.begin(), rows.end());
  setNumentries(static_cast<int32_t>(entries.size()));
  setEntries(std::move(entries));
  sortOnNextTurn();
}

// The list may be gone by the next turn; the weak pointer then makes the call do nothing.
void YVMenu::sortOnNextTurn() {
  platform::Scheduler::main().after(0, [weak = weak_from_this()] {
    if (auto list = weak.lock()) list->sortList();
  });
}

void YVMenu::announceMenuChanged(const Value& nodeIds) {
  // Lists of the other two kinds have no m_nodes and leave here, as does any notice whose value is
  // not an array of ids.
  if (!nodeIds.is_array() || m_nodes.empty()) return;
  const bool ours = std::any_of(nodeIds.begin(), nodeIds.end(), [this](const Value& id) {
    return id.is_string() && std::find(m_nodes.begin(), m_nodes.end(), id.get<std::string>()) != m_nodes.end();
  });
  // One shared id is enough, and the rows are taken once however many ids match.
  if (ours) takeNodeRows();
}

// Anything but an array clears the items. They take effect the next time addCustomItems runs for a
// new request; rows already in the list are not touched.
void YVMenu::setCustomItems(const Value& items) { m_customItems = items.is_array() ? items : Value::array(); }

// --- pages ---

void YVMenu::setIncrements() { setPageSizes(kFirstPage, m_reloads ? kFurtherPagesOfReload : kFurtherPages); }

// Takes one page of the server's reply. The data is copied, changed and passed to the base list in
// a copy of the message, while the server's own figures are kept aside for the loader.
void YVMenu::popCometdList(const Value& message) {
  const Value* given = dictionaryForKey(message, "data");
  if (!given) return;
  Value data = *given;
  const std::string loop = loopIdentifier();
  const Value* serverRows = arrayForKey(data, loop);
  // Taken before any row is added or dropped. If the server sends 100 rows and two application
  // rows join them, the loader must still reckon with 100, or its next page would start at the
  // wrong row.
  const PageFigures server{intForKey(data, "count"), serverRows ? serverRows->size() : 0};
  // The correction adds up over the pages of one request, because each page brings the server's
  // total again and has to be corrected by everything added or dropped so far.
  if (newRequest()) m_requestCorrection = 0;
  if (Value* rows = arrayForKey(data, loop)) {
    // This comes before preprocessList, so the application's own rows, put in there, keep their
    // keys.
    for (Value& row : *rows) stripApplicationKeys(row);
  }
  if (const auto title = stringForKey(data, "title")) m_title = title;
  // A text area found here sets m_isFullscreen, and takePage then skips the base fields and
  // analyzeList, which would clear that flag again.
  processWindowFields(data);
  m_requestCorrection += takePage(data);
  if (m_requestCorrection != 0) fixupDictCount(data, m_requestCorrection);
  Value page = message;
  page["data"] = std::move(data);
  // Set only while the base list handles this page: loaderPageFigures answers with it during the
  // call below and falls back to the base list's figures afterwards.
  m_serverPage = server;
  YVBaseList::popCometdList(page);
  m_serverPage.reset();
}

int32_t YVMenu::takePage(Value& data) {
  const std::string loop = loopIdentifier();
  int32_t correction = 0;
  // Rows are preprocessed on every page, base fields and analysis are for the first page of a
  // request only. An empty page gets no application rows here.
  if (Value* rows = arrayForKey(data, loop); rows && !rows->empty()) correction = preprocessList(*rows);
  if (newRequest() && !m_isFullscreen) {
    // After preprocessList, so that a text row from the base fields stands above the application
    // rows.
    processBaseFields(data);
    if (Value* rows = arrayForKey(data, loop); rows && !rows->empty()) analyzeList(*rows);
  }
  return correction;
}

YVBaseList::PageFigures YVMenu::loaderPageFigures(const Value& data, size_t items) const {
  return m_serverPage ? *m_serverPage : YVBaseList::loaderPageFigures(data, items);
}

void YVMenu::popList(const Value& data) {
  // A reply without a row array is shown as an error menu of one full-screen text row. "error"
  // wins over "networkerror"; with neither the row's text is empty. A menu that is already full
  // screen may lack rows.
  if (!arrayForKey(data, loopIdentifier()) && !m_isFullscreen) {
    std::string text = stringForKey(data, "networkerror").value_or("");
    if (const auto error = stringForKey(data, "error")) text = *error;
    m_isError = true;
    m_isFullscreen = true;
    Value errorRow = Value{{"count", 1}};
    errorRow[loopIdentifier()] = Value::array({Value{{"text", lineBreaks(text)}}});
    YVBaseList::popList(errorRow);
    return;
  }
  YVBaseList::popList(data);
}

void YVMenu::popError(const std::string& message) {
  // A message that takeReportOfFailedPage accepts is dealt with there; otherwise the whole load
  // fails.
  if (takeReportOfFailedPage(message)) return;
  setLastError(message);
  failLoad(std::nullopt);
}

void YVMenu::popError(std::nullopt_t) {
  setLastError(std::nullopt);
  failLoad(std::nullopt);
}

// Puts the application's rows in and takes unusable or repeated server rows out, and returns what
// fixupDictCount must subtract from the count. With two node rows put in, one server row dropped
// and one custom item added the result is 1 - 2 - 1 = -2, so a count of 50 becomes 52.
int32_t YVMenu::preprocessList(Value& rows) {
  if (!rows.is_array()) return 0;
  Value inserted = Value::array();
  std::set<std::string> labels;
  // Node rows go in on the first page only; on later pages they would appear again.
  if (newRequest() && !m_customNodes.empty()) {
    for (Value& item : menuForNodes(m_customNodes)) {
      if (const auto text = stringForKey(item, "text")) labels.insert(*text);
      inserted.push_back(std::move(item));
    }
  }
  const auto insertedCount = static_cast<int32_t>(inserted.size());
  int32_t removed = 0;
  Value kept = std::move(inserted);
  for (Value& row : rows) {
    if (!row.is_object()) {
      ++removed;
      continue;
    }
    const auto text = stringForKey(row, "text");
    if (text && labels.count(*text)) {
      // A server row that repeats an application row's label goes.
      ++removed;
      continue;
    }
    for (const char* key : {"text", "textarea"}) {
      if (Value* value = nonNullObjextForKey(row, key); value && value->is_string()) {
        *value = lineBreaks(value->get<std::string>());
      }
    }
    kept.push_back(std::move(row));
  }
  rows = std::move(kept);
  const int32_t added = addCustomItems(rows);
  return removed - insertedCount - added;
}

// Adds the custom items whose label is not yet in the rows and returns how many went in. The check
// sees items added earlier in the loop, so of two custom items with the same label only the first
// is taken.
int32_t YVMenu::addCustomItems(Value& rows) {
  if (!newRequest() || m_customItems.empty() || !rows.is_array()) return 0;
  int32_t added = 0;
  for (const Value& custom : m_customItems) {
    if (!custom.is_object()) continue;
    // A row without a label repeats nothing.
    if (const auto text = stringForKey(custom, "text")) {
      const bool shown = std::any_of(rows.begin(), rows.end(),
                                     [&](const Value& row) { return stringForKey(row, "text") == text; });
      if (shown) continue;
    }
    const Value* weight = numericalForKey(custom, "weight");
    // Weight 0 puts the item on top, any other weight or none at the end. Each such item goes
    // before the last one: A and B, both of weight 0, end up as B, A.
    if (weight && int32Of(*weight) == 0) {
      rows.insert(rows.begin(), custom);
    } else {
      rows.push_back(custom);
    }
    ++added;
  }
  return added;
}

void YVMenu::fixupDictCount(Value& data, int32_t correction) {
  if (!data.is_object()) return;
  // A positive correction means rows were dropped, a negative one that rows were added. The result
  // does not go below zero.
  const int64_t count = static_cast<int64_t>(intForKey(data, "count")) - correction;
  data["count"] = std::max<int64_t>(0, count);
}

void YVMenu::processWindowFields(Value& data) {
  const Value* window = dictionaryForKey(data, "window");
  if (!window) return;
  m_winFields = *window;
  if (const auto text = stringForCaseInsensitiveKey(m_winFields, "textarea")) {
    m_isFullscreen = true;
    putTextRowOnTop(data, loopIdentifier(), *text);
  }
}

void YVMenu::processBaseFields(Value& data) {
  const Value* base = nonNullObjextForKey(data, "base");
  if (!base) return;
  m_base = *base;
  const Value* window = dictionaryForKey(m_base, "window");
  if (!window) return;
  // The modal mark and the title change only when the base has a window dictionary; otherwise the
  // earlier values stay.
  m_isModal = nonNullObjextForKey(*window, "setupWindow") != nullptr;
  if (const auto text = stringForKey(*window, "text")) m_title = text;
  auto textarea = stringForCaseInsensitiveKey(*window, "textarea");
  if (!textarea) return;
  std::string text = lineBreaks(*textarea);
  if (m_isModal) {
    ModelShell& screens = ModelContext::instance().shell();
    const std::string phrase = screens.localizedString("This Player");
    std::string replacement = screens.localizedString("This %@");
    if (const size_t at = replacement.find("%@"); at != std::string::npos) {
      replacement.replace(at, 2, screens.deviceModel());
    }
    // The search goes on behind the inserted text, so a replacement that contains the phrase
    // itself cannot loop for ever. An empty phrase would be found at every position, hence the
    // check for it.
    for (size_t at = text.find(phrase); !phrase.empty() && at != std::string::npos;
         at = text.find(phrase, at + replacement.size())) {
      text.replace(at, phrase.size(), replacement);
    }
  }
  putTextRowOnTop(data, loopIdentifier(), text);
}

// Reads the rows for the flags of the list and for whether its sort code fits them. The code can
// change midway, which is why sort() is asked again for each row, and the early returns stop once
// the remaining rows can be ignored.
void YVMenu::analyzeList(Value& rows) {
  m_isMenuStyle = false;
  m_hasImages = false;
  m_isFullscreen = false;
  m_noIndex = false;
  if (!rows.is_array()) return;
  const YVCollation collation(compareOptions());
  std::string previous;
  for (const Value& row : rows) {
    if (!row.is_object()) continue;
    const int32_t code = sort();
    if (code != SortOrderTextkey && code != SortOrderWeight && code != SortOrderServer) {
      const std::string key = indexKey();
      if (const auto value = key.empty() ? std::nullopt : stringForKey(row, key)) {
        const std::string letter = firstCharacter(*value);
        // Only first characters are compared. "Beatles", "Bach" passes, since B equals B, while
        // "B", "A" switches to the server's order. After the switch the outer condition fails, so
        // later rows are not compared.
        if (collation.compare(previous, letter) > 0) {
          // The rows do not come in the order of the code: the server's
          // order and a numbered index.
          setSortCode(SortOrderServer);
        } else {
          previous = letter;
        }
      }
    }
    if (sort() != SortOrderTextkey) {
      const Value* params = dictionaryForKey(row, "params");
      // A text key on any row, or in its parameters, puts the whole list under the server's own
      // index.
      if (has(row, "textkey") || (params && has(*params, "textkey"))) {
        setSortCode(SortOrderTextkey);
        if (m_hasImages) return;
      }
    }
    if (has(row, "slider")) return;
    if (has(row, "radio")) m_noIndex = true;
    // Once an image is seen, later rows no longer count towards m_maxLines; rows of a node menu
    // never do.
    if (m_hasImages || isNodeMenu()) continue;
    if (has(row, "icon") || has(row, "icon-id")) {
      m_hasImages = true;
      if (sort() == SortOrderTextkey) return;
    }
    if (const Value* text = nonNullObjextForKey(row, "text"); text && text->is_string()) {
      // Not reset at the start, so the value only grows over the life of the list.
      m_maxLines = std::max(m_maxLines, static_cast<int32_t>(lineCount(text->get<std::string>())));
    }
  }
}

void YVMenu::indexMake() {
  // Uses the sort code as analyzeList left it, so rows out of order get the index of the server's
  // order.
  YVMenuIndex index = YVMenuIndex::make(theList(), sort(), numentries(), compareOptions());
  listIndex().assign(std::move(index.sections), std::move(index.titles));
}

}  // namespace yarvo
