#pragma once

#include <memory>
#include <string>

#include "browse/ui/BVBase.h"

namespace yarvo {

namespace platform::ui {
class ActivityIndicatorView;
class ImageView;
class Label;
}  // namespace platform::ui

// A table screen that reloads when pulled down past its top and asks for
// more when pulled up past its end: a header above the first row and a
// footer below the last, each with a text, an arrow and a spinner. The
// subclass hears which way through refresh and ends the loading state
// with stopLoading (here a load ends by itself 2 s later). One loading
// state for both ways; while it holds, drags start nothing. Main thread.
class PullToRefreshTableViewController : public BVBase {
 public:
  static constexpr double kRefreshHeight = 52;
  static constexpr double kAnimationSeconds = 0.3;
  static constexpr double kDefaultStopSeconds = 2;
  static constexpr double kHalfTurn = 3.14159265358979323846;

  ~PullToRefreshTableViewController() override;

  void viewDidLoad() override;
  void addPullToRefreshHeader();
  void addPullToRefreshFooter();

  void scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;

  // true: the footer (pulled up); false: the header (pulled down).
  void startLoading(bool up);
  virtual void refresh(bool up);
  void stopLoading();
  void stopLoadingComplete();

  bool isDragging() const { return m_isDragging; }
  bool isLoading() const { return m_isLoading; }

  platform::ui::View* refreshHeaderView() const { return m_refreshHeaderView.get(); }
  void setRefreshHeaderView(std::shared_ptr<platform::ui::View> view) { m_refreshHeaderView = std::move(view); }
  platform::ui::View* refreshFooterView() const { return m_refreshFooterView.get(); }
  void setRefreshFooterView(std::shared_ptr<platform::ui::View> view) { m_refreshFooterView = std::move(view); }
  platform::ui::Label* refreshLabel() const { return m_refreshLabel.get(); }
  platform::ui::ImageView* refreshArrow() const { return m_refreshArrow.get(); }
  platform::ui::ActivityIndicatorView* refreshSpinner() const { return m_refreshSpinner.get(); }
  platform::ui::Label* refreshFooterLabel() const { return m_refreshFooterLabel.get(); }
  platform::ui::ImageView* refreshFooterArrow() const { return m_refreshFooterArrow.get(); }
  platform::ui::ActivityIndicatorView* refreshFooterSpinner() const { return m_refreshFooterSpinner.get(); }

  const std::string& textPull() const { return m_textPull; }
  void setTextPull(std::string text) { m_textPull = std::move(text); }
  const std::string& textRelease() const { return m_textRelease; }
  void setTextRelease(std::string text) { m_textRelease = std::move(text); }
  const std::string& textPullUp() const { return m_textPullUp; }
  void setTextPullUp(std::string text) { m_textPullUp = std::move(text); }
  const std::string& textReleaseUp() const { return m_textReleaseUp; }
  void setTextReleaseUp(std::string text) { m_textReleaseUp = std::move(text); }
  const std::string& textLoading() const { return m_textLoading; }
  void setTextLoading(std::string text) { m_textLoading = std::move(text); }

 protected:
  explicit PullToRefreshTableViewController(
      platform::ui::TableViewStyle style = platform::ui::TableViewStyle::Plain);

 private:
  // The offset at which the last row touches the bottom (negative for a
  // short list).
  double bottomOffset() const;

  std::shared_ptr<platform::ui::View> m_refreshHeaderView;
  std::shared_ptr<platform::ui::View> m_refreshFooterView;
  std::shared_ptr<platform::ui::Label> m_refreshLabel;
  std::shared_ptr<platform::ui::Label> m_refreshFooterLabel;
  std::shared_ptr<platform::ui::ImageView> m_refreshArrow;
  std::shared_ptr<platform::ui::ImageView> m_refreshFooterArrow;
  std::shared_ptr<platform::ui::ActivityIndicatorView> m_refreshSpinner;
  std::shared_ptr<platform::ui::ActivityIndicatorView> m_refreshFooterSpinner;
  bool m_isDragging = false;
  bool m_isLoading = false;
  std::string m_textPull;
  std::string m_textRelease;
  std::string m_textPullUp;
  std::string m_textReleaseUp;
  std::string m_textLoading;
};

}  // namespace yarvo
