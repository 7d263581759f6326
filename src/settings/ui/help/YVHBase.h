#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/ViewController.h"
#include "settings/ui/help/YVHChoreography.h"

namespace yarvo {

namespace platform::ui {
class Button;
class View;
}  // namespace platform::ui

// The base of the animated help overlays: builds an overlay's layout from
// its kind's table (pictures, texts, the Back, Next and exit buttons) and
// plays the table's pages. The first page shows 1.0 s after the view
// loads; pages follow one another by timer until the user presses Next or
// Back (manualSkip), after which only the buttons move between pages while
// the pages' timed steps still run. Loading the view stores the seen mark
// "1.2" under the kind's help key. Dismissing the overlay (or its going
// away) cancels every page call and step it has pending. Presented
// modally by its host or by the help page. Main thread only.
class YVHBase : public platform::ui::ViewController {
 public:
  // The table is one of the kinds' static tables and outlives the overlay.
  explicit YVHBase(const help::OverlayTable& table);
  ~YVHBase() override;

  // The base's own key, which never shows anything.
  static std::string helpKey() { return "AllHelp"; }

  // "Skip Help" until the last page, then "Exit"; dismisses the overlay.
  platform::ui::Button* exitButton();
  // Shows the first page again.
  platform::ui::Button* backButton();
  // Shows the page nextAction names.
  platform::ui::Button* nextButton();
  // The page Next shows (pages count from 0).
  int nextAction() const { return m_nextAction; }
  // Set once the user pressed Next or Back.
  bool manualSkip() const { return m_manualSkip; }
  // The page shown last; -1 before the first.
  int currentPage() const { return m_currentPage; }

  void showNextPage();
  void goBack();
  void showIntroPage();
  // Shows a page as the timers and buttons do (tests, the gallery).
  void showPage(int index);
  void dismissMe();

  const help::OverlayTable& table() const { return m_table; }
  // A picture, text or button of the layout by its element name; null
  // for a name the layout does not have.
  platform::ui::View* element(const std::string& name);
  // The view whose accessibility label reads every page text in order.
  platform::ui::View* accView();
  // The localised page texts in order.
  std::vector<std::string> localizedTexts() const;

  void loadView() override;
  void viewDidLoad() override;

  static constexpr double kFirstPageSeconds = 1.0;
  static constexpr const char* kStepOperation = "showPageStep";

 private:
  struct PendingStep {
    int page;
    int step;
    platform::Scheduler::CallId id;
  };
  platform::ui::View* find(const std::string& name) const;
  void apply(const help::Change& change);
  void runBlock(const help::Block& block);
  void runStep(int page, int step);
  void finishStepsOf(int page);
  void schedulePage(int index, double delaySeconds);
  void cancelPageCall(int index);
  bool validPage(int index) const;

  const help::OverlayTable& m_table;
  std::map<std::string, std::shared_ptr<platform::ui::View>> m_elements;
  std::map<std::string, platform::ui::Point> m_homes;
  std::shared_ptr<platform::ui::View> m_accView;
  std::vector<PendingStep> m_pendingSteps;
  int m_nextAction = 0;
  int m_currentPage = -1;
  bool m_manualSkip = false;
};

}  // namespace yarvo
