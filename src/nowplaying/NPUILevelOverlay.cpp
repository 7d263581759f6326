/*
 * Fades a slider's value overlay in and out, treating the view and its label as separately
 * optional.
 */
#include "nowplaying/NPUILevelOverlay.h"

#include "platform/ui/Animation.h"

namespace yarvo {

using namespace platform::ui;

void NPUILevelOverlay::fadeIn() {
  if (!m_display) return;
  m_display->setHidden(false);
  // Set before the animation begins, so that the fade starts from 0 and only the change to 1 is
  // animated.
  m_display->setAlpha(0);
  if (View* parent = m_display->superview()) parent->bringSubviewToFront(m_display.get());
  Animation::begin("volume overlay");
  Animation::setDuration(kFadeSeconds);
  m_display->setAlpha(1);
  Animation::commit();
}

void NPUILevelOverlay::fadeOut() {
  if (!m_display) return;
  Animation::begin("volume overlay");
  Animation::setDuration(kFadeSeconds);
  // m_display is tested again because it can be cleared before the completion runs.
  Animation::setCompletion(this, [this](const std::string&, bool finished) {
    // A new slide that began during the fade keeps the overlay.
    if (finished && m_display) m_display->setHidden(true);
  });
  m_display->setAlpha(0);
  Animation::commit();
}

void NPUILevelOverlay::showValue(const std::string& text) {
  if (m_text) m_text->setText(text);
}

}  // namespace yarvo
