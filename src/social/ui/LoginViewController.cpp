#include "social/ui/LoginViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Switch.h"
#include "server/connection/ServerStream.h"
#include "server/YVServer.h"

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

  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           m_statusLabel, m_explanationLabel, m_loginButton, m_logoutButton, m_homeMenuLabel, m_homeMenuSwitch,
           m_homeMenuExplanationLabel})
    m_contentView->addSubview(view);
  scroll->addSubview(m_contentView);
  setView(scroll);
}

void LoginViewController::viewDidLoad() {
  view()->setAutoresizingMask(ui::Autoresize::FlexibleSize);
  if (auto* scroll = dynamic_cast<ui::ScrollView*>(view())) scroll->setContentSize(m_contentView->frame().size);
}

void LoginViewController::refreshHomeMenu() {
  auto server = YVServer::currentServer();
  if (server && server->serverStream()) server->serverStream()->createStream(false);
  YVServer::launchNotifications(256, server, server);
}

}  // namespace yarvo
