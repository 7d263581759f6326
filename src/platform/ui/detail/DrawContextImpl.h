#pragma once

// The painter behind ui::DrawContext. Private to src/platform/ui.

#include <QPainter>

#include <vector>

#include "platform/ui/DrawContext.h"

namespace yarvo::platform::ui {

struct DrawContext::Impl {
  explicit Impl(QPainter* p) : painter(p) {}

  struct State {
    Color fill = Color::black();
    Color stroke = Color::black();
    double lineWidth = 1;
    double alpha = 1;
    bool shadow = false;
    Size shadowOffset;
    Color shadowColor;
    // The alpha of the view being drawn; setAlpha multiplies into it.
    double baseAlpha = 1;
  };

  QPainter* painter;  // not owned; outlives the context
  State state;
  std::vector<State> stack;

  void applyAlpha() { painter->setOpacity(state.baseAlpha * state.alpha); }
  // The renderer sets the alpha of each view it draws.
  void setBaseAlpha(double a) {
    state.baseAlpha = a;
    state.alpha = 1;
    applyAlpha();
  }
};

}  // namespace yarvo::platform::ui
