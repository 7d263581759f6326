#pragma once

// Doubles of the shell for tests of the shell and of screens: a Now Playing
// screen that records what it is asked, and a shell whose Now Playing comes
// from the "NPMainWindow" layout like the application's. Header-only: the
// test program links yarvo_shell.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/NavigationController.h"
#include "shell/NowPlayingBase.h"
#include "shell/ScreenRegistry.h"
#include "shell/ShellLayouts.h"
#include "shell/YVShell.h"
#include "shell/YVTabBarInterface.h"

namespace yarvo::test {

class FakeNowPlaying : public NowPlayingBase {
 public:
  void goToPage(const std::string& pageName) override { pages.push_back(pageName); }
  std::shared_ptr<YVPlayer> mainPlayer() const override { return nullptr; }
  bool isVisible4NavigationController(const platform::ui::NavigationController* nav) const override {
    return nav && nav->topViewController() == this;
  }
  void showContextMenu(std::shared_ptr<platform::ui::ViewController> menu) override {
    contextMenus.push_back(std::move(menu));
  }
  void remoteControlReceivedWithEvent(const platform::ui::RemoteControlEvent& event) override {
    remoteEvents.push_back(static_cast<int>(event.subtype));
  }
  void suspend(bool) override { ++suspends; }
  void wakeup() override { ++wakeups; }
  void reInit() override { ++reInits; }
  void beginBlockVolumeUpdates() override { ++volumeBlocks; }
  void viewWillAppear(bool animated) override {
    NowPlayingBase::viewWillAppear(animated);
    ++willAppear;
  }

  std::vector<std::string> pages;
  std::vector<std::shared_ptr<platform::ui::ViewController>> contextMenus;
  std::vector<int> remoteEvents;
  int suspends = 0;
  int wakeups = 0;
  int reInits = 0;
  int volumeBlocks = 0;
  int willAppear = 0;
};

// Registers the fake as the "NPMainWindow" layout; answers it.
inline std::shared_ptr<FakeNowPlaying> registerFakeNowPlaying() {
  auto np = std::make_shared<FakeNowPlaying>();
  ScreenRegistry::registerLayout(layouts::kNowPlaying, layouts::NowPlayingFactory([np] { return np; }));
  return np;
}

// A shell with Now Playing from the layout and the given container; it
// records context menus and the built-in menu items asked for.
class FakeShell : public YVShell {
 public:
  explicit FakeShell(YVTabBarInterface* tabs = nullptr) : m_tabs(tabs) {}

  YVTabBarInterface* tabBarController() const override { return m_tabs; }
  std::shared_ptr<NowPlayingBase> getNowPlaying() override {
    if (!m_np) m_np = ScreenRegistry::loadLayout<NowPlayingBase>(layouts::kNowPlaying);
    return m_np;
  }
  std::shared_ptr<NowPlayingBase> NPviewController() const override { return m_np; }
  void showNowPlayingOnController(platform::ui::NavigationController* nav, bool animated) override {
    auto np = getNowPlaying();
    if (!np || !nav) return;
    for (const auto& c : nav->viewControllers()) {
      if (c == np) return;
    }
    nav->pushViewController(np, animated);
  }
  void showContextMenu(std::shared_ptr<platform::ui::ViewController> menu) override {
    contextMenus.push_back(std::move(menu));
  }
  bool npOnTop() const override { return onTop; }
  void setNpOnTop(bool value) override { onTop = value; }

  std::vector<std::shared_ptr<platform::ui::ViewController>> contextMenus;
  bool onTop = false;
  std::vector<std::pair<uint32_t, Value>> addedMenuItems;
  std::vector<uint32_t> removedMenuItems;

 protected:
  void addBuiltinMenuItems(uint32_t mask, const Value& original) override { addedMenuItems.emplace_back(mask, original); }
  void removeBuiltinMenuItems(uint32_t mask) override { removedMenuItems.push_back(mask); }

 private:
  YVTabBarInterface* m_tabs;
  std::shared_ptr<NowPlayingBase> m_np;
};

}  // namespace yarvo::test
