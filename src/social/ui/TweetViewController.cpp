/*
 * Lets the user write a status about a track and sends it through TwitterManager. TweetComposer
 * holds the rules for the text, the counter and the link; the methods here pass it the current
 * text and then call applyControls to show its state. loadView builds the views, and viewDidLoad
 * fills them and creates the composer through _setupTweet, so nothing that uses the composer may
 * run earlier. A request for a short link may still be running while the user types, and its
 * answer comes back to processShortyURL.
 */
#include "social/ui/TweetViewController.h"

#include "nowplaying/NPUIMultiStateButton.h"
#include "platform/foundation/Text.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "settings/ui/OneButtonAlert.h"
#include "social/BVRadiosLinks.h"
#include "social/TwitterManager.h"
#include "social/YVBitLyRequest.h"
#include "social/ui/BVRadiosMenus.h"
#include "social/ui/LocalTwitterUIDelegate.h"
#include "social/ui/LoginViewController.h"

namespace yarvo {

namespace ui = platform::ui;
using platform::utf16Length;
using ui::localizedString;

namespace {

// The text view of the compose screen: Ctrl+Return sends.
class TweetTextView final : public ui::TextView {
 public:
  TweetTextView(const ui::Rect& frame, std::function<void()> send) : ui::TextView(frame), m_send(std::move(send)) {}

  // Returning true marks the key as handled, so Ctrl+Return adds no line break; other keys keep
  // the normal editing.
  bool keyDown(const ui::KeyEvent& key) override {
    if (key.key == ui::KeyEvent::Key::Return && key.control) {
      if (m_send) m_send();
      return true;
    }
    return ui::TextView::keyDown(key);
  }

 private:
  std::function<void()> m_send;
};

std::shared_ptr<ui::Button> markButton(const ui::Rect& frame, const std::string& mark) {
  auto button = std::make_shared<ui::Button>(frame, ui::ButtonType::RoundedRect);
  button->setTitle(mark, ui::ControlState::Normal);
  return button;
}

}  // namespace

// Anything that is not an object becomes an empty one, so the link search and the composer get an
// object in each case.
TweetViewController::TweetViewController(Value trackData)
    : m_trackData(trackData.is_object() ? std::move(trackData) : Value::object()) {}

// The request's callbacks capture this, so one still running is cancelled before the object goes.
TweetViewController::~TweetViewController() {
  if (m_bitLyRequest) m_bitLyRequest->cancel();
}

// The layout "TweetView".
void TweetViewController::loadView() {
  auto root = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 460));
  m_navBar = std::make_shared<ui::NavigationBar>(ui::Rect(0, 0, 320, ui::NavigationBar::kHeight));
  m_navBar->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  m_titleBar = std::make_shared<ui::NavigationItem>();
  m_titleBar->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(
      ui::BarButtonSystemItem::Cancel, ui::ControlAction::make(this, "dismissMe", &TweetViewController::dismissMe)));
  m_tweetButton = std::make_shared<ui::BarButtonItem>(
      "Tweet", ui::BarButtonItemStyle::Done, ui::ControlAction::make(this, "tweet", &TweetViewController::tweet));
  m_titleBar->setRightBarButtonItem(m_tweetButton);
  m_navBar->pushNavigationItem(m_titleBar, false);

  // The text view is shared and could outlive the controller; the token keeps its send callback
  // from using a destroyed this.
  std::weak_ptr<const void> life = lifeToken();
  m_textView = std::make_shared<TweetTextView>(ui::Rect(8, 52, 304, 120), [this, life] {
    if (!life.expired()) tweet();
  });
  m_textView->setFont(ui::Font::systemFont(17));
  m_textView->setBackgroundColor(ui::Color::whiteColor());
  m_textView->setCornerRadius(6);
  m_textView->setAutoresizingMask(ui::Autoresize::FlexibleWidth);
  m_textView->setDelegate(this);

  m_atButton = markButton({8, 180, 44, 32}, "@");
  m_atButton->addTarget(ui::ControlAction::make(this, "addAt", &TweetViewController::addAt),
                        ui::ControlEvent::TouchUpInside);
  m_hashButton = markButton({60, 180, 44, 32}, "#");
  m_hashButton->addTarget(ui::ControlAction::make(this, "addHash", &TweetViewController::addHash),
                          ui::ControlEvent::TouchUpInside);
  m_charCount = std::make_shared<ui::Label>(ui::Rect(232, 180, 80, 32));
  m_charCount->setTextAlignment(ui::TextAlignment::Right);
  m_charCount->setFont(ui::Font::boldSystemFont(17));
  m_charCount->setBackgroundColor(ui::Color::clear());
  m_charCount->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin);

  m_urlSwitch = std::make_shared<NPUIMultiStateButton>(ui::Rect(8, 222, 32, 32));
  m_linkTypeImage = std::make_shared<ui::ImageView>(ui::Rect(46, 222, 32, 32));
  m_urlLabel = std::make_shared<ui::Label>(ui::Rect(84, 222, 228, 32));
  m_urlLabel->setFont(ui::Font::systemFont(13));
  m_urlLabel->setBackgroundColor(ui::Color::clear());
  m_urlLabel->setAutoresizingMask(ui::Autoresize::FlexibleWidth);

  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           m_navBar, m_textView, m_atButton, m_hashButton, m_charCount, m_urlSwitch, m_linkTypeImage, m_urlLabel})
    root->addSubview(view);
  setView(root);
}

