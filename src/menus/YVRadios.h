#pragma once

#include <memory>
#include <string>
#include <vector>

#include "browse/YVBaseList.h"
#include "platform/foundation/Scheduler.h"

namespace yarvo {

// The internet-radio list: the server's radio services ("radios") and then
// its music services ("music_services"), asked one after the other 0.1 s
// apart, behind the rows the screen adds in front of them. Either request
// is one page of at most 100 entries; failures end the load quietly with
// what is held (never a retry, never the failed state). Every service
// command seen goes into the model-wide radio-command list, which the menu
// screen reads to tell radio commands on servers without context menus.
// Main thread only.
class YVRadios final : public YVBaseList {
 public:
  static constexpr double kSecondRequestDelaySeconds = 0.1;

  // Starts loading at once for the current player; additionalItems (an
  // array) precede the server's entries.
  static std::shared_ptr<YVRadios> initWithCriterion(const Value& criterion, int32_t sort, ListAction action,
                                                     size_t capacity, const Value& additionalItems);
  ~YVRadios() override;

  const Value& additionalItems() const { return m_additionalItems; }
  // The music services are asked now (the radios have been answered).
  bool asksMusicServices() const { return !m_firstRequest; }

  Value cmdLoadDict() const override;
  std::string loopIdentifier() const override;
  // One page of 100.
  void setIncrements() override;
  void popList(const Value& data) override;
  void popError(const std::string& message) override;
  void indexMake() override;

  // Every service command seen while the model runs, each once.
  static const std::vector<std::string>& radioCommands();

 protected:
  int32_t takePageItems(const Value& data, std::vector<Value>& items) override;

 private:
  YVRadios();
  static YVListClass& radiosClass();
  // The entry count is the number of entries held.
  void countEntriesHeld() { YVBaseList::setNumentries(static_cast<int32_t>(count())); }
  void noteCommands();
  void askMusicServices();
  // Ends the load with what is held, announced.
  void endQuietly();

  Value m_additionalItems = Value::array();
  bool m_firstRequest = true;
  platform::Scheduler::CallId m_pendingSecond = 0;
};

}  // namespace yarvo
