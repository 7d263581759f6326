#pragma once

#include <memory>
#include <optional>
#include <string>

#include "browse/ArtworkAnnounce.h"
#include "browse/ListAnnounce.h"
#include "browse/ui/BVFundament.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

namespace yarvo {

namespace platform::ui {
class Button;
}
class YVBookmarkSelector;

// Told when a bookmark is chosen (the browser).
class YVBookmarkSelectorDelegate {
 public:
  virtual ~YVBookmarkSelectorDelegate() = default;
  virtual void bookmarkSelectorBookmarkSelected(YVBookmarkSelector& selector, const std::string& link) = 0;
};

// The user's web bookmarks in two roles: the "WebApps Setup" screen of the
// apps gallery (always editing: delete, and the "Show in MyApps" toggle per
// row; the home menu rebuilds when it closes after a toggle), and the
// browser's bookmark sheet (the page shown as a new bookmark in a first
// row; choosing it adds it, choosing a bookmark hands its link to the
// browser). Icons load by link through the albums' artwork; each
// bookmark's widest icon wins for the rest of the run. Main thread only.
class YVBookmarkSelector : public BVFundament, public ListAnnounce, public ArtworkAnnounce {
 public:
  static constexpr const char* kClassName = "YVBookmarkSelector";
  static constexpr const char* kCellIdentifier = "YVBookmarkCell";
  static constexpr const char* kToggleOff = "myappsbws_dis.png";
  static constexpr const char* kToggleOn = "myappsbws.png";

  // The home-menu role; the title and command are not used.
  YVBookmarkSelector(const std::string& rootTitle, const Value& command);
  // The browser role, offering the bookmark (none: no first row).
  static std::shared_ptr<YVBookmarkSelector> initWithNewBookmark(const std::optional<Value>& bookmark);
  ~YVBookmarkSelector() override;

  const Value& allBookmarks() const { return m_allBookmarks; }
  const std::optional<Value>& newBookmark() const { return m_newBookmark; }
  bool inMainView() const { return m_inMainView; }
  bool menuChanged() const { return m_menuChanged; }

  // The delegate is held weakly.
  template <class D>
    requires std::derived_from<D, YVBookmarkSelectorDelegate> && std::derived_from<D, platform::Trackable>
  void setDelegate(D* delegate) {
    m_delegate = delegate;
    m_delegateLife = delegate ? static_cast<const platform::Trackable*>(delegate)->lifeToken()
                              : std::weak_ptr<const void>();
  }
  YVBookmarkSelectorDelegate* delegate() const { return m_delegateLife.expired() ? nullptr : m_delegate; }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation) const override { return true; }
  void setEditing(bool editing, bool animated) override;

  void getAllBookmarks();
  void dismissMe();
  std::string getEditLabel() const;

  // --- table ---
  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::string titleForHeaderInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                     platform::ui::IndexPath indexPath) override;
  bool canEditRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  platform::ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(platform::ui::TableView& table,
                                                                       platform::ui::IndexPath indexPath) override;
  bool shouldIndentWhileEditingRowAtIndexPath(platform::ui::TableView& table,
                                              platform::ui::IndexPath indexPath) override;
  void commitEditingStyle(platform::ui::TableView& table, platform::ui::TableViewCellEditingStyle style,
                          platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath);

  // The toggle of a row: flips it; a bookmark's row records "inMyApps".
  void accessoryButtonTapped(platform::ui::Button& button);
  std::shared_ptr<platform::ui::Button> _createMyAppsButton();

  // --- artwork (mask 4) ---
  void announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                           const std::string& key) override;
  // Whether the image becomes the bookmark's icon (see the source).
  static bool _checkItem(Value& bookmark, const std::string& link, const std::shared_ptr<const platform::Image>& image);
  // The widest icon loaded per bookmark link, for the whole run.
  static std::shared_ptr<const platform::Image> bestIcon(const std::string& bookmarkLink);
  static void resetBestIconsForTesting();

 private:
  Value* bookmarkFor(platform::ui::IndexPath indexPath);

  YVBookmarkSelectorDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
  std::optional<Value> m_newBookmark;
  Value m_allBookmarks = Value::array();
  bool m_imageLoader = false;
  bool m_changeNow = false;
  bool m_inMainView = true;
  bool m_menuChanged = false;
};

}  // namespace yarvo
