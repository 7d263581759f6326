/*
 * Converts an item into the parameters of Facebook's feed dialog and opens that dialog on the
 * shared session. The screen does so on its first appearance, with itself as delegate, and the
 * three dialog callbacks all end in close; createFacebookPostDialog opens the same dialog without
 * a screen.
 */
#include "social/ui/FBShareController.h"

#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/View.h"
#include "social/YVFacebook.h"
#include "social/ui/BVRadiosMenus.h"

namespace yarvo {

namespace ui = platform::ui;

namespace {

// A link into the application's own scheme is no page of the web.
bool isWebLink(const std::string& link) { return !platform::toLowerAscii(link).starts_with("yarvo"); }

}  // namespace

std::shared_ptr<FBShareController> FBShareController::initWithData(const Value& item) {
  if (!item.is_object() || item.empty()) return nullptr;
  return std::make_shared<FBShareController>(item);
}

FBShareController::FBShareController(Value item) : m_trackData(std::move(item)) {}

Value FBShareController::_setupMessage(const Value& item) {
  const auto shareLink = BVRadiosMenus::shareLinkOf(item);
  const bool webLink = shareLink && isWebLink(*shareLink);
  // The link travels once: a web link goes into "href" and "link" below and stays out of the text,
  // while a link in the application's own scheme can only go into the text.
  const std::string sharing = BVRadiosMenus::createSharingString(item, !webLink);
  std::string name = sharing;
  // The first key present wins, so an item with title "Blue" and text "Jazz FM" is named "Blue"
  // although its message says "Jazz FM". With none of the three, the whole sharing text is the
  // name.
  for (const char* key : {"title", "text", "remote_title"}) {
    if (auto text = stringForKey(item, key)) {
      name = *text;
      break;
    }
  }
  Value attachment{{"name", name}, {"description", sharing}};
  // Has to come before the attachment is turned into JSON text, as later changes would not reach
  // the parameters.
  if (webLink) attachment["href"] = *shareLink;
  Value parameters{{"user_message_prompt", "Share on Facebook"},
                   {"message", sharing},
                   {"attachment", toJsonText(attachment)}};
  if (webLink) parameters["link"] = *shareLink;
  return parameters;
}

void FBShareController::createFacebookPostDialog(const Value& item) {
  YVFacebook::sharedInstance().dialog("feed", _setupMessage(item));
}

void FBShareController::loadView() {
  auto view = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 460));
  view->setBackgroundColor(ui::Color::clear());
  setView(view);
}

void FBShareController::viewDidAppear(bool animated) {
  // The dialog's own screen covers this one; it opens once.
  if (!m_opened) {
    // Set before the dialog opens, because this method runs again whenever the screen reappears,
    // for instance once the dialog's own screen has gone.
    m_opened = true;
    YVFacebook::sharedInstance().dialog("feed", _setupMessage(m_trackData), this);
  }
  ViewController::viewDidAppear(animated);
}

void FBShareController::dialogDidComplete() { close(); }

void FBShareController::dialogDidNotComplete() { close(); }

void FBShareController::dialogDidFail(const std::string&) { close(); }

// The screen itself goes (with the dialog's screen it presents), through
// its presenter: dismissing from here would take only the dialog away.
void FBShareController::close() {
  // The first end of the dialog counts; a further callback must not dismiss a second time.
  if (m_closed) return;
  m_closed = true;
  ui::ViewController* presenter = presentingViewController();
  // The parent stands in when no presenter is known. With neither, nothing is dismissed.
  if (!presenter) presenter = parentViewController();
  if (presenter) presenter->dismissPresentedViewController(*this, true);
}

}  // namespace yarvo
