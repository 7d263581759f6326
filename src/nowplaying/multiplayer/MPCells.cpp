// The six row kinds of the multi-player tables: how each cell is made and
// how it is filled from a row code.
#include "nowplaying/NPPowerImages.h"
#include "nowplaying/NPUIMPSlider.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "nowplaying/NPUISlider.h"
#include "nowplaying/multiplayer/MPBase.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "server/discovery/WakeOnLan.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/players/YVSyncedPlaylist.h"
#include "settings/BVSPartyModeBase.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// These names connect the states added to the power button with the later setMode call and must
// match in both places.
constexpr const char* kModeOn = "on";
constexpr const char* kModeOff = "off";

std::string text(const char* token, const char* fallback) { return YVAppState::globalDictString(token, fallback); }


ImageView* backgroundOf(MPBase::Cell& cell) {
  View* backdrop = cell.backgroundView();
  return backdrop ? dynamic_cast<ImageView*>(backdrop->viewWithTag(MPTag::kBackground)) : nullptr;
}

// "<name>. <kind>" as the reader speaks a row.
std::string spoken(const std::string& name, const std::string& kind) { return name + ". " + kind; }

void setSelectedTrait(View& view, bool on) {
  // Reads the traits through View's own version and touches only the Selected bit, so the power
  // button keeps the Button trait it got when it was made.
  const uint64_t traits = view.View::accessibilityTraits();
  view.setAccessibilityTraits(on ? traits | AccessibilityTrait::Selected : traits & ~AccessibilityTrait::Selected);
}

// The group title's text: title, artist and album of the main player's
// track, then three blanks.
std::string groupTitleText(const YVPlayer& player) {
  // Missing fields are skipped along with their separator: title "Song" and artist "Band" without
  // an album give "Song - Band" and the three blanks. A track with none of the fields gives just
  // the blanks, which groupTitleAccessibility recognises by their length.
  const Value& track = player.currentTrack();
  std::string line = stringForKey(track, "title").value_or("");
  if (const auto artist = stringForKey(track, "artist")) line += " - " + *artist;
  if (const auto album = stringForKey(track, "album")) line += " - " + *album;
  return line + "   ";
}

}  // namespace

std::string MPBase::groupTitleAccessibility(const std::string& shown, const std::string& mode) {
  // Three is the length of the blanks that groupTitleText appends, so a text of that size holds no
  // track. A one-letter title already makes four and is spoken.
  if (shown.size() <= 3) return text("NOTHING_CURRENTLY_PLAYING", "Nothing currently playing");
  // Every mode other than "play" is spoken as paused, a stopped player included.
  const std::string format = mode != "play" ? text("PAUSED", "Paused... %@") : text("MENU_POPUP_NOW_PLAYING", "Now Playing %@");
  return formatted(format, {shown});
}

// ------------------------------------------------------------- EmptyCell

std::shared_ptr<MPBase::Cell> MPBase::createEmptyCell(const std::string& identifier, const YVIndexPath&) {
  const Image background = backgroundImage("MPein_pixel_abstand.png", 0);
  auto cell = makeCell(identifier, background);
  if (auto* image = backgroundOf(*cell)) {
    // Resizing is switched off so that the image keeps its own height and is not stretched over
    // the whole row.
    image->setAutoresizingMask(Autoresize::None);
    image->setFrame(Rect(0, 0, 320, background.size().height));
  }
  return cell;
}

void MPBase::configureEmptyCell(Cell& cell, const YVIndexPath& code) {
  ImageView* image = backgroundOf(cell);
  if (!image) return;
  Image shown;
  double height = 2;
  // The second number is tested as a bit, so other bits may be set beside it. Such a row closes a
  // block and shows the closing image at its natural height. Other codes before the past-end mark
  // show the spacer at 2 points, and the remaining ones, including codes with fewer than two
  // numbers, show no image.
  if (code.size() > 1 && (code[1] & YVRowCode::kEndOfBlock)) {
    shown = backgroundImage("MPabschlusszelle.png", 0);
    height = shown.size().height;
  } else if (code.size() > 1 && code[0] < YVRowCode::kPastEnd) {
    shown = backgroundImage("MPein_pixel_abstand.png", 0);
  }
  // Image and frame are set together in all cases, because a reused cell may still have the taller
  // closing image from its last row.
  image->setImage(shown);
  image->setFrame(Rect(0, 0, 320, height));
}

// ------------------------------------------------------------ ServerCell

