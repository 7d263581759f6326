/*
 * Holds a colour as four doubles built from fractions, bytes or fixed shades; the factories don't
 * clamp, so a component out of range stays so until argb32 packs it.
 */
#pragma once

#include <cstdint>

namespace yarvo::platform::ui {

// A colour with components from 0 to 1, not premultiplied.
struct Color {
  // A default Color is transparent black, equal to clear().
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;

  // Compares the doubles exactly, so a colour taken through argb32 and back may differ: 0.5
  // returns as 128/255.
  friend bool operator==(const Color&, const Color&) = default;

  static Color rgb(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
  // Components given from 0 to 255, alpha from 0 to 1.
  static Color rgb255(int r, int g, int b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
  static Color white(double w, double a = 1) { return {w, w, w, a}; }
  static Color clear() { return {0, 0, 0, 0}; }
  static Color black() { return {0, 0, 0, 1}; }
  static Color whiteColor() { return {1, 1, 1, 1}; }
  static Color gray() { return {0.5, 0.5, 0.5, 1}; }
  static Color lightGray() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
  static Color darkGray() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
  static Color redColor() { return {1, 0, 0, 1}; }
  static Color blueColor() { return {0, 0, 1, 1}; }

  Color withAlpha(double a) const { return {red, green, blue, a}; }
  // Looks at alpha alone; the other components may hold anything.
  bool isClear() const { return alpha <= 0; }

  // 0xAARRGGBB with each component rounded.
  uint32_t argb32() const;
  static Color fromArgb32(uint32_t argb);
};

}  // namespace yarvo::platform::ui
