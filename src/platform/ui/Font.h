#pragma once

#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/TextAttributes.h"

namespace yarvo::platform::ui {

// A font: the system face, plain or bold, at a size in points. A value type;
// measuring is safe on the main thread only (the desktop's font system is
// not shared between threads).
class Font {
 public:
  Font() = default;
  static Font systemFont(double size);
  static Font boldSystemFont(double size);

  double pointSize() const { return m_size; }
  bool isBold() const { return m_bold; }
  Font withSize(double size) const;

  friend bool operator==(const Font&, const Font&) = default;

  double lineHeight() const;
  double ascender() const;   // above the baseline, positive
  double descender() const;  // below the baseline, positive

  // Width and height of one line of text, unbroken.
  Size sizeOfText(const std::string& text) const;
  // One line no wider than width, cut as the mode says.
  Size sizeOfText(const std::string& text, double width, LineBreakMode mode) const;
  // Lines wrapped within the constraint's width; no taller than its height
  // (a height of 0 means unbounded).
  Size sizeOfText(const std::string& text, Size constraint, LineBreakMode mode) const;

  // The text cut to fit width with an ellipsis at the head, middle or tail
  // (or clipped unchanged for the other modes).
  std::string truncated(const std::string& text, double width, LineBreakMode mode) const;

  // The largest size from pointSize() down to minimumSize, in steps of one
  // point, at which the text fits width on one line; minimumSize when none.
  double fittingSize(const std::string& text, double width, double minimumSize) const;

 private:
  Font(double size, bool bold) : m_size(size), m_bold(bold) {}
  double m_size = 17;
  bool m_bold = false;
};

}  // namespace yarvo::platform::ui
