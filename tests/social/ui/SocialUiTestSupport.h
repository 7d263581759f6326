#pragma once

// The link menus under test: a stand-in for the context-menu screen that
// keeps what it was asked to show, and a clean app state and registry.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "browse/ui/BrowseSeams.h"
#include "platform/ui/Localized.h"
#include "platform/ui/ViewController.h"
#include "server/appstate/YVAppState.h"
#include "shell/ScreenRegistry.h"
#include "shell/SocialServices.h"

namespace yarvo::test {

// A context menu as the cell kit's screen would be made.
struct MadeContextMenu : platform::ui::ViewController {
  browse::ContextMenuRequest request;
};

struct SocialUiFixture : ::testing::Test {
  std::vector<std::shared_ptr<MadeContextMenu>> menus;

  void SetUp() override {
    ScreenRegistry::clear();
    SocialServices::install({});
    platform::ui::setLocalizedStrings(Value::object());
    for (const char* key : {"partyModeEnabled", "PartyModeKidsMode"}) YVAppState::removeAppStateForKey(Value(key));
  }
  void TearDown() override {
    ScreenRegistry::clear();
    SocialServices::install({});
    platform::ui::setLocalizedStrings(Value::object());
    for (const char* key : {"partyModeEnabled", "PartyModeKidsMode"}) YVAppState::removeAppStateForKey(Value(key));
  }

  void registerContextMenus() {
    ScreenRegistry::registerLayout(browse::kContextMenu,
                                   browse::ContextMenuFactory([this](browse::ContextMenuRequest request) {
                                     auto made = std::make_shared<MadeContextMenu>();
                                     made->request = std::move(request);
                                     menus.push_back(made);
                                     return made;
                                   }));
  }
  static void blockPlay() { YVAppState::addAppState(Value(true), Value("partyModeEnabled")); }
};

// The texts of a menu's entries.
inline std::vector<std::string> textsOf(const Value& entries) {
  std::vector<std::string> texts;
  for (const auto& entry : entries) texts.push_back(entry.value("text", ""));
  return texts;
}

}  // namespace yarvo::test
