#pragma once

#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"

namespace yarvo {

// The track rating: five stars, each 40 points wide, that follow the finger
// while it is down (the value is the position / 40 + 1, from 0 to 5) and
// send the rating to the target (starsSelected) once the finger lifts
// inside or drags out. The target is held weakly. Made from a layout: set
// inverted, then awakeFromNib. Main thread.
class NPUIStars : public platform::ui::Control {
 public:
  explicit NPUIStars(const platform::ui::Rect& frame = {});

  void awakeFromNib() override;

  double value() const { return m_value; }
  // Stores the value (held to 0 to 5) and shows as many full stars as its
  // whole part.
  void setValue(double value);
  const platform::ui::ControlAction& target() const { return m_target; }
  // The receiver of starsSelected, with these stars as sender.
  void setTarget(platform::ui::ControlAction starsSelected) { m_target = std::move(starsSelected); }
  bool inverted() const { return m_inverted; }
  // The images for a dark background; takes effect at awakeFromNib.
  void setInverted(bool inverted) { m_inverted = inverted; }

  // How many full stars show.
  int fullStars() const;

  std::string accessibilityLabel() const override;
  std::string accessibilityHint() const override;
  std::string accessibilityValue() const override;
  uint64_t accessibilityTraits() const override;

  static constexpr double kStarWidth = 40;

 private:
  void enter(platform::ui::Control* sender, const platform::ui::Event* event);
  void exit(platform::ui::Control* sender, const platform::ui::Event* event);
  void showStars();
  // The star image view with the tag, among the direct subviews.
  platform::ui::ImageView* star(int tag) const;

  platform::ui::ControlAction m_target;
  double m_value = 0;
  bool m_inverted = false;
};

}  // namespace yarvo
