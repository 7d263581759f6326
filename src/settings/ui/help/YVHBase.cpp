/*
 * Plays a tutorial overlay described by a table of pictures, texts, pages and timed steps.
 * loadView builds the elements by name, viewDidLoad sets the opening state and schedules page 0,
 * and from there showPage applies changes, runs animation blocks and schedules steps and the next
 * page. Next and Back end the automatic advance, though steps within a page stay timed. All
 * delayed calls are registered with the scheduler under this object, so they can be cancelled
 * together.
 */
#include "settings/ui/help/YVHBase.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/View.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

using namespace platform::ui;
using platform::Scheduler;

namespace {

const Color kBackground = Color::rgb255(199, 217, 240);
const Color kTextColor = Color::rgb255(23, 59, 102);

std::shared_ptr<Button> overlayButton(const Rect& frame, const std::string& englishTitle) {
  auto b = std::make_shared<Button>(frame, ButtonType::RoundedRect);
  b->setTitle(localizedString(englishTitle), ControlState::Normal);
  b->setTitleColor(kTextColor, ControlState::Normal);
  return b;
}

}  // namespace

YVHBase::YVHBase(const help::OverlayTable& table) : m_table(table) {}

// Delayed calls capture this, so none may outlive the object.
YVHBase::~YVHBase() { Scheduler::main().cancelAll(this); }

Button* YVHBase::exitButton() { return dynamic_cast<Button*>(element(help::kExit)); }
Button* YVHBase::backButton() { return dynamic_cast<Button*>(element(help::kBack)); }
Button* YVHBase::nextButton() { return dynamic_cast<Button*>(element(help::kNext)); }

View* YVHBase::element(const std::string& name) {
  // Loads the view before searching, since m_elements is filled by loadView; find only looks and
  // never loads.
  view();
  return find(name);
}

View* YVHBase::find(const std::string& name) const {
  auto it = m_elements.find(name);
  return it == m_elements.end() ? nullptr : it->second.get();
}

View* YVHBase::accView() {
  view();
  return m_accView.get();
}

// Table order matters: the texts fill the placeholders of the accessibility format in this order.
std::vector<std::string> YVHBase::localizedTexts() const {
  std::vector<std::string> texts;
  for (const auto& t : m_table.texts) texts.push_back(localizedString(t.english));
  return texts;
}

void YVHBase::loadView() {
  // The layout named after the kind: the pictures in table order (later
  // ones on top), the texts, the buttons along the bottom.
  auto root = std::make_shared<View>(Rect(0, 0, 320, 460));
  root->setClipsToBounds(true);
  for (const auto& p : m_table.pictures) {
    auto picture = std::make_shared<ImageView>(Image::named(p.image));
    if (picture->image().isNull()) platform::logLine("Help overlay picture " + p.image + " is missing");
    picture->sizeToFit();
    picture->setCenter(p.center);
    picture->setAlpha(p.alpha);
    picture->setIsAccessibilityElement(false);
    // The starting centre is remembered so that a change marked home can bring the element back
    // after it has moved.
    m_homes[p.element] = p.center;
    m_elements[p.element] = picture;
    root->addSubview(picture);
  }
  for (const auto& t : m_table.texts) {
    auto label = std::make_shared<Label>(m_table.textFrame);
    label->setFont(Font::boldSystemFont(m_table.textSize));
    label->setTextColor(kTextColor);
    label->setNumberOfLines(0);
    label->setLineBreakMode(LineBreakMode::WordWrap);
    label->setIsAccessibilityElement(false);
    m_homes[t.element] = label->center();
    m_elements[t.element] = label;
    root->addSubview(label);
  }
  // Pictures and labels are hidden from accessibility; this one view, laid over the text area,
  // speaks for all of them.
  m_accView = std::make_shared<View>(m_table.textFrame);
  m_accView->setIsAccessibilityElement(true);
  root->addSubview(m_accView);
  const double y = root->bounds().height() - 40;
  const std::pair<const char*, std::shared_ptr<Button>> buttons[] = {
      {help::kBack, overlayButton(Rect(8, y, 80, 32), "Back")},
      {help::kExit, overlayButton(Rect(110, y, 100, 32), "Skip Help")},
      {help::kNext, overlayButton(Rect(232, y, 80, 32), "Next")},
  };
  for (const auto& [name, button] : buttons) {
    button->setAutoresizingMask(Autoresize::FlexibleTopMargin);
    m_homes[name] = button->center();
    m_elements[name] = button;
    root->addSubview(button);
  }
  // The indexes follow the array above: 0 is Back, 1 is Skip Help, 2 is Next. Reordering it would
  // swap the actions.
  buttons[0].second->addTarget(ControlAction::make(this, "goBack", &YVHBase::goBack), ControlEvent::TouchUpInside);
  buttons[1].second->addTarget(ControlAction::make(this, "dismissMe", &YVHBase::dismissMe),
                               ControlEvent::TouchUpInside);
  buttons[2].second->addTarget(ControlAction::make(this, "showNextPage", &YVHBase::showNextPage),
                               ControlEvent::TouchUpInside);
  setView(root);
}

