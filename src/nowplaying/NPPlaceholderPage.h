#pragma once

#include <string>

#include "nowplaying/YVNowPlayingPage.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

// A page of the Now Playing pager whose own screen is not there yet: it
// answers the page contract with its name and title and shows its title
// on a dark page. Main thread.
class NPPlaceholderPage : public platform::ui::ViewController, public YVNowPlayingPage {
 public:
  NPPlaceholderPage(std::string name, std::string title);

  std::string pageName() const override { return m_name; }
  std::string pageTitle() const override { return m_title; }
  std::optional<std::string> universalPageTitle() const override { return std::nullopt; }

  void loadView() override;

 private:
  std::string m_name;
  std::string m_title;
};

}  // namespace yarvo
