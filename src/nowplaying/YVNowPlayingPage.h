#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace yarvo {

namespace platform::ui {
class View;
}

// The contract of a Now Playing page (the Multi Player page, the cover
// page, the Playlist page). The first three are required; the others are
// answered only by pages that have them: their defaults say "not
// answered".
class YVNowPlayingPage {
 public:
  virtual ~YVNowPlayingPage() = default;

  // The fixed name that moving to a page by name uses.
  virtual std::string pageName() const = 0;
  // The spoken name.
  virtual std::string pageTitle() const = 0;
  // A title for screens shown inside the page's navigation; none for most.
  virtual std::optional<std::string> universalPageTitle() const = 0;

  // A button for the toolbar; null when the page has none.
  virtual std::shared_ptr<platform::ui::View> rightToolbarButton() { return nullptr; }
  // Whether the page edits; the edit button is shown for it.
  virtual bool answersToggleEdit() const { return false; }
  virtual void doToggleEdit() {}
  // The edit button's spoken label; none when the page has none.
  virtual std::optional<std::string> getEditLabel() const { return std::nullopt; }
  // Goes one step back inside the page: true when it did, false when it
  // could not, none when the page has no steps of its own.
  virtual std::optional<bool> goBackAnimated(bool animated) {
    (void)animated;
    return std::nullopt;
  }
  virtual std::optional<bool> canGoBack() const { return std::nullopt; }
  // Goes to the page's start; false when the page has no start of its own.
  virtual bool goHomeAnimated(bool animated) {
    (void)animated;
    return false;
  }
  // The insets for screens shown inside the page (a page whose container
  // covers part of them); none when the page does not adapt them.
  virtual std::optional<platform::ui::EdgeInsets> adaptInsets(const platform::ui::EdgeInsets& insets) const {
    (void)insets;
    return std::nullopt;
  }
};

}  // namespace yarvo
