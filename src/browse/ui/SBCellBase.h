#pragma once

#include <memory>
#include <optional>
#include <string>

#include "browse/ui/SBCElementContainer.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace yarvo {

class BVBase;
class YVBaseList;

namespace platform::ui {
class Font;
}

// The base of every menu row (the menu cell kit): the plain one- or
// two-line row, 46 high. A screen makes a kind's cells through the kind's
// class (produceCell, by its identifier, the class name), asks the class
// for a row's height (cellHeightForItem) and hands each row its item with
// drawItem; the cell works out from the item what the row does (its
// state: whether it leads further, whether a section index squeezes it,
// the action it carries), finds its artwork or home-menu icon, chooses the
// accessory, lays out its text and queues a link check when the item's
// text holds a link. The screen (a BVBase: the menu screen, or a library
// list) answers the cell's questions; its link-check results go to the
// screen, not to the cell.
//
// A cell keeps a copy of the item it shows until the next draw; it never
// keeps the list or the screen alive. What the row writes into the item
// (the link found, the null marker, a setting's value) goes into the
// list's own row through the screen (BVBase::itemToComplete). Main thread
// only.
class SBCellBase : public platform::ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "SBCellBase";
  static constexpr double kCellHeight = 46;

  // The row's flags, worked out on each draw.
  struct Flags {
    bool hasItems = false;       // the row leads further: disclosure
    bool hasIndex = false;       // a section index stands beside the rows
    bool hasLoop = false;        // the item carries rows of its own
    bool hasBigArtwork = false;  // the variable-height row shows big artwork
    bool hasRadio = false;       // cleared by the album row; no kind sets it
    bool hasArtwork = false;     // the row shows artwork
    bool isFullscreen = false;   // no kind uses it
  };

  // --- class operations ---
  // A new plain row of the default style.
  static std::shared_ptr<SBCellBase> produceCell();
  // The class's height, whatever the item.
  static double cellHeightForItem(const Value& item, const YVBaseList* list, BVBase& menu);

  SBCellBase(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  // The default style.
  explicit SBCellBase(const std::string& reuseIdentifier = kIdentifier);
  ~SBCellBase() override;

  // --- instance operations ---
  // Shows the item of the list for the screen (every frame, text, colour
  // and visibility set again: a reused row keeps nothing of its last item).
  virtual void drawItem(const Value& item, const YVBaseList* list, BVBase& menu);
  // The row state of the item (flags, action, loop row, window fields, the
  // link search).
  virtual void makeStatesForItem(const Value& item, const YVBaseList* list, BVBase& menu);
  // "do", "go", the item's own action ("none" for a non-text one), or none.
  static std::optional<std::string> findActionInItem(const Value& item, const YVBaseList* list, const BVBase& menu);
  // Finds where the row's artwork comes from (only for lists with images).
  virtual void findImageForItem(const Value& item, const YVBaseList* list, BVBase& menu);
  // The row's artwork (or its placeholder while it loads); a null image for
  // none. Sets hasArtwork, clears it when there is no source.
  virtual platform::ui::Image getImage();
  // Whether artwork loaded by URL is scaled by the cache.
  virtual bool scaleImage() const { return true; }
  // Puts the item's home-menu icon into the row; whether it had one.
  bool drawMenuImage4Item(const Value& item);
  // The home-menu icon of the artwork path, by URL (nothing while it loads).
  platform::ui::Image getMenuImage();
  // An image for the row: the kit's own, or artwork that arrived for
  // currentArtworkString. A node menu remembers it as the item's home-menu
  // icon.
  virtual void setImage(const platform::ui::Image& image);
  // The accessory: a track number, a checkmark of a radio row, a
  // disclosure (the item's play icon or the screen's own view), or none.
  void configureAccessoryForItem(const Value& item, const YVBaseList* list, BVBase& menu);
  // Acts as a touch of the row.
  void directPlay();
  // The alternating background of the row (white odd rows, the screen's
  // background for even ones); kinds colour their own text views too.
  virtual void willDisplayCellforRowAtIndexPath(platform::ui::IndexPath indexPath);

  std::string accessibilityLabel() const override;

  // --- properties ---
  virtual double cellHeight() const { return kCellHeight; }
  virtual std::string cellIdentifier() const { return kIdentifier; }
  // The artwork id or URL the row waits for (the artwork path as text).
  virtual std::optional<std::string> currentArtworkString() const;
  // The screen the row was last drawn for, or null.
  BVBase* menu() const;
  bool hasArtwork() const { return m_flags.hasArtwork; }
  const Value& dataset() const { return m_elements.dataset; }
  const Flags& flags() const { return m_flags; }
  const SBCElementContainer& elements() const { return m_elements; }

  // The fonts of the base row, made once for the process.
  static const platform::ui::Font& smallBoldFont();  // bold 12 pt
  static const platform::ui::Font& bigBoldFont();    // bold 19 pt

 protected:
  void makeStatesForElements(SBCElementContainer& elements, const Value& item, const YVBaseList* list, BVBase& menu);
  void findImageForElements(SBCElementContainer& elements, const Value& item, const YVBaseList* list);
  platform::ui::Image getImageForElements(SBCElementContainer& elements);
  // The row's label: the item's "homeMenuText", else its "text"; none.
  static std::optional<std::string> labelOf(const Value& item);
  // The label, else the localised "empty".
  static std::string labelOrEmpty(const Value& item);
  // The item's row in the list for writing, or null (a list that takes no
  // writes, a row gone).
  Value* itemToComplete() const;
  // "%@. %@" with the accessory label's text and the text, when the
  // accessory is a label with text; else the text.
  std::string withAccessoryPrefix(const std::string& text) const;
  // Colours a label of the kind's own for the alternating background.
  virtual void colourOwnViews(const platform::ui::Color& background) { (void)background; }
  // The width of the screen's table (320 before it has a view).
  static double tableWidth(BVBase& menu);

  Flags m_flags;
  SBCElementContainer m_elements;

 private:
  void searchLink(Value& item, BVBase& menu);

  // The accessory label's text for the accessibility label; empty for none.
  std::string m_accessoryText;
};

}  // namespace yarvo
