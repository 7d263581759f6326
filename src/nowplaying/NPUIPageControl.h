#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/PageControl.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

// Now Playing's page dots. It keeps the page list so that the screen
// reader can say which page shows ("Page 2 of 3, Now Playing"). Main
// thread.
class NPUIPageControl : public platform::ui::PageControl {
 public:
  explicit NPUIPageControl(const platform::ui::Rect& frame = {});

  const std::vector<std::shared_ptr<platform::ui::ViewController>>& pageViewControllers() const { return m_pages; }
  void setPageViewControllers(std::vector<std::shared_ptr<platform::ui::ViewController>> pages) {
    m_pages = std::move(pages);
  }

  // The localised "Page %D of %D, %@": the current page counted from 1,
  // the number of pages and the shown page's spoken title, else its name,
  // else "undefined" (also for a current page beyond the list).
  std::string accessibilityLabel() const override;
  std::string accessibilityHint() const override;

 private:
  std::string shownPageName() const;

  std::vector<std::shared_ptr<platform::ui::ViewController>> m_pages;
};

}  // namespace yarvo
