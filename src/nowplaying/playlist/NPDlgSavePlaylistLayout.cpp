// The "NPDlgSavePlaylist" layout, built in code as a layout file would be
// loaded: the dialog's views, its outlets and actions, and which views
// show at first (the toggle, its labels and the overlay do not).
#include "nowplaying/playlist/NPDlgSavePlaylist.h"
#include "nowplaying/playlist/NPDlgSavePlaylistView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// The frames below are laid out for this size; the autoresizing masks let the root, the bar and
// the overlay follow another one.
constexpr double kWidth = 320;
constexpr double kHeight = 460;
constexpr double kMargin = 20;

std::shared_ptr<Label> whiteLabel(const Rect& frame, const Font& font) {
  auto label = std::make_shared<Label>(frame);
  label->setFont(font);
  label->setTextColor(Color::whiteColor());
  label->setBackgroundColor(Color::clear());
  return label;
}

}  // namespace

// Builds the view tree and fills the outlets, leaving the texts to viewDidLoad. Subviews added
// later lie over earlier ones, which is why the overlay comes last.
void NPDlgSavePlaylist::loadView() {
  auto root = std::make_shared<NPDlgSavePlaylistView>(Rect(0, 0, kWidth, kHeight));
  root->setDelegate(this);
  root->setAutoresizingMask(Autoresize::FlexibleSize);
  // Wraps a method without arguments as a control action that ignores the control and the event.
  // The lambda holds the plain this pointer, so it must not run after the dialog is gone.
  auto act = [this](const char* name, void (NPDlgSavePlaylist::*op)()) {
    return ControlAction::make(this, name, [this, op](Control*, const Event*) { (this->*op)(); });
  };

  m_ui.navBar = std::make_shared<NavigationBar>(Rect(0, 0, kWidth, NavigationBar::kHeight));
  m_ui.navBar->setAutoresizingMask(Autoresize::FlexibleWidth);
  m_ui.cancelButton = std::make_shared<BarButtonItem>(BarButtonSystemItem::Cancel, act("dismissMe", &NPDlgSavePlaylist::dismissMe));
  navigationItem()->setLeftBarButtonItem(m_ui.cancelButton);
  // The bar shows the dialog's own navigation item, so the Cancel button and the title that
  // viewDidLoad sets on that item appear in it.
  m_ui.navBar->pushNavigationItem(navigationItemShared(), false);
  root->addSubview(m_ui.navBar);

  m_ui.saveThisLabel = whiteLabel(Rect(kMargin, 62, kWidth - 2 * kMargin, 22), Font::boldSystemFont(17));
  root->addSubview(m_ui.saveThisLabel);

  m_ui.playlistName = std::make_shared<TextField>(Rect(kMargin, 92, kWidth - 2 * kMargin, 31));
  m_ui.playlistName->setBorderStyle(TextBorderStyle::RoundedRect);
  m_ui.playlistName->setFont(Font::systemFont(17));
  m_ui.playlistName->setClearButtonMode(TextFieldViewMode::WhileEditing);
  m_ui.playlistName->setReturnKeyType(ReturnKeyType::Done);
  m_ui.playlistName->setAutocapitalizationType(AutocapitalizationType::Words);
  // Brings the Return key to textFieldShouldReturn; the destructor clears this pointer again.
  m_ui.playlistName->setDelegate(this);
  root->addSubview(m_ui.playlistName);

  m_ui.confirmationButton = std::make_shared<Button>(Rect(kMargin, 138, 30, 30));
  m_ui.confirmationButton->setImage(Image::named("unchecked.png"), ControlState::Normal);
  m_ui.confirmationButton->setImage(Image::named("redChecked.png"), ControlState::Selected);
  // A selected toggle that is being pressed is in both states at once, so that combination gets
  // the checked image too.
  m_ui.confirmationButton->setImage(Image::named("redChecked.png"), ControlState::Selected | ControlState::Highlighted);
  m_ui.confirmationButton->addTarget(act("selectConfirm", &NPDlgSavePlaylist::selectConfirm), ControlEvent::TouchUpInside);
  m_ui.confirmationButton->setHidden(true);
  root->addSubview(m_ui.confirmationButton);

  // The toggle ends at x = 20 + 30 = 50, so 58 leaves a gap of 8; the width is 320 - 58 - 20 =
  // 242, up to the right margin.
  m_ui.confirmOverwriteLabel = whiteLabel(Rect(58, 142, kWidth - 58 - kMargin, 22), Font::boldSystemFont(16));
  m_ui.confirmOverwriteLabel->setHidden(true);
  root->addSubview(m_ui.confirmOverwriteLabel);

  m_ui.overwriteExplanationLabel = whiteLabel(Rect(kMargin, 176, kWidth - 2 * kMargin, 96), Font::systemFont(14));
  // With 0 the number of lines is not limited, so the long warning can wrap; the frame ends at 176
  // + 96 = 272, above the Save button at 290.
  m_ui.overwriteExplanationLabel->setNumberOfLines(0);
  m_ui.overwriteExplanationLabel->setHidden(true);
  root->addSubview(m_ui.overwriteExplanationLabel);

  m_ui.saveButton = std::make_shared<Button>(Rect(kMargin, 290, kWidth - 2 * kMargin, 44));
  m_ui.saveButton->setTitleColor(Color::whiteColor(), ControlState::Normal);
  m_ui.saveButton->titleLabel()->setFont(Font::boldSystemFont(18));
  m_ui.saveButton->addTarget(act("doSave", &NPDlgSavePlaylist::doSave), ControlEvent::TouchUpInside);
  root->addSubview(m_ui.saveButton);

  // Below the bar, so Cancel stays within reach while a check runs.
  m_ui.spinnyOverlay = std::make_shared<View>(Rect(0, NavigationBar::kHeight, kWidth, kHeight - NavigationBar::kHeight));
  m_ui.spinnyOverlay->setAutoresizingMask(Autoresize::FlexibleSize);
  m_ui.spinnyOverlay->setBackgroundColor(Color::black().withAlpha(0.5));
  auto spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
  const Size size = spinner->frame().size;
  // Centred across the layout's width: a spinner 40 wide would start at (320 - 40) / 2 = 140. The
  // 150 counts from the overlay's top, not the root's.
  spinner->setFrame(Rect((kWidth - size.width) / 2, 150, size.width, size.height));
  spinner->startAnimating();
  m_ui.spinnyOverlay->addSubview(spinner);
  m_ui.spinnyOverlay->setHidden(true);
  root->addSubview(m_ui.spinnyOverlay);

  setView(root);
}

}  // namespace yarvo