void TweetViewController::viewDidLoad() {
  view()->setAutoresizingMask(ui::Autoresize::FlexibleSize);
  view()->setBackgroundColor(LoginViewController::pageColor());
  m_tweetButton->setTitle(localizedString("Tweet"));
  const auto toggle = ui::ControlAction::make(this, "switchUseURL", &TweetViewController::switchUseURL);
  // Both states run the same action, and applyControls then sets the mode from the composer. The
  // mode names must match the ones used there.
  m_urlSwitch->addStateWithMode("on", toggle, ui::Image::named("checkBarBlack.png"));
  m_urlSwitch->setAccessibilityLabel(localizedString("Include URL"), "on");
  m_urlSwitch->addStateWithMode("off", toggle, ui::Image::named("unCheckBarBlack.png"));
  m_urlSwitch->setAccessibilityLabel(localizedString("Don't include URL"), "off");
  m_titleBar->setTitle(localizedString("New Tweet"));
  m_navBar->setTintColor(ui::Color::rgb255(23, 59, 102));
  // The views and the switch's two states must exist by now, because _setupTweet ends up setting
  // the text, the mode and the counter.
  _setupTweet();
  LocalTwitterUIDelegate::getInstance().setTweetController(
      std::static_pointer_cast<TweetViewController>(shared_from_this()));
}

void TweetViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  m_textView->becomeFirstResponder();
}

// Creates the composer, shows its first text and asks for a short link if the track has one. The
// description stays null when no link is found or no share data can be made from it, and the link
// image is then left unset.
void TweetViewController::_setupTweet() {
  Value description;
  if (auto link = BVRadiosLinks::findUrl(m_trackData)) {
    if (auto share = BVRadiosLinks::createLinkShareData(*link)) description = *share;
  }
  m_composer = std::make_unique<TweetComposer>(m_trackData, description);
  m_textView->setText(m_composer->setupTweet());
  if (description.is_object()) m_linkTypeImage->setImage(BVRadiosMenus::iconOf(description));
  // Comes before the early return, so that the counter and the hidden link controls are right for
  // a track without a link too.
  applyControls();
  // The shortener only has work with a link.
  const auto link = m_composer->link();
  if (!link) return;
  m_bitLyRequest = YVBitLyRequest::requestWithURLString(*link);
  // The target is set before the call, so the answer has somewhere to go however soon it arrives.
  m_bitLyRequest->setTarget(
      platform::makeAction<const std::string&, const std::string&>(
          this, [this](const std::string& s, const std::string& l) { processShortyURL(s, l); }),
      platform::makeAction<const std::string&, YVJSONRPCRequest*>(
          this, [this](const std::string& error, YVJSONRPCRequest* r) { processShortyURLError(error, r); }));
  m_bitLyRequest->call();
}

