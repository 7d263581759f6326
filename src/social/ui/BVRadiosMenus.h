#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"
#include "social/BVRadiosLinks.h"

namespace yarvo {

namespace platform::ui {
class ViewController;
}

// The internet-radio screen's class operations on links, screens' half
// (BVRadiosLinks holds the model's): the play menu of a link (Play, Play
// next, Add to end, Save to Favorites and, for the clipboard, Clear
// Clipboard) on the context-menu screen, the "I'm listening to" text and
// the share menu (Twitter, Facebook, mail), and the images of the radio
// screen's tables. The radio screen extends this class. Main thread only.
class BVRadiosMenus : public BVRadiosLinks {
 public:
  // The name and type under which the menu screen finds the link menu
  // (urlContextMenu with a link alone) in the shell's registry.
  static constexpr const char* kLinkMenu = "BVRadios.urlContextMenu";
  using LinkMenuFactory = std::function<std::shared_ptr<platform::ui::ViewController>(std::string)>;

  // The entries of the link menu of playable-link data (an array).
  static Value urlCommandForDict(const Value& data);
  // The context menu of a link, titled by the title (a text, or null), or
  // null when the link cannot be played. A title equal to the localised
  // "Clipboard" adds Clear Clipboard. Null and the link logged while no
  // context-menu screen is registered.
  static std::shared_ptr<platform::ui::ViewController> urlContextMenu(const std::string& link, const Value& title);
  static std::shared_ptr<platform::ui::ViewController> urlContextMenu(const std::string& link);

  // "♪ I'm listening to " and the item (its text, else artist, title and
  // album or remote title), with its public link when asked and there is
  // one.
  static std::string createSharingString(const Value& item, bool includeLink);
  // The share entries of an item: Twitter and Facebook while they are
  // switched on, mail where mail can be written.
  static Value shareCommand(const Value& item);
  // The "Share this..." item that opens them as a context menu.
  static Value shareCommandDict(const Value& item);

  // The images of the tables, null for a key without one.
  static platform::ui::Image serviceIconImage(const std::string& key);
  static platform::ui::Image playButtonImage(const std::string& key);
  // The image a playable-link or share-link data names under "icon".
  static platform::ui::Image iconOf(const Value& data);

 protected:
  BVRadiosMenus() = default;
};

}  // namespace yarvo
