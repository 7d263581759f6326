/*
 * Joins the texts of three labels into one spoken phrase, with the album part left out when there
 * is no album.
 */
#include "nowplaying/NPUITitle.h"

#include "platform/ui/Localized.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

using namespace platform::ui;

NPUITitle::NPUITitle(const Rect& frame) : View(frame) { setIsAccessibilityElement(true); }

std::string NPUITitle::accessibilityLabel() const {
  // A missing label reads as empty text, so the phrase can be built before all three are set.
  auto text = [](const std::shared_ptr<Label>& l) { return l ? l->text() : std::string(); };
  const std::string album = text(m_album);
  if (album.empty()) return fillPlaceholders("%@. %@", {text(m_artist), text(m_track)});
  return fillPlaceholders("%@. %@ %@ %@",
                          {text(m_artist), text(m_track), YVAppState::globalDictString("FROM", "from"), album});
}

}  // namespace yarvo