// Copies the composer's state to the views and decides nothing itself. Call it after each composer
// call that may change the counter or the link, or the screen shows old values.
void TweetViewController::applyControls() {
  const auto& c = m_composer->controls();
  m_urlSwitch->setMode(c.switchOn ? "on" : "off");
  m_urlSwitch->setEnabled(c.switchEnabled);
  m_urlSwitch->setHidden(c.switchHidden);
  m_urlLabel->setText(c.linkText);
  m_urlLabel->setHidden(c.linkHidden);
  m_urlLabel->setTextColor(c.linkGrey ? ui::Color::lightGray() : ui::Color::black());
  m_linkTypeImage->setHidden(c.imageHidden);
  const std::string counter = std::to_string(c.counter);
  m_charCount->setText(counter);
  m_charCount->setAccessibilityLabel(localizedString("Characters left"));
  m_charCount->setAccessibilityValue(counter);
}

// The composer gets the text as it stands now and whether the user has changed it, and returns a
// new text only if one should be shown. The controls are refreshed in both cases, since the link
// itself may differ.
void TweetViewController::processShortyURL(const std::string& shortLink, const std::string& longLink) {
  m_bitLyRequest.reset();
  if (auto rebuilt = m_composer->processShortyURL(shortLink, longLink, m_changed, m_textView->text())) {
    m_textView->setText(*rebuilt);
  }
  applyControls();
}

// A failed request leaves the text and the link as they are, so the status can still be sent with
// what the composer holds.
void TweetViewController::processShortyURLError(const std::string&, YVJSONRPCRequest*) { m_bitLyRequest.reset(); }

// The mark goes at the end of the text, wherever the cursor is. The length is tested before the
// text is set: after 10 UTF-16 units, "@" is tested as 11.
void TweetViewController::addMark(const std::string& mark) {
  const std::string text = m_textView->text() + mark;
  if (m_composer->_checkText(utf16Length(text))) m_textView->setText(text);
  m_changed = true;
  applyControls();
}

void TweetViewController::addAt() { addMark("@"); }
void TweetViewController::addHash() { addMark("#"); }

// The composer flips the choice against the current text, because including or leaving out the
// link changes the characters left.
void TweetViewController::switchUseURL() {
  m_composer->switchUseURL(m_textView->text());
  m_changed = true;
  applyControls();
}

// The flag is set before anything else, so a second click or Ctrl+Return while the screen closes
// sends nothing. An empty status shows an alert instead, and the screen closes in that case too.
void TweetViewController::tweet() {
  if (m_cancelled) return;
  m_cancelled = true;
  m_textView->resignFirstResponder();
  if (auto status = m_composer->statusFor(m_textView->text())) {
    TwitterManager::getInstance().tweet(*status);
  } else {
    showOneButtonAlert(localizedString("Tweet"), localizedString("Your tweet is empty!"), localizedString("OK"));
  }
  dismissMe();
}

// Setting the flag here as well keeps Ctrl+Return from sending during the closing animation after
// Cancel.
void TweetViewController::dismissMe() {
  m_cancelled = true;
  dismissModalViewControllerAnimated(true);
}

bool TweetViewController::textViewShouldEndEditing(ui::TextView&) {
  // Losing the focus (a click elsewhere, the window going to the back)
  // sends nothing: only Tweet does.
  return true;
}

// Works out the length the text would have and refuses the edit if the composer finds it too long.
// The controls are refreshed for a refused edit as well.
bool TweetViewController::textViewShouldChangeText(ui::TextView& view, ui::TextRange range,
                                                   const std::string& replacement) {
  const std::string& text = view.text();
  // Clamping keeps substr within the text, as it throws for a start past the end.
  const size_t from = std::min(range.location, text.size());
  const size_t length = std::min(range.length, text.size() - from);
  // The range counts bytes of UTF-8 while the budget counts UTF-16 units, so the replaced part is
  // measured by itself. Replacing the two-byte "é" in "héllo" with "ab" gives 5 - 1 + 2 = 6.
  const size_t proposed =
      utf16Length(text) - utf16Length(std::string_view(text).substr(from, length)) + utf16Length(replacement);
  const bool fits = m_composer->_checkText(proposed);
  if (fits) m_changed = true;
  applyControls();
  return fits;
}

}  // namespace yarvo