void YVHBase::viewDidLoad() {
  View* root = view();
  root->setBackgroundColor(kBackground);
  root->setOpaque(true);
  // Only what the first page starts with shows; Back waits for page 2.
  for (const auto& t : m_table.texts) {
    // The static cast relies on loadView having stored a Label under each text's name; a picture
    // or button sharing that name would break it.
    auto* label = static_cast<Label*>(element(t.element));
    label->setText(localizedString(t.english));
    label->setAlpha(t.startsShown ? 1 : 0);
  }
  backButton()->setAlpha(0);
  m_accView->setAccessibilityLabel(fillPlaceholders(localizedString(m_table.accessibilityFormat), localizedTexts()));

  schedulePage(0, kFirstPageSeconds);
  m_nextAction = 0;
  m_manualSkip = false;
  exitButton()->setTitle(localizedString("Skip Help"), ControlState::Normal);
  // Recorded on loading, not at the last page, so a tutorial that is skipped counts as well.
  YVAppState::addAppState(Value(help::kSeenMark), Value(m_table.kind.helpKey));
}

bool YVHBase::validPage(int index) const { return index >= 0 && index < static_cast<int>(m_table.pages.size()); }

void YVHBase::apply(const help::Change& change) {
  View* v = element(change.element);
  if (!v) {
    platform::logLine("Help overlay " + std::string(m_table.kind.className) + " has no element " + change.element);
    return;
  }
  if (change.alpha) v->setAlpha(*change.alpha);
  // home is applied before center, so a change that carries both ends at the explicit centre.
  if (change.home) v->setCenter(m_homes[change.element]);
  if (change.center) v->setCenter(*change.center);
  if (change.title) {
    if (auto* b = dynamic_cast<Button*>(v)) b->setTitle(localizedString(*change.title), ControlState::Normal);
  }
}

void YVHBase::runBlock(const help::Block& block) {
  // Changes applied between begin and commit are animated with the block's duration and delay; the
  // same changes applied outside a block take effect at once.
  Animation::begin(block.name);
  Animation::setDuration(block.duration);
  Animation::setDelay(block.delay);
  for (const auto& c : block.changes) apply(c);
  Animation::commit();
}

void YVHBase::showIntroPage() { showPage(0); }

