#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace yarvo {

// The one-time announcement on a tablet of the edition made for it: a
// page with a button to its store page and one to close. The two store
// addresses (one for the regions "US", "CA" and "JP", one for the others)
// are services settings ("store": "edition_us_ca_jp", "edition_other");
// without them there is nothing to announce. Main thread only.
class EditionAnnounceSplash final : public platform::ui::ViewController {
 public:
  // The layout "EditionAnnounceSplash": null without store addresses.
  static std::shared_ptr<platform::ui::ViewController> make();
  // The store page for a locale identifier ("en_US").
  static std::string storeAddressFor(const std::string& localeIdentifier);

  void loadView() override;
  void viewDidLoad() override;
  void goToAppStore();
  void dismissMe();
};

}  // namespace yarvo
