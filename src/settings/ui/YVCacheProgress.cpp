/*
 * Builds the cache progress strip in code, slides it in and passes progress values on to its bar.
 * The label and bar exist only once loadView has run, so the methods that write to them call
 * view() first. Dismissal tells the delegate and then starts the slide-out.
 */
#include "settings/ui/YVCacheProgress.h"

#include "platform/ui/Localized.h"
#include "platform/ui/View.h"

namespace yarvo {

using namespace platform::ui;

void YVCacheProgress::loadView() {
  // The "CacheProgressOverlay" layout: a dark strip, a text above a bar.
  auto strip = std::make_shared<View>(Rect(0, 0, 320, 38));
  strip->setBackgroundColor(Color::black().withAlpha(0.75));
  m_label = std::make_shared<Label>(Rect(10, 3, 300, 16));
  m_label->setAutoresizingMask(Autoresize::FlexibleWidth);
  m_label->setFont(Font::boldSystemFont(12));
  m_label->setTextColor(Color::whiteColor());
  m_label->setTextAlignment(TextAlignment::Center);
  m_progress = std::make_shared<ProgressView>(ProgressViewStyle::Bar, Rect(10, 22, 300, 11));
  m_progress->setAutoresizingMask(Autoresize::FlexibleWidth);
  strip->addSubview(m_label);
  strip->addSubview(m_progress);
  setView(strip);
}

std::shared_ptr<YVCacheProgress> YVCacheProgress::initWithString(const std::optional<std::string>& text,
                                                                 double offset) {
  auto overlay = std::make_shared<YVCacheProgress>();
  // Asking for the view runs loadView, which creates the label and bar used just below.
  overlay->view();
  overlay->m_progress->setProgress(0);
  overlay->m_label->setText(text ? *text : localizedString("Synchronizing Cache..."));
  overlay->slideIn(offset, bannerWidth(overlay->interfaceOrientation()));
  overlay->view()->setAutoresizingMask(Autoresize::FlexibleWidth);
  return overlay;
}

void YVCacheProgress::setProgressValue(double progress) {
  view();
  m_progress->setProgress(progress);
}

// Reads 0 while the view is not loaded, without loading it.
double YVCacheProgress::progressValue() const { return m_progress ? m_progress->progress() : 0; }

void YVCacheProgress::dismissMe() {
  // A second call during the slide-out stops here, so the delegate is not told twice.
  if (isDismissing()) return;
  if (auto* d = delegate()) d->YVCacheProgressWillDismiss(*this);
  slideOut(0);
}

}  // namespace yarvo