std::shared_ptr<MPBase::Cell> MPBase::createServerCell(const std::string& identifier, const YVIndexPath&) {
  const Image background = backgroundImage("MPserverhead_ohne_player.png", 0);
  auto cell = makeCell(identifier, background);
  if (auto* image = backgroundOf(*cell)) {
    image->setAutoresizingMask(Autoresize::None);
    image->setFrame(Rect(0, 0, 320, background.size().height));
  }
  styleLabel(*cell->textLabel(), Color::darkGray());
  cell->setAccessibilityHint(localized("Double tap to switch to this Source"));
  cell->setAccessoryType(TableViewCellAccessoryType::DetailDisclosureButton);
  auto wol = std::make_shared<NPUIMultiStateButton>(Rect(11, 4.5, 30, 28));
  wol->setTag(MPTag::kPower);
  // Both states send the same action, so the action alone does not tell the handler which state
  // was showing.
  const auto action = ControlAction::make(this, "doSelectWol:", &MPBase::doSelectWol);
  wol->setAccessibilityLabel(localized("Configure Music Source"));
  wol->addStateWithMode("WOL_ON", action, Image::named("smallOn.png"));
  wol->setAccessibilityLabel(localized("Suspend server"), "WOL_ON");
  wol->addStateWithMode("WOL_OFF", action, Image::named("smallOff.png"));
  wol->setAccessibilityLabel(localized("Wake up server"), "WOL_OFF");
  wol->setMode("WOL_OFF");
  cell->contentView()->addSubview(wol);
  cell->setIndentationLevel(0);
  return cell;
}

void MPBase::configureServerCell(Cell& cell, const YVIndexPath& code) {
  // The size is checked before code[1] is read below. When the code is too short or no server is
  // found, the cell is left as it was.
  if (code.size() < 2) return;
  const auto server = server4IndexPath(code);
  if (!server) return;
  if (ImageView* image = backgroundOf(cell)) {
    image->setImage(backgroundImage(code[1] == YVRowCode::kServerWithoutPlayers ? "MPserverhead_ohne_player.png"
                                                                               : "MPserverhead.png",
                                    0));
  }
  cell.textLabel()->setText(server->name());
  cell.setAccessibilityLabel(spoken(server->name(), text("SERVER", "Server")));
  // A single reason is enough to take the configuration button away: play is blocked, player
  // management is blocked, the server has no such menu, or this table does not offer it.
  const bool noConfig = BVSPartyModeBase::blockPlay() || BVSPartyModeBase::blockPlayerManagement() ||
                        !server->hasOtherConfigMenu() || !supportsServerConfig();
  if (View* accessory = cell.accessoryView()) {
    accessory->setHidden(noConfig);
    accessory->setAccessibilityLabel(localized("Configure Music Source"));
  }
  // Set in both directions, since a reused cell may come from a server with the opposite answer.
  cell.setAccessoryType(noConfig ? TableViewCellAccessoryType::None : TableViewCellAccessoryType::DetailDisclosureButton);
  const uint32_t flags = server->useWOL();
  // Both flag bits are needed, and the table must answer the button's action as well. A server
  // with only the enabled bit shows no button.
  const bool wol = (flags & WakeOnLan::kEnabled) && (flags & WakeOnLan::kOnRequestOnly) && answersSelectWol();
  if (View* button = cell.contentView()->viewWithTag(MPTag::kPower)) button->setHidden(!wol);
  // The deeper indentation moves the name clear of the button, which covers x 11 to 41; without
  // the button the name returns to the edge.
  cell.setIndentationLevel(wol ? 3 : 0);
}

// ------------------------------------------------------ ServerPlayerCell

std::shared_ptr<MPBase::Cell> MPBase::createServerPlayerCell(const std::string& identifier, const YVIndexPath&) {
  auto cell = makeCell(identifier, backgroundImage("MPEplayer_inaktiv.png", static_cast<int>(kPlayerTopCap)));
  addCheckImage(*cell);
  cell->setIndentationLevel(editing() ? 2 : 1);
  styleLabel(*cell->textLabel(), Color::black());
  return cell;
}

