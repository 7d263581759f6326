#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/net/FacebookSession.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

// The modal screen of "Share on Facebook": it shows nothing of its own;
// once it appears it opens the Facebook feed dialog for its item, and any
// end of the dialog (posted, left, failed) takes it away. Main thread only.
class FBShareController final : public platform::ui::ViewController, public platform::net::FacebookDialogDelegate {
 public:
  static constexpr const char* kClassName = "FBShareController";

  // The screen for an item dictionary; null without one (or an empty one).
  static std::shared_ptr<FBShareController> initWithData(const Value& item);

  // The feed dialog's parameters for an item: "user_message_prompt",
  // "message" (the sharing text, with the link only when it is no web
  // link), "attachment" (JSON: "name", "description" and, for a web link,
  // "href") and, for a web link, "link".
  static Value _setupMessage(const Value& item);
  // Opens the feed dialog for the item, with no delegate.
  static void createFacebookPostDialog(const Value& item);

  explicit FBShareController(Value item);

  const Value& trackData() const { return m_trackData; }

  void loadView() override;
  void viewDidAppear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation) const override { return true; }

  void dialogDidComplete() override;
  void dialogDidNotComplete() override;
  void dialogDidFail(const std::string& error) override;

 private:
  void close();

  Value m_trackData;
  bool m_opened = false;
  bool m_closed = false;
};

}  // namespace yarvo
