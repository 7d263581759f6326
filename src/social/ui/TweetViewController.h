#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "social/TweetComposer.h"

namespace yarvo {

class NPUIMultiStateButton;
class YVBitLyRequest;
class YVJSONRPCRequest;

namespace platform::ui {
class BarButtonItem;
class Button;
class ImageView;
class Label;
class NavigationBar;
class NavigationItem;
}  // namespace platform::ui

// The compose screen of a status about a track ("TweetView", built here):
// the text within the budget with the characters left, the link of the
// track (shortened when the shortener answers) behind an include switch,
// @ and # buttons. The status is sent only by Tweet (the button or
// Ctrl+Return), once; the text losing the focus sends nothing. Main
// thread only.
class TweetViewController final : public platform::ui::ViewController, public platform::ui::TextViewDelegate {
 public:
  // The track or item the status is about.
  explicit TweetViewController(Value trackData);
  ~TweetViewController() override;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void _setupTweet();
  void processShortyURL(const std::string& shortLink, const std::string& longLink);
  void processShortyURLError(const std::string& error, YVJSONRPCRequest* request);
  void addAt();
  void addHash();
  void switchUseURL();
  void tweet();
  void dismissMe();

  bool textViewShouldEndEditing(platform::ui::TextView& view) override;
  bool textViewShouldChangeText(platform::ui::TextView& view, platform::ui::TextRange range,
                                const std::string& replacement) override;

  // What the screen holds, for its tests and the gallery.
  const Value& trackData() const { return m_trackData; }
  bool cancelled() const { return m_cancelled; }
  bool changed() const { return m_changed; }
  const TweetComposer& composer() const { return *m_composer; }
  const std::shared_ptr<YVBitLyRequest>& bitLyRequest() const { return m_bitLyRequest; }
  platform::ui::TextView* textView() const { return m_textView.get(); }
  platform::ui::Label* charCount() const { return m_charCount.get(); }
  platform::ui::Label* urlLabel() const { return m_urlLabel.get(); }
  platform::ui::ImageView* linkTypeImage() const { return m_linkTypeImage.get(); }
  NPUIMultiStateButton* urlSwitch() const { return m_urlSwitch.get(); }
  platform::ui::BarButtonItem* tweetButton() const { return m_tweetButton.get(); }

 private:
  // Shows the composer's counter and link controls.
  void applyControls();
  // Appends the mark when the longer text fits.
  void addMark(const std::string& mark);

  Value m_trackData;
  std::unique_ptr<TweetComposer> m_composer;
  bool m_cancelled = false;
  bool m_changed = false;
  std::shared_ptr<YVBitLyRequest> m_bitLyRequest;

  std::shared_ptr<platform::ui::NavigationBar> m_navBar;
  std::shared_ptr<platform::ui::NavigationItem> m_titleBar;
  std::shared_ptr<platform::ui::BarButtonItem> m_tweetButton;
  std::shared_ptr<platform::ui::TextView> m_textView;
  std::shared_ptr<platform::ui::Label> m_charCount;
  std::shared_ptr<platform::ui::ImageView> m_linkTypeImage;
  std::shared_ptr<platform::ui::Label> m_urlLabel;
  std::shared_ptr<NPUIMultiStateButton> m_urlSwitch;
  std::shared_ptr<platform::ui::Button> m_atButton;
  std::shared_ptr<platform::ui::Button> m_hashButton;
};

}  // namespace yarvo