namespace {

// What the rows of other servers' players and of waiting players share.
void fillListedPlayer(MPBase::Cell& cell, const YVPlayer& player, bool isEditing) {
  // Used by two row kinds, so whatever is set here must suit both. The image depends on the
  // player's model and is set on each fill.
  cell.imageView()->setImage(NPPowerImages::plainForModel(player.model()));
  cell.textLabel()->setText(player.name());
  cell.setAccessibilityLabel(spoken(player.name(), text("PLAYER", "Player")));
  if (isEditing) {
    cell.setSelectionStyle(TableViewCellSelectionStyle::None);
    cell.setAccessibilityHint(MPBase::localized("Double tap to select or unselect"));
  } else {
    cell.setSelectionStyle(TableViewCellSelectionStyle::Blue);
    // The hint is emptied explicitly; otherwise a cell last filled during editing would go on
    // announcing the select hint.
    cell.setAccessibilityHint("");
  }
}

}  // namespace

void MPBase::configureServerPlayerCell(Cell& cell, const YVIndexPath& code) {
  // The lookup is virtual and finds nothing in the base, so this row kind shows content only in
  // tables that override it.
  const auto player = serverPlayer4IndexPath(code);
  if (!player) return;
  fillListedPlayer(cell, *player, editing());
  applyCheck(cell, *player, true);
}

// ------------------------------------------------------- UnconPlayerCell

std::shared_ptr<MPBase::Cell> MPBase::createUnconPlayerCell(const std::string& identifier, const YVIndexPath&) {
  auto cell = makeCell(identifier, backgroundImage("MPplayer_unconnected.png", static_cast<int>(kPlayerTopCap)));
  addCheckImage(*cell);
  cell->setIndentationLevel(editing() ? 2 : 1);
  cell->textLabel()->setFont(Font::boldSystemFont(14));
  cell->textLabel()->setTextColor(Color::whiteColor());
  cell->setSelectionStyle(TableViewCellSelectionStyle::None);
  return cell;
}

void MPBase::configureUnconPlayerCell(Cell& cell, const YVIndexPath& code) {
  const auto player = unconPlayer4IndexPath(code);
  if (!player) return;
  // This call may set the blue selection style outside editing, so the style is put back only
  // after it has run.
  fillListedPlayer(cell, *player, editing());
  applyCheck(cell, *player, true);
  // Waiting players are never selected as rows.
  cell.setSelectionStyle(TableViewCellSelectionStyle::None);
}

// -------------------------------------------------------- SyncedListCell

std::shared_ptr<MPBase::Cell> MPBase::createSyncedListCell(const std::string& identifier, const YVIndexPath&) {
  auto cell = makeCell(identifier, backgroundImage("MPtitel.png", 0));
  auto button = std::make_shared<NPUIMultiStateButton>(Rect(0, 0, 32, 20));
  const auto action = ControlAction::make(this, "doPlayPause:", &MPBase::doPlayPause);
  // The button's modes name what a tap would do, not what the player is doing, and each mode shows
  // the matching picture.
  button->addStateWithMode("play", action, Image::named("play50.png"));
  button->addStateWithMode("pause", action, Image::named("pause50.png"));
  button->setMode("play");
  cell->setAccessoryView(button);
  styleLabel(*cell->textLabel(), Color::darkGray(), false);
  return cell;
}

void MPBase::configureSyncedListCell(Cell& cell, const YVIndexPath& code) {
  const auto player = listPlayer4IndexPath(code);
  if (!player) return;
  // The same string is shown and handed to the spoken label, which relies on its trailing blanks
  // to detect an empty track.
  const std::string shown = groupTitleText(*player);
  cell.textLabel()->setText(shown);
  cell.setAccessibilityLabel(groupTitleAccessibility(shown, player->mode()));
  // A table whose controller does not play or pause shows no button (the
  // cell's layout would show a hidden accessory again).
  if (!answersPlayPause()) {
    cell.setAccessoryView(nullptr);
    return;
  }
  auto* button = dynamic_cast<NPUIMultiStateButton*>(cell.accessoryView());
  // A cell whose button was taken away earlier has nothing to update, and its texts are already
  // set by now.
  if (!button) return;
  const bool playing = player->mode() == "play";
  // The button shows the opposite of the player's state: a playing player gets "pause", and a
  // paused or stopped one gets "play".
  button->setMode(playing ? "pause" : "play");
  button->setAccessibilityLabel(playing ? text("PAUSE", "Pause") : text("PLAY", "Play"));
}

// ------------------------------------------------------------ PlayerCell

