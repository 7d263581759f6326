/*
 * Gives a modal picker what it needs around its rows: a selection made sure to be an object, a
 * guarded way back to the page and a measured text header. viewDidLoad asks the subclass for its
 * text and hangs the header above the table. A choice ends in finishChoice, which tells the page
 * and then closes; dismissMe alone closes without telling it.
 */
#include "nowplaying/multiplayer/MPPicker.h"

#include <algorithm>

#include "browse/ui/BVTableView.h"
#include "nowplaying/multiplayer/NPUIMultiPlayer.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace yarvo {

using namespace platform::ui;

MPPicker::MPPicker(const Value& selection, NPUIMultiPlayer* multiplayer)
    : m_multiplayer(multiplayer), m_multiplayerLife(multiplayer ? multiplayer->lifeToken() : std::weak_ptr<const void>()) {
  m_selections = selection.is_object() ? selection : Value::object();
}

// The pointer is handed out only while the page's life token holds, so callers must test for null.
NPUIMultiPlayer* MPPicker::multiplayer() const { return m_multiplayerLife.expired() ? nullptr : m_multiplayer; }

int MPPicker::numberOfSectionsInTableView(TableView&) { return 1; }

void MPPicker::viewDidLoad() {
  MPBase::viewDidLoad();
  tableView()->setTableHeaderView(headerView(headerText()));
  tableView()->setBackgroundColor(Color::clear());
  view()->setBackgroundColor(cellBackgroundColor());
}

std::shared_ptr<View> MPPicker::headerView(const std::string& text) {
  const Font font = Font::boldSystemFont(14);
  const Size measured = font.sizeOfText(text, Size{300, 120}, LineBreakMode::WordWrap);
  // Text 34 points high gives a label of 34 and a header of 54; at 200 the caps give 120 and 140.
  const double textHeight = std::min(measured.height, 120.0);
  auto header = std::make_shared<View>(Rect(0, 0, 320, std::min(measured.height + 20, 140.0)));
  auto label = std::make_shared<Label>(Rect(10, 10, 300, textHeight));
  label->setFont(font);
  label->setNumberOfLines(0);
  label->setLineBreakMode(LineBreakMode::WordWrap);
  label->setText(text);
  label->setTextColor(Color::whiteColor());
  label->setShadowColor(Color::darkGray());
  label->setShadowOffset({0, -1});
  label->setBackgroundColor(Color::clear());
  header->addSubview(label);
  return header;
}

void MPPicker::dismissMe() { dismissModalViewControllerAnimated(true); }

void MPPicker::finishChoice() {
  if (NPUIMultiPlayer* page = multiplayer()) page->announcePlayersReordered();
  dismissMe();
}

}  // namespace yarvo