void YVHBase::showPage(int index) {
  // An index outside the table does nothing, which lets a page's next value end the sequence. With
  // four pages, 0 to 3 are shown while -1 and 4 are ignored.
  if (!validPage(index)) return;
  view();
  m_currentPage = index;
  const help::Page& page = m_table.pages[static_cast<size_t>(index)];
  // Must come before this page's own changes, or the end state of the earlier steps would
  // overwrite them.
  if (page.finishesPreviousSteps && index > 0) finishStepsOf(index - 1);
  for (const auto& c : page.atOnce) apply(c);
  for (const auto& b : page.blocks) runBlock(b);
  m_nextAction = page.next;
  // After a tap on Next or Back m_manualSkip stays set, so pages no longer advance by themselves.
  if (!m_manualSkip && page.advanceAfter) schedulePage(page.next, *page.advanceAfter);
  double at = 0;
  for (size_t k = 0; k < page.steps.size(); ++k) {
    // Each delay counts from the step before it: steps with 2 and 3 seconds run 2 and 5 seconds
    // after the page is shown.
    at += page.steps[k].after;
    const int step = static_cast<int>(k);
    const auto id = Scheduler::main().performAfter(
        this, kStepOperation, at, [this, index, step] { runStep(index, step); }, Value::array({index, step}));
    m_pendingSteps.push_back({index, step, id});
  }
}

void YVHBase::runStep(int pageIndex, int stepIndex) {
  // Drops the entry of the step now running. If the page was shown twice, the other entry for the
  // same step is still pending and stays.
  std::erase_if(m_pendingSteps, [&](const PendingStep& p) {
    return p.page == pageIndex && p.step == stepIndex && !Scheduler::main().isPending(p.id);
  });
  const help::Step& step = m_table.pages[static_cast<size_t>(pageIndex)].steps[static_cast<size_t>(stepIndex)];
  for (const auto& c : step.atOnce) apply(c);
  for (const auto& b : step.blocks) runBlock(b);
  // A step left behind by a page the user moved away from only finishes
  // its pictures; what follows is decided by the page now shown.
  if (m_currentPage != pageIndex) return;
  // setsNext comes first because the advance below schedules whatever m_nextAction then holds.
  if (step.setsNext) m_nextAction = *step.setsNext;
  if (step.advanceAfter && !m_manualSkip) schedulePage(m_nextAction, *step.advanceAfter);
}

void YVHBase::finishStepsOf(int pageIndex) {
  const help::Page& page = m_table.pages[static_cast<size_t>(pageIndex)];
  std::vector<PendingStep> keep;
  for (const auto& p : m_pendingSteps) {
    if (p.page != pageIndex || !Scheduler::main().isPending(p.id)) {
      // Steps of other pages stay listed while pending; those that have already run are dropped.
      if (Scheduler::main().isPending(p.id)) keep.push_back(p);
      continue;
    }
    Scheduler::main().cancel(p.id);
    // The step's end state, without its animations, in step order.
    const help::Step& step = page.steps[static_cast<size_t>(p.step)];
    for (const auto& c : step.atOnce) apply(c);
    for (const auto& b : step.blocks) {
      for (const auto& c : b.changes) apply(c);
    }
  }
  m_pendingSteps = std::move(keep);
}

void YVHBase::schedulePage(int index, double delaySeconds) {
  if (!validPage(index)) return;
  // Registered under the target page's selector, which is how cancelPageCall finds it again.
  Scheduler::main().performAfter(this, m_table.pages[static_cast<size_t>(index)].selector, delaySeconds,
                                 [this, index] { showPage(index); });
}

void YVHBase::cancelPageCall(int index) {
  if (!validPage(index)) return;
  Scheduler::main().cancelPrevious(this, m_table.pages[static_cast<size_t>(index)].selector);
}

void YVHBase::showNextPage() {
  // Without this, an automatic call already waiting for the same page would show it a second time
  // after the tap.
  cancelPageCall(m_nextAction);
  m_manualSkip = true;
  showPage(m_nextAction);
}

void YVHBase::goBack() {
  // The waiting advance must go, or it would pull the user away from the first page again.
  cancelPageCall(m_nextAction);
  m_manualSkip = true;
  showIntroPage();
}

void YVHBase::dismissMe() {
  // Stops waiting pages and steps before the dismissal, so none changes the overlay while it
  // slides away.
  Scheduler::main().cancelAll(this);
  m_pendingSteps.clear();
  dismissModalViewControllerAnimated(true);
}

}  // namespace yarvo
