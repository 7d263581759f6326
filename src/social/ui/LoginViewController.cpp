#include "social/ui/LoginViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Switch.h"
#include "social/RefreshHomeMenu.h"

namespace yarvo {

namespace ui = platform::ui;

namespace {

std::shared_ptr<ui::Label> makeLabel(const ui::Rect& frame, double size, bool bold, int lines) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(bold ? ui::Font::boldSystemFont(size) : ui::Font::systemFont(size));
  label->setBackgroundColor(ui::Color::clear());
  label->setNumberOfLines(lines);
  label->setTextAlignment(ui::TextAlignment::Center);
  return label;
}

}  // namespace

LoginViewController::LoginViewController(const std::string& rootTitle, const Value&) {
  setTitle(rootTitle);
  navigationItem()->setTitle(rootTitle);
}

// The layout "LoginView": a scroll view holding the content view.
void LoginViewController::loadView() {
  auto scroll = std::make_shared<ui::ScrollView>(ui::Rect(0, 0, 320, 416));
  scroll->setDelegate(this);
  m_contentView = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 390));
  m_contentView->setAutoresizingMask(ui::Autoresize::FlexibleWidth);

  m_statusLabel = makeLabel({20, 20, 280, 24}, 17, true, 1);
  m_explanationLabel = makeLabel({20, 52, 280, 80}, 15, false, 4);
  m_loginButton = std::make_shared<ui::Button>(ui::Rect(20, 142, 280, 44), ui::ButtonType::RoundedRect);
  m_loginButton->addTarget(ui::ControlAction::make(this, "logIn", &LoginViewController::logIn),
                           ui::ControlEvent::TouchUpInside);
  m_logoutButton = std::make_shared<ui::Button>(ui::Rect(20, 196, 280, 44), ui::ButtonType::RoundedRect);
  m_logoutButton->addTarget(ui::ControlAction::make(this, "logOut", &LoginViewController::logOut),
                            ui::ControlEvent::TouchUpInside);
  m_homeMenuLabel = makeLabel({20, 268, 180, 27}, 15, true, 1);
  m_homeMenuLabel->setTextAlignment(ui::TextAlignment::Left);
  m_homeMenuSwitch = std::make_shared<ui::Switch>(ui::Rect(206, 268, 94, 27));
  m_homeMenuSwitch->addTarget(
      ui::ControlAction::make(this, "changeHomeMenuState", &LoginViewController::changeHomeMenuState),
      ui::ControlEvent::ValueChanged);
  m_homeMenuExplanationLabel = makeLabel({20, 303, 280, 60}, 13, false, 3);

  // The controls sit in a column of the portrait width that stays centred
  // when the page is wider (landscape).
  auto column = std::make_shared<ui::View>(m_contentView->bounds());
  column->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin | ui::Autoresize::FlexibleRightMargin);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           m_statusLabel, m_explanationLabel, m_loginButton, m_logoutButton, m_homeMenuLabel, m_homeMenuSwitch,
           m_homeMenuExplanationLabel})
    column->addSubview(view);
  m_contentView->addSubview(column);
  scroll->addSubview(m_contentView);
  setView(scroll);
}

void LoginViewController::viewDidLoad() {
  view()->setAutoresizingMask(ui::Autoresize::FlexibleSize);
  if (auto* scroll = dynamic_cast<ui::ScrollView*>(view())) scroll->setContentSize(m_contentView->frame().size);
}

void LoginViewController::setUpPage(const std::string& explanation, const std::string& homeMenuExplanation,
                                    bool onHome) {
  m_homeMenuSwitch->setOn(onHome);
  m_homeMenuLabel->setText(ui::localizedString("Show in Home Menu"));
  m_homeMenuExplanationLabel->setText(homeMenuExplanation);
  m_loginButton->setTitle(ui::localizedString("Authorize"), ui::ControlState::Normal);
  m_logoutButton->setTitle(ui::localizedString("Log Out"), ui::ControlState::Normal);
  m_statusLabel->setTextColor(enabledGreen());
  view()->setBackgroundColor(pageColor());
  m_contentView->setBackgroundColor(pageColor());
  m_explanationLabel->setText(explanation);
}

void LoginViewController::showNotConfigured(const std::string& status, const std::string& explanation) {
  showStatus(status, false);
  m_explanationLabel->setText(explanation);
  for (ui::Control* control : std::initializer_list<ui::Control*>{m_loginButton.get(), m_logoutButton.get(),
                                                                  m_homeMenuSwitch.get()})
    control->setEnabled(false);
}

void LoginViewController::showStatus(const std::string& text, bool on) {
  m_statusLabel->setText(text);
  m_statusLabel->setTextColor(on ? enabledGreen() : ui::Color::redColor());
}

void LoginViewController::refreshHomeMenu() { yarvo::refreshHomeMenu(); }

}  // namespace yarvo
