#pragma once

#include <memory>
#include <string>
#include <vector>

#include "browse/ListAnnounce.h"
#include "browse/YVBaseList.h"
#include "browse/YVListLoader.h"
#include "platform/foundation/Action.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"
#include "support/model/ModelTestContext.h"

namespace yarvo::test {

// A paged loader driven by the test: it records what the list asks of it,
// and the test hands pages and errors to the list through it.
class FakeListLoader final : public YVListLoader {
 public:
  struct Record {
    Value command;
    int32_t first = 0;
    int32_t further = 0;
    std::string countKey;
    std::string loopKey;
    int starts = 0;
    int cancels = 0;
    bool busy = false;
    bool gone = false;
    DataAction data;
    ErrorAction error;

    // Hands a page to the list as the stream would: {"data": page}.
    void page(const Value& pageData) const { data(Value{{"data", pageData}}); }
    void fail(const std::string& text) const { error(text); }
  };

  FakeListLoader() : m_record(std::make_shared<Record>()) {}
  ~FakeListLoader() override { m_record->gone = true; }

  void setMenuCommand(const Value& command) override { m_record->command = command; }
  void setStartIncrement(int32_t first, int32_t further) override {
    m_record->first = first;
    m_record->further = further;
  }
  void setCountKey(const std::string& countKey, const std::string& loopKey) override {
    m_record->countKey = countKey;
    m_record->loopKey = loopKey;
  }
  void setTarget(DataAction data, ErrorAction error) override {
    m_record->data = std::move(data);
    m_record->error = std::move(error);
  }
  void startLoading() override { ++m_record->starts; }
  void cancel() override { ++m_record->cancels; }
  bool busy() const override { return m_record->busy; }

  const std::shared_ptr<Record>& record() const { return m_record; }

 private:
  std::shared_ptr<Record> m_record;
};

// Makes the fake loaders the lists' loaders: the running test's model
// context is made afresh with this as its loader factory.
struct FakeLoaders {
  std::vector<std::shared_ptr<FakeListLoader::Record>> made;
  FakeLoaders() {
    test::remakeModelContext([this](ModelContext::Options& options) {
      options.parameters.set(YVListLoader::Factory([this] {
        auto loader = std::make_unique<FakeListLoader>();
        made.push_back(loader->record());
        return loader;
      }));
    });
  }
  FakeLoaders(const FakeLoaders&) = delete;
  FakeLoaders& operator=(const FakeLoaders&) = delete;

  FakeListLoader::Record& last() { return *made.back(); }
};

// A list's owner: counts the calls of its action and the states seen.
struct ListOwner : platform::Trackable {
  int calls = 0;
  std::vector<int32_t> states;
  void changed(YVBaseList& list) {
    ++calls;
    states.push_back(list.state());
  }
  YVBaseList::ListAction action() { return platform::makeAction(this, &ListOwner::changed); }
};

// A screen registered for a master's list events.
struct ListListener : platform::Trackable, ListAnnounce {
  int news = 0;
  int completes = 0;
  std::vector<size_t> countsAtNew;
  void announceListNew(YVBaseList& list) override {
    ++news;
    countsAtNew.push_back(list.count());
  }
  void announceListComplete(YVBaseList&) override { ++completes; }
};

// Album entries "id" from..from+n-1, their names in a scrambled order.
inline std::vector<Value> albumItems(int from, int n, int total) {
  std::vector<Value> items;
  for (int i = from; i < from + n; ++i) {
    const int k = static_cast<int>((static_cast<long long>(i) * 7919) % (total > 0 ? total : 1));
    items.push_back({{"id", i}, {"album", "Album " + std::to_string(100000 + k)}, {"artist", "Artist"}});
  }
  return items;
}

inline Value albumPage(int count, int from, int n) {
  return {{"count", count}, {"albums_loop", albumItems(from, n, count)}};
}

inline bool settle(const YVBaseList& list) {
  return platform::runloop::runUntil([&list] { return !list.isSorting(); }, 20.0);
}

}  // namespace yarvo::test
