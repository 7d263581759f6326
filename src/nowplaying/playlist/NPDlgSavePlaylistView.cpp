/*
 * Ends the editing of the name on a touch, then hands the touch on to View.
 */
#include "nowplaying/playlist/NPDlgSavePlaylistView.h"

#include "nowplaying/playlist/NPDlgSavePlaylist.h"

namespace yarvo {

void NPDlgSavePlaylistView::touchesBegan(const platform::ui::Touches& touches, const platform::ui::Event& event) {
  if (m_delegate) m_delegate->resignFilenameResponder();
  View::touchesBegan(touches, event);
}

}  // namespace yarvo