std::shared_ptr<MPBase::Cell> MPBase::createPlayerCell(const std::string& identifier, const YVIndexPath&) {
  auto cell = makeCell(identifier, backgroundImage("MPEplayer_inaktiv.png", static_cast<int>(kPlayerTopCap)));
  View& content = *cell->contentView();

  // The name has a label of its own instead of the cell's text label, so that configurePlayerCell
  // can place it above the slider or let it fill the row.
  auto name = std::make_shared<Label>(Rect(60, 8, 210, 22));
  name->setTag(MPTag::kName);
  styleLabel(*name, Color::black());
  name->setBackgroundColor(Color::clear());
  content.addSubview(name);

  addCheckImage(*cell);

  auto slider = std::make_shared<NPUISmallVolumeSlider>(Rect(60, 33, 210, 22));
  slider->setTag(MPTag::kVolumeSlider);
  // The range matches a volume given in percent, so the fill can pass the player's volume on
  // without scaling.
  slider->setMinimumValue(0);
  slider->setMaximumValue(100);
  slider->addTarget(ControlAction::make(this, "doVolume:", &MPBase::doVolume), ControlEvent::ValueChanged);
  slider->addTarget(ControlAction::make(this, "cancelVolume:", &MPBase::cancelVolume), ControlEvent::TouchCancel);
  slider->yvAddTarget(ControlAction::make(this, "doMute:", &MPBase::doMute), ControlEvent::TouchDown);
  slider->setAccessibilityLabel(text("VOLUME", "Volume"));
  content.addSubview(slider);

  // No states are added yet because the pictures depend on the player's model, which is known only
  // when the row is filled.
  auto power = std::make_shared<NPUIMultiStateButton>(Rect(11, 12, 40, 40));
  power->setTag(MPTag::kPower);
  power->setAccessibilityLabel(text("POWER", "Power"));
  power->setAccessibilityTraits(AccessibilityTrait::Button);
  content.addSubview(power);

  auto bell = std::make_shared<ImageView>(Image::named("bell.png"));
  bell->setFrame(Rect(Point{230, 5}, bell->image().size()));
  bell->setTag(MPTag::kAlarm);
  // The bell and the sleep mark start hidden and are shown on fill for a player with an alarm or a
  // running sleep timer. They lie side by side over the right end of the name.
  bell->setHidden(true);
  content.addSubview(bell);

  auto sleep = std::make_shared<ImageView>(Image::named("zzzsmall.png"));
  sleep->setFrame(Rect(Point{251, 4}, sleep->image().size()));
  sleep->setTag(MPTag::kSleep);
  sleep->setHidden(true);
  content.addSubview(sleep);

  // The step buttons cover nearly the same area as the slider, x 58 to 272 against 60 to 270. Both
  // are built for every cell, and the fill decides by the player's volume feature which one shows.
  auto panel = std::make_shared<View>(Rect(58, 29, 214, 32));
  panel->setTag(MPTag::kStepPanel);
  panel->setHidden(true);
  const Image down = Image::named("voldownButton.png");
  auto softer = std::make_shared<Button>(Rect(Point{0, 0}, down.size()));
  softer->setImage(down, ControlState::Normal);
  softer->setImage(Image::named("voldownButtonPressed.png"), ControlState::Highlighted);
  softer->setTag(MPTag::kSofter);
  softer->addTarget(ControlAction::make(this, "doVolumeDown:", &MPBase::doVolumeDown), ControlEvent::TouchDown);
  softer->setAccessibilityLabel(text("VOLUME_SOFTER", "Softer"));
  panel->addSubview(softer);
  const Image up = Image::named("volupButton.png");
  // Aligned to the right edge of the panel, which is 214 wide: a picture 40 points wide would
  // start at x 174.
  auto louder = std::make_shared<Button>(Rect(214 - up.size().width, 0, up.size().width, up.size().height));
  louder->setImage(up, ControlState::Normal);
  louder->setImage(Image::named("volupButtonPressed.png"), ControlState::Highlighted);
  louder->setTag(MPTag::kLouder);
  louder->addTarget(ControlAction::make(this, "doVolumeUp:", &MPBase::doVolumeUp), ControlEvent::TouchDown);
  louder->setAccessibilityLabel(text("VOLUME_LOUDER", "Louder"));
  panel->addSubview(louder);
  // Centred in the panel of 214 by 32: (214 - 40) / 2 is 87 and (32 - 16) / 2 is 8.
  auto ramp = std::make_shared<ImageView>(Rect(87, 8, 40, 16));
  ramp->setImage(Image::named("volumeRamp.png"));
  panel->addSubview(ramp);
  content.addSubview(panel);
  return cell;
}

