#pragma once

// The menu screens under test: the browse screens' fixture (virtual clock,
// the shell's double, the recording player transport and a current player,
// the lists' fake loaders, recording track lists and context menus), the
// menu screens registered, and recording stand-ins for the text page, the
// browser and the track menus.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browse/YVSortCodes.h"
#include "browse/ui/BrowseUiTestSupport.h"
#include "menus/YVMenu.h"
#include "menus/ui/BVMenu.h"
#include "menus/ui/MenuCellRegistry.h"
#include "menus/ui/MenuScreens.h"
#include "menus/ui/MenuSeams.h"
#include "platform/foundation/ValueAccess.h"
#include "server/connection/YVCometdRequest.h"

namespace yarvo::test {

// A screen of another library with what it was made with.
struct OpenedScreen : platform::ui::ViewController {
  std::string title;
  std::string text;
  Value command;
  Value windowFields;
  Value item;
};

struct MenuUiFixture : BrowseUiFixture {
  std::vector<std::shared_ptr<OpenedScreen>> textPages;
  std::vector<std::shared_ptr<OpenedScreen>> websites;
  std::vector<std::shared_ptr<OpenedScreen>> trackMenus;

  void SetUp() override {
    BrowseUiFixture::SetUp();
    YVMenu::releaseMaster();
    YVMenu::clearAllMenus();
    MenuCellRegistry::clear();
    registerMenuScreens();
    // The menu screens' own tests see which context menu a row asks for.
    recordContextMenus();
    ScreenRegistry::registerLayout(menus::kTextPage, menus::TextPageFactory([this](std::string text, std::string title) {
                                     auto page = std::make_shared<OpenedScreen>();
                                     page->text = std::move(text);
                                     page->title = std::move(title);
                                     textPages.push_back(page);
                                     return page;
                                   }));
    ScreenRegistry::registerLayout(menus::kWebsite, menus::WebsiteFactory([this](std::string link) {
                                     auto page = std::make_shared<OpenedScreen>();
                                     page->text = std::move(link);
                                     websites.push_back(page);
                                     return page;
                                   }));
    ScreenRegistry::registerLayout(menus::kTracksMenu,
                                   menus::TracksMenuFactory([this](std::string title, Value command, Value window, Value parent) {
                                     auto menu = std::make_shared<OpenedScreen>();
                                     menu->title = std::move(title);
                                     menu->command = std::move(command);
                                     menu->windowFields = std::move(window);
                                     menu->item = std::move(parent);
                                     trackMenus.push_back(menu);
                                     return menu;
                                   }));
  }
  void TearDown() override {
    YVMenu::releaseMaster();
    YVMenu::clearAllMenus();
    BrowseUiFixture::TearDown();
  }

  static Value command(const char* word = "items") {
    return Value{{"cmd", Value::array({word})}, {"params", {{"menu", 1}}}};
  }
  // A server menu whose first page holds the rows (and the base fields).
  std::shared_ptr<BVMenu> menuWith(const Value& rows, const Value& base = Value(), const std::string& title = "Menu",
                                   int32_t sort = SortOrderText) {
    auto menu = BVMenu::initWithTitle(title, command(), Value(), Value(), sort);
    Value page = {{"count", rows.size()}, {"item_loop", rows}};
    if (!base.is_null()) page["base"] = base;
    loaders.last().page(page);
    settle(*menu->myList());
    return menu;
  }
  static platform::ui::IndexPath row(int r) { return {0, r}; }

  // The command words of every command sent for the player, in order.
  std::vector<Value> sentWords() const {
    std::vector<Value> out;
    for (const auto& post : transport->posts) {
      for (const auto& m : post.messages) {
        if (m.kind != YVPlayerRequest::kRequest) continue;
        if (auto words = YVCometdRequest::commandWords(m.fragment)) out.push_back(*words);
      }
    }
    return out;
  }
  // The id of the last command sent.
  int32_t lastId() const {
    for (auto post = transport->posts.rbegin(); post != transport->posts.rend(); ++post) {
      if (!post->messages.empty()) return post->messages.back().id;
    }
    return -1;
  }
  platform::ui::ViewController* top() const { return nav ? nav->topViewController() : nullptr; }
};

}  // namespace yarvo::test
