#pragma once

#include <memory>
#include <string>

#include "nowplaying/multiplayer/MPBase.h"

namespace yarvo {

class NPUIMultiPlayer;

// What the three pickers of the Multi Player page share: one section, the
// selection they were given (player id to a boolean, owned), the page to
// tell when they have acted (held weakly), the explanatory text above the
// rows and how they close. The page presents each inside a navigation
// controller of its own. Main thread only.
class MPPicker : public MPBase {
 public:
  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  void viewDidLoad() override;

  // Closes the picker: its presenter takes it away, animated.
  void dismissMe();
  NPUIMultiPlayer* multiplayer() const;

  // The header above the rows: the text measured in the bold 14-point
  // font within 300 by 120 points, the view as high as the text plus 20
  // (at most 140).
  static std::shared_ptr<platform::ui::View> headerView(const std::string& text);

 protected:
  MPPicker(const Value& selection, NPUIMultiPlayer* multiplayer);
  // The explanatory text.
  virtual std::string headerText() const = 0;
  // The page has acted on the choice: it reloads, the picker closes.
  void finishChoice();

 private:
  NPUIMultiPlayer* m_multiplayer = nullptr;
  std::weak_ptr<const void> m_multiplayerLife;
};

}  // namespace yarvo
