#pragma once

#include "platform/ui/View.h"

namespace yarvo {

class NPDlgSavePlaylist;

// The save dialog's root view: a touch anywhere on it outside the name
// field ends the editing of the name. The delegate is the dialog (not
// owned; it owns the view). Main thread.
class NPDlgSavePlaylistView final : public platform::ui::View {
 public:
  explicit NPDlgSavePlaylistView(const platform::ui::Rect& frame = {}) : View(frame) {}

  NPDlgSavePlaylist* delegate() const { return m_delegate; }
  void setDelegate(NPDlgSavePlaylist* delegate) { m_delegate = delegate; }

  void touchesBegan(const platform::ui::Touches& touches, const platform::ui::Event& event) override;

 private:
  NPDlgSavePlaylist* m_delegate = nullptr;
};

}  // namespace yarvo
