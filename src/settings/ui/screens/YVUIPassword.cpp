/*
 * Asks for a server's user name and password and settles the authentication challenge that needed
 * them. loadView builds the tagged views, viewDidLoad adjusts them, and setServer fills them for
 * one server and stores its challenge. The dialog then ends through done or cancel, which both
 * take the challenge out of m_challenge, hand it to YVPasswordQuest and close through finish. A
 * challenge still held when the dialog is destroyed or given another one is cancelled, so none is
 * dropped without an outcome.
 */
#include "settings/ui/screens/YVUIPassword.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "server/appstate/YVAppState.h"
#include "server/connection/YVPasswordQuest.h"
#include "server/YVServer.h"
#include "settings/ui/screens/SettingsTables.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr double kFieldHeight = 31;  // the layout's, before viewDidLoad adds 10

// Zero lines means no limit on the count, so a long prompt or address wraps within the frame's
// height. The tag is how later code finds the label again, as no member points to it.
std::shared_ptr<Label> makeLabel(int tag, const Rect& frame, const Font& font) {
  auto label = std::make_shared<Label>(frame);
  label->setTag(tag);
  label->setFont(font);
  label->setNumberOfLines(0);
  label->setLineBreakMode(LineBreakMode::WordWrap);
  label->setTextAlignment(TextAlignment::Center);
  label->setTextColor(Color::rgb255(76, 86, 108));
  label->setBackgroundColor(Color::clear());
  label->setAutoresizingMask(Autoresize::FlexibleWidth);
  return label;
}

}  // namespace

YVUIPassword::YVUIPassword() = default;

YVUIPassword::~YVUIPassword() {
  // A dialog that goes unanswered leaves its request waiting no longer.
  if (m_challenge) YVPasswordQuest::cancel(m_challenge);
}

// The tags set here are the only link between these views and the rest of the class. Both fields
// must exist under their tags, because the code that fills and reads them uses the lookup results
// without a null check.
void YVUIPassword::loadView() {
  const Rect app = Screen::main().applicationFrame();
  auto root = std::make_shared<View>(Rect(0, 0, app.width(), app.height()));
  root->setBackgroundColor(Color::rgb255(243, 247, 252));
  root->setAutoresizingMask(Autoresize::FlexibleSize);
  const double width = app.width() - 40;
  root->addSubview(makeLabel(kPromptTag, Rect(20, 20, width, 44), Font::systemFont(15)));
  root->addSubview(makeLabel(kServerTag, Rect(20, 66, width, 22), Font::boldSystemFont(15)));
  const double fieldY[] = {100, 150};
  const int tags[] = {kUserTag, kPasswordTag};
  for (int i = 0; i < 2; ++i) {
    auto field = std::make_shared<TextField>(Rect(20, fieldY[i], width, kFieldHeight));
    field->setTag(tags[i]);
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    settings::configureEntryField(*field, KeyboardType::Default, tags[i] == kPasswordTag);
    field->setReturnKeyType(tags[i] == kPasswordTag ? ReturnKeyType::Done : ReturnKeyType::Next);
    field->setAutoresizingMask(Autoresize::FlexibleWidth);
    field->setDelegate(this);
    root->addSubview(field);
  }
  setView(root);
}

void YVUIPassword::viewDidLoad() {
  YVPasswordScreen::viewDidLoad();
  if (NavigationController* nav = navigationController()) nav->navigationBar()->setTintColor(Color::rgb255(23, 59, 102));
  setTitle(YVAppState::globalDictString("SETUP_PASSWORD", "Password"));
  navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(
      BarButtonSystemItem::Cancel, ControlAction::make(this, "cancel:", &YVUIPassword::cancel)));
  navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(
      BarButtonSystemItem::Done, ControlAction::make(this, "done:", &YVUIPassword::done)));
  for (TextField* field : {userField(), passwordField()}) {
    Rect frame = field->frame();
    frame.size.height += 10;
    field->setFrame(frame);
    field->setFont(Font::boldSystemFont(16));
  }
  // The password field moves down with the taller user field.
  Rect frame = passwordField()->frame();
  // With the user field at 100 and now 41 tall, its bottom is 141 and the password field goes to
  // 151. This has to follow the loop, which sets the final heights.
  frame.origin.y = userField()->frame().maxY() + 10;
  passwordField()->setFrame(frame);
  if (auto* prompt = dynamic_cast<Label*>(view()->viewWithTag(kPromptTag))) {
    prompt->setText(localizedString("Please enter username and password for server"));
  }
}

