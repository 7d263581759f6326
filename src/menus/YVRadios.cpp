/*
 * Loads one list from two server requests made in turn. The first reply passes through
 * takePageItems, which puts the extra rows in front, and popList then schedules the second
 * request. m_firstRequest steers all of this: the command, the reply key and the insertion of the
 * extra rows depend on it, and once false it stays false. Whether a request ends in a reply or an
 * error, the entry count is set to the number of rows held.
 */
#include "menus/YVRadios.h"

#include <algorithm>

#include "browse/YVSortCodes.h"
#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"

namespace yarvo {

namespace {

constexpr int32_t kPageSize = 100;
constexpr size_t kCommandsRoom = 30;

// A part of the model context: the list class and the commands seen.
struct RadiosPart {
  YVListClass radiosClass{"YVCacheRadios", false};
  std::vector<std::string> commands = [] {
    std::vector<std::string> room;
    room.reserve(kCommandsRoom);
    return room;
  }();
};

RadiosPart& part() { return ModelContext::instance().part<RadiosPart>(); }

}  // namespace

YVListClass& YVRadios::radiosClass() { return part().radiosClass; }

const std::vector<std::string>& YVRadios::radioCommands() { return part().commands; }

YVRadios::YVRadios() : YVBaseList(radiosClass()) {}

YVRadios::~YVRadios() {
  // The id goes back to 0 when the delayed call runs, so a nonzero id means the call is still
  // waiting.
  if (m_pendingSecond) platform::Scheduler::main().cancel(m_pendingSecond);
}

std::shared_ptr<YVRadios> YVRadios::initWithCriterion(const Value& criterion, int32_t sort, ListAction action,
                                                      size_t capacity, const Value& additionalItems) {
  std::shared_ptr<YVRadios> list(new YVRadios());
  // The extra rows are there before the first reply can arrive.
  if (additionalItems.is_array()) list->m_additionalItems = additionalItems;
  list->startWithCriterion(criterion, sort, std::move(action), capacity, std::nullopt);
  return list;
}

Value YVRadios::cmdLoadDict() const {
  return {{"cmd", Value::array({m_firstRequest ? "radios" : "music_services"})}, {"params", Value::object()}};
}

std::string YVRadios::loopIdentifier() const { return m_firstRequest ? "radioss_loop" : "music_servicess_loop"; }

void YVRadios::setIncrements() { setPageSizes(kPageSize, -1); }

int32_t YVRadios::takePageItems(const Value& data, std::vector<Value>& items) {
  const int32_t total = YVBaseList::takePageItems(data, items);
  // The flag is still true while the first reply is read, so the extra rows go in once. With 2
  // extra rows and a reply of 5 entries out of 5, items holds 7 and the total becomes 7.
  if (!m_firstRequest || m_additionalItems.empty()) return total;
  // The extra rows lead the list from its first reply on.
  items.insert(items.begin(), m_additionalItems.begin(), m_additionalItems.end());
  return total + static_cast<int32_t>(m_additionalItems.size());
}

void YVRadios::popList(const Value& data) {
  YVBaseList::popList(data);
  countEntriesHeld();
  noteCommands();
  if (m_firstRequest) askMusicServices();
}

void YVRadios::askMusicServices() {
  // The flag must change first: cmdLoadDict and loopIdentifier, read just below to reset the
  // loader, answer for the music services only once it is false.
  m_firstRequest = false;
  if (YVListLoader* l = loader()) {
    l->setMenuCommand(cmdLoadDict());
    l->setCountKey("count", loopIdentifier());
  }
  m_pendingSecond = platform::Scheduler::main().after(kSecondRequestDelaySeconds, [this, life = lifeToken()] {
    if (!life.lock()) return;
    m_pendingSecond = 0;
    // The second request's entries are appended to the first's: the load
    // goes on without starting over from a first page.
    startLoad();
  });
}

void YVRadios::popError(const std::string&) {
  // The music services are not asked after a failed first request.
  m_firstRequest = false;
  endQuietly();
}

void YVRadios::endQuietly() {
  if (loader()) loader()->cancel();
  // Only an empty list gets the extra rows here. After a failed second request they are already
  // held, in front of the first reply's entries.
  if (count() == 0 && !m_additionalItems.empty()) {
    setEntries(std::vector<Value>(m_additionalItems.begin(), m_additionalItems.end()));
  }
  countEntriesHeld();
  setLoadPhase(LoadPhase::FurtherPages);
  setState(ListStateLoaded);
  loadEnded();
  finalizeInit();
}

void YVRadios::noteCommands() {
  auto& commands = part().commands;
  // Each reply walks the whole list again, so the first reply's commands are met twice; the search
  // before the push keeps each one single.
  for (const Value& entry : theList()) {
    const auto cmd = entry.is_object() ? stringForKey(entry, "cmd") : std::nullopt;
    if (cmd && std::find(commands.begin(), commands.end(), *cmd) == commands.end()) commands.push_back(*cmd);
  }
}

void YVRadios::indexMake() {
  std::vector<YVIndexElement> sections;
  // One untitled section spans all rows; an empty list gets no section at all.
  if (count() > 0) sections.push_back(YVIndexElement{0, static_cast<int32_t>(count()), std::nullopt});
  listIndex().assign(std::move(sections), {});
}

}  // namespace yarvo
