/*
 * Shows a push button whose title, colours and images are kept in one table per property, keyed by
 * control state. refresh() is the hub: title and image setters and state changes call it, it looks
 * up the values for the current state, hands them to the label and image view, and asks for layout
 * and drawing. Both subviews are made only when needed. layoutSubviews() then places them, and
 * drawRect() paints what lies beneath: the background image of the state or, without one, the look
 * of the button type.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DrawContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Path.h"

namespace yarvo::platform::ui {

namespace {

// The glow of a touched button: a soft white spot in its middle, on top of
// the image and the title.
class GlowView final : public View {
 public:
  // The glow covers the middle of the button, so it must not take the touches meant for the button
  // itself.
  GlowView() { setUserInteractionEnabled(false); }
  void drawRect(DrawContext& ctx, const Rect& r) override {
    const double radius = std::min(r.width(), r.height()) / 2;
    // The radius is half the shorter side, 20 for a 60 by 40 view, and at least 1 so that an empty
    // view still gives a positive radius.
    ctx.drawRadialGradient(r.center(), std::max(1.0, radius),
                           {{0, Color::white(1, 0.85)}, {0.45, Color::white(1, 0.35)}, {1, Color::white(1, 0)}});
  }
};

const Color kRoundedTitle = Color::rgb(0.196, 0.310, 0.522);

}  // namespace

Button::Button(const Rect& frame, ButtonType type) : Control(frame), m_type(type) {
  setIsAccessibilityElement(true);
  switch (type) {
    case ButtonType::RoundedRect:
      // The colours go straight into the table without refresh(), as there is no label yet to
      // colour.
      m_titleColors[ControlState::Normal] = kRoundedTitle;
      m_titleColors[ControlState::Highlighted] = Color::whiteColor();
      break;
    case ButtonType::DetailDisclosure:
    case ButtonType::InfoLight:
    case ButtonType::InfoDark:
      // An empty frame gets the size of the largest circle drawRect() paints for these types; a
      // given frame is kept.
      if (frame.isEmpty()) setFrame(Rect(frame.origin, Size{22, 22}));
      break;
    case ButtonType::Custom:
      m_titleColors[ControlState::Normal] = Color::whiteColor();
      break;
  }
}

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) { return std::make_shared<Button>(Rect(), type); }

// Tries the exact state first, then Highlighted, Selected and Disabled alone, then Normal, then
// the fallback. With entries for Normal and Selected only, a state of Highlighted and Selected
// together misses twice and gets the Selected one. An entry counts even when its value is empty.
template <class T>
T Button::lookup(const std::map<unsigned, T>& table, unsigned state, const T& fallback) {
  auto it = table.find(state);
  if (it != table.end()) return it->second;
  // Highlighted while selected looks highlighted first, then selected.
  if ((state & ControlState::Highlighted) && (it = table.find(ControlState::Highlighted)) != table.end()) {
    return it->second;
  }
  if ((state & ControlState::Selected) && (it = table.find(ControlState::Selected)) != table.end()) {
    return it->second;
  }
  if ((state & ControlState::Disabled) && (it = table.find(ControlState::Disabled)) != table.end()) {
    return it->second;
  }
  it = table.find(ControlState::Normal);
  return it != table.end() ? it->second : fallback;
}

void Button::setTitle(const std::string& title, unsigned state) {
  // An empty title is stored too, so setting one for Selected hides the normal title while
  // selected instead of falling back to it.
  m_titles[state] = title;
  refresh();
}

std::string Button::titleForState(unsigned state) const { return lookup(m_titles, state, std::string()); }

void Button::setTitleColor(const Color& color, unsigned state) {
  m_titleColors[state] = color;
  refresh();
}

Color Button::titleColorForState(unsigned state) const {
  return lookup(m_titleColors, state, Color::whiteColor());
}

void Button::setTitleShadowColor(const Color& color, unsigned state) {
  m_titleShadowColors[state] = color;
  refresh();
}

Color Button::titleShadowColorForState(unsigned state) const {
  return lookup(m_titleShadowColors, state, Color::clear());
}

void Button::setImage(const Image& image, unsigned state) {
  m_images[state] = image;
  refresh();
}

Image Button::imageForState(unsigned state) const { return lookup(m_images, state, Image()); }

void Button::setBackgroundImage(const Image& image, unsigned state) {
  m_backgrounds[state] = image;
  // No subview holds the background and drawRect() looks it up by state, so a redraw is enough.
  setNeedsDisplay();
}

Image Button::backgroundImageForState(unsigned state) const { return lookup(m_backgrounds, state, Image()); }

Label* Button::titleLabel() {
  if (!m_titleLabel) {
    m_titleLabel = std::make_shared<Label>();
    m_titleLabel->setFont(Font::boldSystemFont(15));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setLineBreakMode(LineBreakMode::MiddleTruncation);
    // The title goes directly above the image view, or to the bottom when there is none; an image
    // view made later is inserted below it at 0.
    insertSubview(m_titleLabel, m_imageView ? static_cast<size_t>(m_imageView->indexInSuperview()) + 1 : 0);
    // refresh() calls titleLabel() again when it fills the label, so m_titleLabel must be set
    // before this line or the two would call each other without end. The same holds for
    // imageView().
    refresh();
  }
  return m_titleLabel.get();
}

ImageView* Button::imageView() {
  if (!m_imageView) {
    m_imageView = std::make_shared<ImageView>();
    insertSubview(m_imageView, 0);
    refresh();
  }
  return m_imageView.get();
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
  m_contentInsets = insets;
  setNeedsLayout();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
  m_titleInsets = insets;
  setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
  m_imageInsets = insets;
  setNeedsLayout();
}

void Button::setShowsTouchWhenHighlighted(bool on) {
  m_showsTouch = on;
  refresh();
}

void Button::setEnabled(bool enabled) {
  // The base class goes first, so that refresh() reads the new state; setSelected() and
  // setHighlighted() keep the same order.
  Control::setEnabled(enabled);
  refresh();
}

void Button::setSelected(bool selected) {
  Control::setSelected(selected);
  refresh();
}

void Button::setHighlighted(bool highlighted) {
  Control::setHighlighted(highlighted);
  refresh();
}

Image Button::shownImage() const {
  const unsigned s = state();
  Image img = imageForState(s);
  if (img.isNull()) return img;
  // An image set for Highlighted, or for exactly this combination of states, is taken as already
  // made for the press and is not darkened.
  const bool ownHighlighted = m_images.count(ControlState::Highlighted) || m_images.count(s);
  if ((s & ControlState::Highlighted) && m_adjustsWhenHighlighted && !ownHighlighted) {
    // The darkened copy is kept with the image it came from, so repeated presses reuse it and only
    // a different image makes a new one.
    if (!m_darkSource.isSameImage(img)) {
      m_darkSource = img;
      m_dark = img.withOverlay(Color::black().withAlpha(0.35));
    }
    return m_dark;
  }
  return img;
}

void Button::refresh() {
  const unsigned s = state();
  const std::string title = titleForState(s);
  // Without a title no label is made, but an existing one is still updated, so that a title that
  // became empty disappears. The image view below follows the same rule.
  if (!title.empty() || m_titleLabel) {
    Label* label = titleLabel();
    label->setText(title);
    label->setTextColor(titleColorForState(s));
    label->setShadowColor(titleShadowColorForState(s));
    // A disabled title without a colour of its own is drawn faded.
    label->setEnabled(!(s & ControlState::Disabled) || m_titleColors.count(ControlState::Disabled));
  }
  const Image img = shownImage();
  if (!img.isNull() || m_imageView) {
    ImageView* iv = imageView();
    iv->setImage(img);
    iv->setAlpha((s & ControlState::Disabled) && m_adjustsWhenDisabled ? 0.5 : 1.0);
  }
  const bool glow = m_showsTouch && (s & ControlState::Highlighted);
  // The glow is made at the first press that needs it and afterwards only hidden and shown.
  if (glow && !m_glow) {
    m_glow = std::make_shared<GlowView>();
    addSubview(m_glow);
  }
  if (m_glow) {
    m_glow->setHidden(!glow);
    // Subviews added since the last refresh would otherwise cover the glow.
    bringSubviewToFront(m_glow.get());
  }
  setNeedsLayout();
  setNeedsDisplay();
}

void Button::layoutSubviews() {
  const Rect content = bounds().inset(m_contentInsets);
  const Image img = m_imageView ? m_imageView->image() : Image();
  Size imageSize = img.size();
  Size titleSize;
  if (m_titleLabel && !m_titleLabel->text().empty()) titleSize = m_titleLabel->sizeThatFits(content.size);
  // The image has first claim on the width and the title gets what is left, never less than 0: in
  // a content width of 100, an image of 30 leaves 70 for a title that wants 90.
  imageSize.width = std::min(imageSize.width, content.width());
  imageSize.height = std::min(imageSize.height, content.height());
  titleSize.width = std::min(titleSize.width, std::max(0.0, content.width() - imageSize.width));
  titleSize.height = std::min(titleSize.height, content.height());
  // Image and title are aligned as one block. With a content width of 100, an image of 20 and a
  // title of 50, the total is 70, so centring puts the image 15 from the left edge and the title
  // at 35.
  const double total = imageSize.width + titleSize.width;
  double x = content.x();
  switch (contentHorizontalAlignment()) {
    case ContentHorizontalAlignment::Center:
      x += (content.width() - total) / 2;
      break;
    case ContentHorizontalAlignment::Right:
      x += content.width() - total;
      break;
    case ContentHorizontalAlignment::Left:
      break;
    case ContentHorizontalAlignment::Fill:
      // Filling stretches the image only when there is no title; otherwise the image keeps its
      // width and the title takes the rest.
      if (titleSize.width <= 0) imageSize.width = content.width();
      else titleSize.width = content.width() - imageSize.width;
      break;
  }
  auto yFor = [&](double h) {
    switch (contentVerticalAlignment()) {
      case ContentVerticalAlignment::Top:
        return content.y();
      case ContentVerticalAlignment::Bottom:
        return content.maxY() - h;
      case ContentVerticalAlignment::Fill:
      case ContentVerticalAlignment::Center:
        break;
    }
    return content.y() + (content.height() - h) / 2;
  };
  // For Fill the image gets the full height, so the centring in yFor() puts it at the top edge;
  // the title keeps its own height and is centred.
  if (contentVerticalAlignment() == ContentVerticalAlignment::Fill) imageSize.height = content.height();
  if (m_imageView) {
    // The insets are applied after both places are worked out, so an image inset does not move the
    // title, nor a title inset the image.
    m_imageView->setFrame(Rect(x, yFor(imageSize.height), imageSize.width, imageSize.height).inset(m_imageInsets));
  }
  if (m_titleLabel) {
    m_titleLabel->setFrame(
        Rect(x + imageSize.width, yFor(titleSize.height), titleSize.width, titleSize.height).inset(m_titleInsets));
  }
  if (m_glow) {
    // The glow reaches a little past the shorter side: a button of 100 by 40 gets one of 48, which
    // sticks out by 4 above and below.
    const double d = std::min(bounds().width(), bounds().height()) * 1.2;
    m_glow->setFrame(Rect(bounds().midX() - d / 2, bounds().midY() - d / 2, d, d));
  }
}

void Button::drawRect(DrawContext& ctx, const Rect& rect) {
  const Image bg = currentBackgroundImage();
  // A background image replaces the look of the type altogether, pressed or not.
  if (!bg.isNull()) {
    ctx.drawImage(bg, rect);
    return;
  }
  const bool pressed = isHighlighted();
  switch (m_type) {
    case ButtonType::Custom:
      return;
    case ButtonType::RoundedRect: {
      Path p;
      // The half-unit inset keeps the one-unit border, which is stroked along the middle of the
      // path, inside the rect.
      p.addRoundedRect(rect.insetBy(0.5, 0.5), 9);
      ctx.save();
      ctx.clipToPath(p);
      if (pressed) {
        ctx.drawLinearGradient({0, rect.y()}, {0, rect.maxY()},
                               {{0, Color::rgb(0.02, 0.55, 0.96)}, {1, Color::rgb(0.0, 0.37, 0.87)}});
      } else {
        ctx.setFillColor(Color::whiteColor());
        ctx.fillRect(rect);
      }
      // The clip must end before the border is stroked, or it would cut off the outer half of the
      // line.
      ctx.restore();
      ctx.setStrokeColor(Color::white(0.55));
      ctx.setLineWidth(1);
      ctx.strokePath(p);
      return;
    }
    case ButtonType::DetailDisclosure:
    case ButtonType::InfoLight:
    case ButtonType::InfoDark: {
      // The circle is centred and never wider than 22: a rect of 40 by 30 gets 22, one of 16 by 30
      // gets 16.
      const double d = std::min({rect.width(), rect.height(), 22.0});
      const Rect circle(rect.midX() - d / 2, rect.midY() - d / 2, d, d);
      const bool disclosure = m_type == ButtonType::DetailDisclosure;
      // Only the info types fade when pressed, from 0.9 to 0.6 alpha; the disclosure fill stays
      // the same.
      const Color fill = disclosure ? Color::rgb(0.14, 0.43, 0.88)
                         : m_type == ButtonType::InfoLight ? Color::white(1, pressed ? 0.6 : 0.9)
                                                           : Color::white(0.25, pressed ? 0.6 : 0.9);
      ctx.setFillColor(fill);
      ctx.fillEllipse(circle);
      const Color mark = m_type == ButtonType::InfoLight ? Color::white(0.2) : Color::whiteColor();
      if (disclosure) {
        ctx.setStrokeColor(mark);
        ctx.setLineWidth(d * 0.13);
        Path chevron;
        chevron.moveTo({circle.midX() - d * 0.1, circle.midY() - d * 0.22});
        chevron.lineTo({circle.midX() + d * 0.14, circle.midY()});
        chevron.lineTo({circle.midX() - d * 0.1, circle.midY() + d * 0.22});
        ctx.strokePath(chevron);
      } else {
        ctx.setFillColor(mark);
        ctx.drawText("i", Rect(circle.x(), circle.y() + d * 0.12, d, d), Font::boldSystemFont(d * 0.62),
                     LineBreakMode::Clip, TextAlignment::Center);
      }
      return;
    }
  }
}

// Measures the Normal title and image whatever the current state, so the result does not change
// with a press, and ignores the size offered. Widths add up and the greater height counts; title
// and image insets are left out.
Size Button::sizeThatFits(Size size) const {
  Size s;
  const Image img = imageForState(ControlState::Normal);
  s.width += img.size().width;
  s.height = std::max(s.height, img.size().height);
  const std::string title = titleForState(ControlState::Normal);
  if (!title.empty()) {
    const Font f = m_titleLabel ? m_titleLabel->font() : Font::boldSystemFont(15);
    const Size t = f.sizeOfText(title);
    // Rounding up keeps the label from being narrower than its text.
    s.width += std::ceil(t.width);
    s.height = std::max(s.height, std::ceil(t.height));
  }
  const Image bg = backgroundImageForState(ControlState::Normal);
  // A stretchable background sets no minimum width, though its height still counts. An image of
  // 20, a title of 50.2 and side insets of 10 each give 20 + 51 + 20 = 91; a plain background 120
  // wide raises that to 120.
  s.width = std::max(s.width + m_contentInsets.left + m_contentInsets.right, bg.isStretchable() ? 0 : bg.size().width);
  s.height = std::max(s.height + m_contentInsets.top + m_contentInsets.bottom, bg.size().height);
  (void)size;
  return s;
}

std::string Button::accessibilityLabel() const {
  const std::string set = View::accessibilityLabel();
  // The fallback follows the state, so a button with a title of its own for Selected is read by
  // that title while selected.
  return set.empty() ? titleForState(state()) : set;
}

uint64_t Button::accessibilityTraits() const { return Control::accessibilityTraits() | AccessibilityTrait::Button; }

}  // namespace yarvo::platform::ui