void YVUIPassword::viewDidAppear(bool animated) {
  YVPasswordScreen::viewDidAppear(animated);
  userField()->becomeFirstResponder();
}

// Looked up in the view on each call; the cast gives null when the tagged view is missing or is
// not a text field.
TextField* YVUIPassword::userField() { return dynamic_cast<TextField*>(view()->viewWithTag(kUserTag)); }

TextField* YVUIPassword::passwordField() { return dynamic_cast<TextField*>(view()->viewWithTag(kPasswordTag)); }

// Passing the challenge already held keeps it pending, while a different one, or null, cancels the
// old one first. Without a credential both fields are emptied, so text typed for an earlier server
// does not carry over to the next.
void YVUIPassword::setServer(const std::shared_ptr<YVServer>& server,
                             const std::shared_ptr<platform::net::AuthChallenge>& challenge,
                             const std::optional<platform::net::HttpCredential>& credential) {
  // A challenge this dialog still holds is over once another takes its place.
  if (m_challenge && m_challenge != challenge) YVPasswordQuest::cancel(m_challenge);
  m_server = server;
  m_challenge = challenge;
  if (auto* label = dynamic_cast<Label*>(view()->viewWithTag(kServerTag))) {
    label->setText(server ? server->urlIdentity() : std::string());
  }
  userField()->setPlaceholder(YVAppState::globalDictString("SETUP_USERNAME", "Username"));
  passwordField()->setPlaceholder(YVAppState::globalDictString("SETUP_PASSWORD", "Password"));
  userField()->setText(credential ? credential->user : std::string());
  passwordField()->setText(credential ? credential->password : std::string());
}

void YVUIPassword::done() {
  // Holds the dialog until the method returns, since confirming or dismissing could let go of the
  // last other reference while members are still in use.
  auto keep = shared_from_this();
  const std::string user = userField()->text();
  const std::string password = passwordField()->text();
  // The member is emptied before the call, so a setServer that arrives during it, or the
  // destructor later, finds no challenge to cancel after it has been answered.
  auto challenge = std::move(m_challenge);
  m_challenge.reset();
  // Only the server that asked, and its own stream, get the credential.
  YVPasswordQuest::confirm(m_server.lock(), challenge, user, password);
  // The typed password does not stay in the field once it has been handed over; the user name is
  // left.
  passwordField()->setText("");
  finish();
}

// Keeps the same order as done: hold the dialog, empty the member, settle the challenge, then
// close.
void YVUIPassword::cancel() {
  auto keep = shared_from_this();
  auto challenge = std::move(m_challenge);
  m_challenge.reset();
  YVPasswordQuest::cancel(challenge);
  passwordField()->setText("");
  finish();
}

// Both callers have already emptied m_challenge, so this deals only with the screen. The active
// mark goes first, so isActive is false before the dismissal starts.
void YVUIPassword::finish() {
  m_active = false;
  for (TextField* field : {userField(), passwordField()}) {
    if (field->isFirstResponder()) field->resignFirstResponder();
  }
  if (NavigationController* nav = navigationController()) {
    // Dismisses only a navigation controller that was presented; in any other setting the dialog
    // stays where it is and is merely inactive.
    if (nav->presentingViewController()) nav->dismissModalViewControllerAnimated(true);
  }
}

bool YVUIPassword::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const {
  return orientation == InterfaceOrientation::Portrait;
}

// Return in the user field moves on to the password, and in the password field it submits as the
// Done button does. After done() no member is read, as the reference it held is gone by then.
bool YVUIPassword::textFieldShouldReturn(TextField& field) {
  if (&field == userField()) {
    passwordField()->becomeFirstResponder();
    return false;
  }
  if (&field == passwordField()) {
    done();
    return true;
  }
  return false;
}

}  // namespace yarvo
