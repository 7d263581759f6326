#pragma once

#include <functional>
#include <memory>
#include <string>

#include "browse/ui/BVBaseDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/TextField.h"

namespace yarvo {

class BVTableView;

// The base of every table screen (the browse lists through BVBase, the
// settings screens, the bookmark selector): its root view is a BVTableView
// in editing mode, the navigation bar carries the Now Playing button, and
// rows with text fields work as a user expects: a time input sliding its
// picker in moves the table up out of the way, a touch outside the field
// ends the edit, Return acts as a tap on the field's row, and no swipe
// leaves the screen in the middle of an edit. An edit never survives the
// screen going away. Main thread only.
class BVFundament : public platform::ui::TableViewController,
                    public platform::ui::TextFieldDelegate,
                    public platform::ui::ActionSheetDelegate,
                    public BVBaseDelegate {
 public:
  static constexpr double kMoveSeconds = 0.3;
  static constexpr double kTimePickerHeight = 210;
  static constexpr double kKeyboardHeight = 165;

  // A built-in screen of the main menu, made by class name; the title and
  // command are subclasses' to read (here: the plain style).
  BVFundament(const std::string& rootTitle, const Value& command);
  explicit BVFundament(platform::ui::TableViewStyle style);
  ~BVFundament() override;

  // The table: a grouped BVTableView with the light background, in editing
  // mode (its rows still take taps); the screen is its delegate and data
  // source.
  void loadView() override;
  // No editing controls and no indentation unless a screen wants them.
  platform::ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(platform::ui::TableView& table,
                                                                       platform::ui::IndexPath indexPath) override;
  bool shouldIndentWhileEditingRowAtIndexPath(platform::ui::TableView& table,
                                              platform::ui::IndexPath indexPath) override;
  BVTableView* bvTableView();
  // The Now Playing button, its right edge at x 95.
  void createRightBarButton() override;

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- text fields in rows ---
  void textFieldDidBeginEditing(platform::ui::TextField& field) override;
  void textFieldDidEndEditing(platform::ui::TextField& field) override;
  // A tap on the field's row; always NO.
  bool textFieldShouldReturn(platform::ui::TextField& field) override;
  // The field being edited, or null.
  platform::ui::TextField* currentEdit() const;
  // Ends the edit in progress, if any.
  void endEditing();

  // --- the BVBaseDelegate hooks ---
  // A touch outside the field being edited ends the edit.
  void hitNotification(const platform::ui::Touches& touches, const platform::ui::Event& event) override;
  // Only while nothing is edited.
  bool willSwipe(int direction, const platform::ui::Event& event) override;

  // --- keyboard: only a time input of this table moves it ---
  void keyboardWillShow(const platform::Notification& notification);
  void keyboardWillHide(const platform::Notification& notification);
  // Shrinks (up) or grows the screen's height by the height over 0.3 s and
  // scrolls the field, 5 points more above and below, into view.
  void setViewMovedUp(bool up, double height, platform::ui::TextField* field);

  // --- confirmation sheets ---
  // What button 0 of a confirmation sheet runs, with its argument.
  void setConfirmationAction(std::function<void(const Value&)> action, Value parameter);
  void actionSheetClickedButtonAtIndex(platform::ui::ActionSheet& sheet, int index) override;

  // 210 for a time input with its picker, 165 for any other field.
  static double getKeyboardHeight(const platform::ui::TextField& field);
  // Grows (state YES) or shrinks the view's height by the height over 0.3 s.
  static void setViewMovedDown(platform::ui::View& view, bool state, double height);

  // Now Playing in this screen's navigation (showNowPlaying of every table
  // screen).
  void showNowPlaying() override;

  bool hasNotifiers() const { return m_hasNotifiers; }

 private:
  // The time input of this table the notification is about, or null.
  platform::ui::TextField* timeInputOf(const platform::Notification& notification);

  std::weak_ptr<platform::ui::View> m_currentEdit;
  std::function<void(const Value&)> m_actionSelector;
  Value m_actionParameter;
  bool m_hasNotifiers = false;
};

}  // namespace yarvo
