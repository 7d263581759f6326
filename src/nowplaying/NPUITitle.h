#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace yarvo {

// A layout view that groups the artist, title and album labels into one
// accessibility element ("Artist. Title from Album"). It draws nothing.
class NPUITitle : public platform::ui::View {
 public:
  explicit NPUITitle(const platform::ui::Rect& frame = {});

  const std::shared_ptr<platform::ui::Label>& artist() const { return m_artist; }
  void setArtist(std::shared_ptr<platform::ui::Label> label) { m_artist = std::move(label); }
  const std::shared_ptr<platform::ui::Label>& track() const { return m_track; }
  void setTrack(std::shared_ptr<platform::ui::Label> label) { m_track = std::move(label); }
  const std::shared_ptr<platform::ui::Label>& album() const { return m_album; }
  void setAlbum(std::shared_ptr<platform::ui::Label> label) { m_album = std::move(label); }

  std::string accessibilityLabel() const override;
  uint64_t accessibilityTraits() const override { return platform::ui::AccessibilityTrait::None; }

 private:
  std::shared_ptr<platform::ui::Label> m_artist;
  std::shared_ptr<platform::ui::Label> m_track;
  std::shared_ptr<platform::ui::Label> m_album;
};

}  // namespace yarvo