void MPBase::configurePlayerCell(Cell& cell, const YVIndexPath& code) {
  // Asks the sync groups directly instead of a virtual lookup, so the code must be one of theirs,
  // whatever the subclass overrides. An unknown code leaves the cell unchanged.
  const auto player = YVSyncedPlaylist::player4IndexPath(code);
  if (!player) return;
  const bool isEditing = editing();
  const bool current = player == YVPlayer::currentPlayer();
  View& content = *cell.contentView();

  if (ImageView* image = backgroundOf(cell)) {
    image->setImage(backgroundImage(current ? "player_aktiv_01.png" : "MPEplayer_inaktiv.png",
                                    static_cast<int>(kPlayerTopCap)));
  }
  if (View* sleep = content.viewWithTag(MPTag::kSleep)) sleep->setHidden(player->sleep() == 0);
  if (View* alarm = content.viewWithTag(MPTag::kAlarm)) alarm->setHidden(!player->alarm_state());

  if (auto* power = dynamic_cast<NPUIMultiStateButton*>(content.viewWithTag(MPTag::kPower))) {
    const auto images = NPPowerImages::forModel(player->model());
    const auto action = ControlAction::make(this, "doPower:", &MPBase::doPower);
    // The states are supplied again on each fill, before setMode chooses one, because a reused
    // cell may have served a player of another model with other pictures.
    power->addStateWithMode(kModeOn, action, images.on);
    power->addStateWithMode(kModeOff, action, images.off);
    // Anything but the off value counts as on.
    const bool on = player->power() != YVSyncedFeatures::kOff;
    power->setMode(on ? kModeOn : kModeOff);
    power->setEnabled(player->isplayer());
    // While editing, the button moves 10 points to the right and is centred in the 53 point row,
    // as (53 - 40) / 2 is 6.5.
    power->setFrame(isEditing ? Rect(21, 6.5, 40, 40) : Rect(11, 12, 40, 40));
    power->setSelected(on);
    setSelectedTrait(*power, on);
  }

  if (auto* name = dynamic_cast<Label*>(content.viewWithTag(MPTag::kName))) {
    name->setText(player->name());
    // The slider is hidden while editing, so the name takes the full height of the row and starts
    // 10 points further right, in step with the power button.
    name->setFrame(isEditing ? Rect(70, 0, 200, 53) : Rect(60, 8, 210, 22));
  }
  cell.textLabel()->setText("");
  cell.setAccessibilityLabel(
      spoken(player->name(), current ? text("CURRENT_PLAYER", "Current player:") : text("PLAYER", "Player")));

  // The level picks the control: precise volume shows a usable slider, relative volume the step
  // buttons, and any other level a disabled slider. While editing neither shows.
  const int32_t level = player->volumeFeatureLevel();
  auto* slider = dynamic_cast<NPUISmallVolumeSlider*>(content.viewWithTag(MPTag::kVolumeSlider));
  if (slider) {
    slider->setValue(player->volume());
    slider->visualize(player->mute(), current);
    slider->setEnabled(level == YVSyncedFeatures::kPreciseVolume);
    slider->setHidden(isEditing || level == YVSyncedFeatures::kRelativeVolume);
  }
  if (View* panel = content.viewWithTag(MPTag::kStepPanel)) {
    panel->setHidden(isEditing || level != YVSyncedFeatures::kRelativeVolume);
  }

  // No indentation is asked for, because the name label and the power button were already shifted
  // through their frames.
  applyCheck(cell, *player, false);
  if (isEditing) {
    cell.setSelectionStyle(TableViewCellSelectionStyle::None);
    cell.setAccessibilityHint(localized("Double tap to select or unselect"));
  } else {
    cell.setSelectionStyle(TableViewCellSelectionStyle::Blue);
    cell.setAccessibilityHint(current ? "" : localized("Double tap to activate"));
  }
  // Only the current player offers the disclosure button, and not while player management is
  // blocked. The type is set either way, so a reused cell loses a button that no longer applies.
  cell.setAccessoryType(current && !BVSPartyModeBase::blockPlayerManagement()
                            ? TableViewCellAccessoryType::DetailDisclosureButton
                            : TableViewCellAccessoryType::None);

  // This has to come last: it hides the slider that the lines above may just have shown, and it
  // relies on the row's views being otherwise complete. For any other player it takes the shared
  // control out of a reused cell.
  placeSystemVolumeControl(cell, *player, isEditing);
}

}  // namespace yarvo
