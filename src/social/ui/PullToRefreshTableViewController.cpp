#include "social/ui/PullToRefreshTableViewController.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/TableView.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

namespace ui = platform::ui;
using ui::localizedString;

namespace {

constexpr double kWidth = 320;

std::shared_ptr<ui::Label> refreshText() {
  auto label = std::make_shared<ui::Label>(ui::Rect(0, 0, kWidth, PullToRefreshTableViewController::kRefreshHeight));
  label->setBackgroundColor(ui::Color::clear());
  label->setFont(ui::Font::boldSystemFont(12));
  label->setTextAlignment(ui::TextAlignment::Center);
  return label;
}

std::shared_ptr<ui::ImageView> refreshArrowView() {
  auto arrow = std::make_shared<ui::ImageView>(ui::Image::named("refresharrow.png"));
  arrow->setFrame({12.5, 4, 27, 44});
  return arrow;
}

std::shared_ptr<ui::ActivityIndicatorView> refreshSpinnerView() {
  auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::Gray);
  spinner->setFrame({16, 16, 20, 20});
  spinner->setHidesWhenStopped(true);
  return spinner;
}

}  // namespace

PullToRefreshTableViewController::PullToRefreshTableViewController(ui::TableViewStyle style) : BVBase(style) {
  m_textPull = localizedString("Pull down to refresh...");
  m_textRelease = localizedString("Release to refresh...");
  m_textPullUp = localizedString("Pull up to load more...");
  m_textReleaseUp = localizedString("Release to load more...");
  m_textLoading = YVAppState::globalDictString("LOADING", "Loading...");
}

PullToRefreshTableViewController::~PullToRefreshTableViewController() {
  platform::Scheduler::main().cancelAll(this);
}

void PullToRefreshTableViewController::viewDidLoad() {
  BVBase::viewDidLoad();
  addPullToRefreshHeader();
  addPullToRefreshFooter();
}

void PullToRefreshTableViewController::addPullToRefreshHeader() {
  m_refreshHeaderView = std::make_shared<ui::View>(ui::Rect(0, -kRefreshHeight, kWidth, kRefreshHeight));
  m_refreshHeaderView->setBackgroundColor(ui::Color::clear());
  m_refreshLabel = refreshText();
  m_refreshArrow = refreshArrowView();
  m_refreshSpinner = refreshSpinnerView();
  m_refreshHeaderView->addSubview(m_refreshLabel);
  m_refreshHeaderView->addSubview(m_refreshArrow);
  m_refreshHeaderView->addSubview(m_refreshSpinner);
  tableView()->addSubview(m_refreshHeaderView);
}

void PullToRefreshTableViewController::addPullToRefreshFooter() {
  // The footer hangs below the last row from a container of no height
  // that does not clip.
  auto container = std::make_shared<ui::View>(ui::Rect(0, 0, kWidth, 0));
  container->setBackgroundColor(ui::Color::clear());
  container->setClipsToBounds(false);
  m_refreshFooterView = std::make_shared<ui::View>(ui::Rect(0, 0, kWidth, kRefreshHeight));
  m_refreshFooterView->setBackgroundColor(ui::Color::clear());
  m_refreshFooterLabel = refreshText();
  m_refreshFooterArrow = refreshArrowView();
  m_refreshFooterArrow->setRotation(kHalfTurn);
  m_refreshFooterSpinner = refreshSpinnerView();
  m_refreshFooterView->addSubview(m_refreshFooterLabel);
  m_refreshFooterView->addSubview(m_refreshFooterArrow);
  m_refreshFooterView->addSubview(m_refreshFooterSpinner);
  container->addSubview(m_refreshFooterView);
  tableView()->setTableFooterView(container);
}

double PullToRefreshTableViewController::bottomOffset() const {
  auto* table = const_cast<PullToRefreshTableViewController*>(this)->tableView();
  return table->contentSize().height - table->frame().height();
}

void PullToRefreshTableViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
  if (m_isLoading) return;
  m_isDragging = true;
}

void PullToRefreshTableViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double offset = scrollView.contentOffset().y;
  const double bottom = bottomOffset();
  if (m_isLoading) {
    if (offset > 0 && offset < bottom) {
      scrollView.setContentInset({});
    } else if (offset >= -kRefreshHeight && offset <= 0) {
      scrollView.setContentInset({-offset, 0, 0, 0});
    }
    return;
  }
  if (!m_isDragging) return;
  if (offset < 0) {
    ui::Animation::begin("pullHeader");
    if (offset < -kRefreshHeight) {
      m_refreshLabel->setText(m_textRelease);
      m_refreshArrow->setRotation(kHalfTurn);
    } else {
      m_refreshLabel->setText(m_textPull);
      m_refreshArrow->setRotation(0);
    }
    ui::Animation::commit();
  } else if (offset > bottom) {
    ui::Animation::begin("pullFooter");
    if (offset > bottom + kRefreshHeight) {
      m_refreshFooterLabel->setText(m_textReleaseUp);
      m_refreshFooterArrow->setRotation(0);
    } else {
      m_refreshFooterLabel->setText(m_textPullUp);
      m_refreshFooterArrow->setRotation(kHalfTurn);
    }
    ui::Animation::commit();
  }
}

void PullToRefreshTableViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (m_isLoading) return;
  m_isDragging = false;
  const double offset = scrollView.contentOffset().y;
  if (offset <= -kRefreshHeight) {
    startLoading(false);
  } else if (offset >= bottomOffset() + kRefreshHeight) {
    startLoading(true);
  }
}

void PullToRefreshTableViewController::startLoading(bool up) {
  m_isLoading = true;
  ui::TableView* table = tableView();
  ui::Animation::begin("startLoading");
  ui::Animation::setDuration(kAnimationSeconds);
  if (up) {
    const double bottomBefore = table->contentInset().bottom;
    table->setContentInset({0, 0, kRefreshHeight, 0});
    table->setContentOffset(
        {table->contentOffset().x,
         table->contentSize().height - table->frame().height() - bottomBefore + kRefreshHeight});
    m_refreshFooterLabel->setText(m_textLoading);
    m_refreshFooterArrow->setHidden(true);
    m_refreshFooterSpinner->startAnimating();
  } else {
    table->setContentInset({kRefreshHeight, 0, 0, 0});
    m_refreshLabel->setText(m_textLoading);
    m_refreshArrow->setHidden(true);
    m_refreshSpinner->startAnimating();
  }
  ui::Animation::commit();
  refresh(up);
}

void PullToRefreshTableViewController::refresh(bool) {
  platform::Scheduler::main().performAfterCancellingPrevious(this, "stopLoading", kDefaultStopSeconds,
                                                             [this] { stopLoading(); });
}

void PullToRefreshTableViewController::stopLoading() {
  m_isLoading = false;
  ui::Animation::begin("stopLoading");
  ui::Animation::setDuration(kAnimationSeconds);
  ui::Animation::setCompletion(this, [this](const std::string&, bool) { stopLoadingComplete(); });
  if (isViewLoaded()) tableView()->setContentInset({});
  if (m_refreshArrow) m_refreshArrow->setRotation(0);
  if (m_refreshFooterArrow) m_refreshFooterArrow->setRotation(kHalfTurn);
  ui::Animation::commit();
}

void PullToRefreshTableViewController::stopLoadingComplete() {
  if (!m_refreshLabel || !m_refreshFooterLabel) return;
  m_refreshLabel->setText(m_textPull);
  m_refreshFooterLabel->setText(m_textPullUp);
  m_refreshArrow->setHidden(false);
  m_refreshFooterArrow->setHidden(false);
  m_refreshSpinner->stopAnimating();
  m_refreshFooterSpinner->stopAnimating();
}

}  // namespace yarvo
