#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Accessibility.h"
#include "platform/ui/Color.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Responder.h"

namespace yarvo::platform::ui {

class DrawContext;
class GestureRecognizer;
class Window;

// Which distances of a view follow its superview's size: the flexible ones
// share the change in proportion to their sizes, the others stay.
namespace Autoresize {
constexpr unsigned None = 0;
constexpr unsigned FlexibleLeftMargin = 1 << 0;
constexpr unsigned FlexibleWidth = 1 << 1;
constexpr unsigned FlexibleRightMargin = 1 << 2;
constexpr unsigned FlexibleTopMargin = 1 << 3;
constexpr unsigned FlexibleHeight = 1 << 4;
constexpr unsigned FlexibleBottomMargin = 1 << 5;
constexpr unsigned FlexibleSize = FlexibleWidth | FlexibleHeight;
}  // namespace Autoresize

// A rectangle on screen that draws and takes touches: the base of every
// visible thing. Views form a tree; a view owns its subviews (shared
// pointers, so a controller or an outlet may keep a view too), and knows
// its superview and window without owning them. Views are made with
// std::make_shared. Geometry is in points:
// - frame: the view's rectangle in its superview's coordinates;
// - bounds: the same rectangle in the view's own coordinates; its origin is
//   the point of the view's content at the top left (0, 0 unless a scroll
//   view moved it), its size the frame's size.
// Subviews are drawn in order, the last one on top, and hit-tested in the
// opposite order. Nothing is clipped to the bounds unless clipsToBounds is
// set. Drawing happens when the window repaints: setNeedsDisplay asks for
// it, and layoutSubviews runs first where setNeedsLayout was called.
//
// Frame, centre, alpha, rotation and bounds-origin changes made inside an
// animation block animate; the getters answer the new value at once,
// presentationFrame, presentationAlpha, presentationRotation and
// presentationBoundsOrigin what the screen shows meanwhile.
//
// Main thread only.
class View : public Responder, public std::enable_shared_from_this<View> {
 public:
  explicit View(const Rect& frame = {});
  ~View() override;

  // --- geometry ---
  Rect frame() const { return m_frame; }
  // Moves and sizes the view; a new size resizes the subviews by their
  // autoresizing masks and lays the view out again.
  virtual void setFrame(const Rect& frame);
  Rect bounds() const { return {m_boundsOrigin, m_frame.size}; }
  // A new origin shifts the content; a new size keeps the centre.
  void setBounds(const Rect& bounds);
  Point center() const { return m_frame.center(); }
  void setCenter(Point center);
  Rect presentationFrame() const;
  double presentationAlpha() const;
  // The bounds origin the screen shows (a scroll view's content offset
  // changed inside an animation block moves there over the block's time).
  Point presentationBoundsOrigin() const;
  // The turn of the view (and its subviews) about its centre, in radians,
  // clockwise on the screen; 0 draws it as it is. It changes the drawing
  // only: frame, layout and hit-testing stay unturned.
  double rotation() const { return m_rotation; }
  void setRotation(double radians);
  double presentationRotation() const;

  // --- the tree ---
  View* superview() const { return m_superview; }
  Window* window() const { return m_window; }
  const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
  // Adds on top of the other subviews, taking the view from its old
  // superview first. Answers the view.
  View* addSubview(std::shared_ptr<View> view);
  template <class T>
  T* addSubview(std::shared_ptr<T> view) {
    T* raw = view.get();
    addSubview(std::shared_ptr<View>(std::move(view)));
    return raw;
  }
  void insertSubview(std::shared_ptr<View> view, size_t index);
  void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
  void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
  // Takes the view out of its superview; answers the view, so that the
  // caller decides whether it lives on.
  std::shared_ptr<View> removeFromSuperview();
  void bringSubviewToFront(const View* view);
  void sendSubviewToBack(const View* view);
  void exchangeSubviews(size_t first, size_t second);
  bool isDescendantOf(const View* view) const;
  // The index among the superview's subviews; -1 without a superview.
  int indexInSuperview() const;

