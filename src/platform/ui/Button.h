#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace yarvo::platform::ui {

class ImageView;
class Label;

enum class ButtonType { Custom, RoundedRect, DetailDisclosure, InfoLight, InfoDark };

// A push button: a title, an image and a background image for each control
// state (a state without its own falls back to the normal one), laid out
// image first, then title, in the content area (bounds less the content
// insets) by the content alignment. The background image fills the bounds.
// While highlighted, an image without a highlighted one of its own is
// drawn darker, and with showsTouchWhenHighlighted a glow lights up its
// middle. Rounded-rect and the round info and disclosure types draw their
// own look. An accessibility element: a button whose label is its title
// unless set. Main thread.
class Button : public Control {
 public:
  explicit Button(const Rect& frame = {}, ButtonType type = ButtonType::Custom);
  static std::shared_ptr<Button> buttonWithType(ButtonType type);

  ButtonType buttonType() const { return m_type; }

  void setTitle(const std::string& title, unsigned state);
  std::string titleForState(unsigned state) const;
  void setTitleColor(const Color& color, unsigned state);
  Color titleColorForState(unsigned state) const;
  void setTitleShadowColor(const Color& color, unsigned state);
  Color titleShadowColorForState(unsigned state) const;
  void setImage(const Image& image, unsigned state);
  Image imageForState(unsigned state) const;
  void setBackgroundImage(const Image& image, unsigned state);
  Image backgroundImageForState(unsigned state) const;

  std::string currentTitle() const { return titleForState(state()); }
  Color currentTitleColor() const { return titleColorForState(state()); }
  Image currentImage() const { return imageForState(state()); }
  Image currentBackgroundImage() const { return backgroundImageForState(state()); }

  // The views that show the title and the image (made on first use; their
  // text and image follow the state).
  Label* titleLabel();
  ImageView* imageView();

  EdgeInsets contentEdgeInsets() const { return m_contentInsets; }
  void setContentEdgeInsets(const EdgeInsets& insets);
  EdgeInsets titleEdgeInsets() const { return m_titleInsets; }
  void setTitleEdgeInsets(const EdgeInsets& insets);
  EdgeInsets imageEdgeInsets() const { return m_imageInsets; }
  void setImageEdgeInsets(const EdgeInsets& insets);
  bool adjustsImageWhenHighlighted() const { return m_adjustsWhenHighlighted; }
  void setAdjustsImageWhenHighlighted(bool on) { m_adjustsWhenHighlighted = on; }
  bool adjustsImageWhenDisabled() const { return m_adjustsWhenDisabled; }
  void setAdjustsImageWhenDisabled(bool on) { m_adjustsWhenDisabled = on; }
  bool showsTouchWhenHighlighted() const { return m_showsTouch; }
  void setShowsTouchWhenHighlighted(bool on);

  void setEnabled(bool enabled) override;
  void setSelected(bool selected) override;
  void setHighlighted(bool highlighted) override;

  void layoutSubviews() override;
  void drawRect(DrawContext& context, const Rect& rect) override;
  Size sizeThatFits(Size size) const override;
  std::string accessibilityLabel() const override;
  uint64_t accessibilityTraits() const override;

 private:
  template <class T>
  static T lookup(const std::map<unsigned, T>& table, unsigned state, const T& fallback);
  void refresh();
  Image shownImage() const;

  ButtonType m_type;
  std::map<unsigned, std::string> m_titles;
  std::map<unsigned, Color> m_titleColors;
  std::map<unsigned, Color> m_titleShadowColors;
  std::map<unsigned, Image> m_images;
  std::map<unsigned, Image> m_backgrounds;
  std::shared_ptr<Label> m_titleLabel;
  std::shared_ptr<ImageView> m_imageView;
  std::shared_ptr<View> m_glow;
  EdgeInsets m_contentInsets;
  EdgeInsets m_titleInsets;
  EdgeInsets m_imageInsets;
  bool m_adjustsWhenHighlighted = true;
  bool m_adjustsWhenDisabled = true;
  bool m_showsTouch = false;
  mutable Image m_darkSource;
  mutable Image m_dark;
};

}  // namespace yarvo::platform::ui