  // Told around moves in the tree.
  virtual void willMoveToSuperview(View* newSuperview) { (void)newSuperview; }
  virtual void didMoveToSuperview() {}
  virtual void willMoveToWindow(Window* newWindow) { (void)newWindow; }
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(View* subview) { (void)subview; }
  virtual void willRemoveSubview(View* subview) { (void)subview; }

  // --- tags and look-ups ---
  int tag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }
  // This view when it has the tag, else the first match in a depth-first
  // walk in which each subview is tested before its own subviews.
  View* viewWithTag(int tag);
  // This view when it is a T (or derived from one), else, over the subviews
  // in order, the first subview that is a T, else the first result of the
  // same search inside that subview; null when nothing matches.
  template <class T>
  T* findSubviewOfClass() {
    if (auto* self = dynamic_cast<T*>(this)) return self;
    return findSubviewOfClassBelow<T>();
  }
  // The nearest ancestor (superview, its superview, ...) that is a T.
  template <class T>
  T* findAncestorOfClass() const {
    for (View* v = m_superview; v; v = v->m_superview) {
      if (auto* t = dynamic_cast<T*>(v)) return t;
    }
    return nullptr;
  }

  // --- look ---
  bool isHidden() const { return m_hidden; }
  void setHidden(bool hidden);
  double alpha() const { return m_alpha; }
  void setAlpha(double alpha);
  Color backgroundColor() const { return m_backgroundColor; }
  virtual void setBackgroundColor(const Color& color);
  // A hint that the view fills its bounds with opaque colour.
  bool isOpaque() const { return m_opaque; }
  virtual void setOpaque(bool opaque) { m_opaque = opaque; }
  bool clipsToBounds() const { return m_clipsToBounds; }
  void setClipsToBounds(bool clips);
  ContentMode contentMode() const { return m_contentMode; }
  virtual void setContentMode(ContentMode mode);
  unsigned autoresizingMask() const { return m_autoresizingMask; }
  virtual void setAutoresizingMask(unsigned mask) { m_autoresizingMask = mask; }
  bool autoresizesSubviews() const { return m_autoresizesSubviews; }
  void setAutoresizesSubviews(bool on) { m_autoresizesSubviews = on; }
  // The layer's border, drawn over the content and the subviews, and the
  // corner radius of background, border and (with clipsToBounds) clip.
  Color borderColor() const { return m_borderColor; }
  void setBorderColor(const Color& color);
  double borderWidth() const { return m_borderWidth; }
  void setBorderWidth(double width);
  double cornerRadius() const { return m_cornerRadius; }
  void setCornerRadius(double radius);

  // --- input ---
  bool isUserInteractionEnabled() const { return m_userInteraction; }
  void setUserInteractionEnabled(bool on) { m_userInteraction = on; }
  // The deepest view at a point given in this view's coordinates: null when
  // this view is hidden, transparent (alpha below 0.01), does not take
  // touches or does not hold the point; else the first hit among the
  // subviews from the top down; else this view.
  virtual View* hitTest(Point point, const Event* event);
  virtual bool pointInside(Point point, const Event* event) const;
  // Recognisers watch the touches that begin in this view or inside it;
  // the view owns them.
  void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
  void removeGestureRecognizer(const GestureRecognizer* recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return m_recognizers; }

  // --- coordinates (a null view means the window) ---
  Point convertPointToView(Point point, const View* view) const;
  Point convertPointFromView(Point point, const View* view) const;
  Rect convertRectToView(const Rect& rect, const View* view) const;
  Rect convertRectFromView(const Rect& rect, const View* view) const;

  // --- layout and drawing ---
  void setNeedsLayout();
  bool needsLayout() const { return m_needsLayout; }
  // Lays out this view and its subviews where asked, from the top down.
  void layoutIfNeeded();
  virtual void layoutSubviews() {}
  void setNeedsDisplay();
  // Draws the view's own content (after its background, before its
  // subviews) in its bounds' coordinates.
  virtual void drawRect(DrawContext& context, const Rect& rect) {
    (void)context;
    (void)rect;
  }
  // The size the view would like within the given size; the default is
  // its current size.
  virtual Size sizeThatFits(Size size) const;
  void sizeToFit();
  // The view and its subviews drawn into an image of its bounds' size; a
  // scale of 0 means the screen's.
  Image renderToImage(double scale = 0);

  // Run by the layout builders once a view made for a screen layout has
  // its frame and properties.
  virtual void awakeFromNib() {}

  // --- responder chain ---
  Responder* nextResponder() const override;
  Window* responderWindow() const override { return m_window; }
  // A responder that comes between this view and its superview in the
  // chain (the view controller whose view this is); held weakly.
  void setOwningResponder(Responder* responder);

  // --- accessibility ---
  virtual bool isAccessibilityElement() const { return m_isAccessibilityElement; }
  void setIsAccessibilityElement(bool on) { m_isAccessibilityElement = on; }
  virtual std::string accessibilityLabel() const { return m_accessibilityLabel; }
  void setAccessibilityLabel(const std::string& label) { m_accessibilityLabel = label; }
  virtual std::string accessibilityHint() const { return m_accessibilityHint; }
  void setAccessibilityHint(const std::string& hint) { m_accessibilityHint = hint; }
  virtual std::string accessibilityValue() const { return m_accessibilityValue; }
  void setAccessibilityValue(const std::string& value) { m_accessibilityValue = value; }
  virtual uint64_t accessibilityTraits() const { return m_accessibilityTraits; }
  void setAccessibilityTraits(uint64_t traits) { m_accessibilityTraits = traits; }
  // A container that is not itself an element answers the elements it
  // stands for (in place of its subviews); empty for an ordinary view.
  virtual std::vector<const AccessibilityElement*> accessibilityElements() const { return {}; }
  bool accessibilityElementsHidden() const { return m_accessibilityElementsHidden; }
  void setAccessibilityElementsHidden(bool hidden) { m_accessibilityElementsHidden = hidden; }

  // Draws this view and its subviews; the window's renderer calls it with
  // the context placed at the view's frame origin.
  void renderTree(DrawContext& context, double parentAlpha);

 private:
  template <class T>
  T* findSubviewOfClassBelow() {
    for (const auto& sub : m_subviews) {
      if (auto* t = dynamic_cast<T*>(sub.get())) return t;
      if (auto* inner = sub->findSubviewOfClassBelow<T>()) return inner;
    }
    return nullptr;
  }
  void applyFrame(const Rect& frame);
  void resizeSubviews(Size oldSize);
  void attach(View* superview);
  void detach();
  void setWindowRecursively(Window* window);
  void drawLayer(DrawContext& context, const Rect& bounds, bool beforeContent);
  Point offsetInWindow() const;

  friend class Window;

  Rect m_frame;
  Point m_boundsOrigin;
  View* m_superview = nullptr;
  Window* m_window = nullptr;
  std::vector<std::shared_ptr<View>> m_subviews;
  std::vector<std::shared_ptr<GestureRecognizer>> m_recognizers;
  Responder* m_owningResponder = nullptr;
  std::weak_ptr<const void> m_owningResponderLife;
  int m_tag = 0;
  bool m_hidden = false;
  double m_alpha = 1;
  double m_rotation = 0;
  Color m_backgroundColor = Color::clear();
  bool m_opaque = false;
  bool m_clipsToBounds = false;
  ContentMode m_contentMode = ContentMode::ScaleToFill;
  unsigned m_autoresizingMask = Autoresize::None;
  bool m_autoresizesSubviews = true;
  Color m_borderColor = Color::black();
  double m_borderWidth = 0;
  double m_cornerRadius = 0;
  bool m_userInteraction = true;
  bool m_needsLayout = true;
  bool m_isAccessibilityElement = false;
  std::string m_accessibilityLabel;
  std::string m_accessibilityHint;
  std::string m_accessibilityValue;
  uint64_t m_accessibilityTraits = AccessibilityTrait::None;
  bool m_accessibilityElementsHidden = false;
};

// Distributes a change of the superview's size over a frame by the mask.
Rect autoresizedFrame(const Rect& frame, unsigned mask, Size oldSuperSize, Size newSuperSize);

}  // namespace yarvo::platform::ui
