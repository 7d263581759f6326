/*
 * Passes input on one step at a time: each default calls the same virtual method on the next
 * responder, so an override can take the input or let it travel on. At the chain's end touches
 * vanish silently, while keys, text and wheel turns answer false. First responder changes go
 * through the window, which holds the current one.
 */
#include "platform/ui/Responder.h"

#include "platform/ui/Window.h"

namespace yarvo::platform::ui {

void Responder::touchesBegan(const Touches& touches, const Event& event) {
  if (auto* next = nextResponder()) next->touchesBegan(touches, event);
}
void Responder::touchesMoved(const Touches& touches, const Event& event) {
  if (auto* next = nextResponder()) next->touchesMoved(touches, event);
}
void Responder::touchesEnded(const Touches& touches, const Event& event) {
  if (auto* next = nextResponder()) next->touchesEnded(touches, event);
}
void Responder::touchesCancelled(const Touches& touches, const Event& event) {
  if (auto* next = nextResponder()) next->touchesCancelled(touches, event);
}

bool Responder::keyDown(const KeyEvent& key) {
  auto* next = nextResponder();
  return next && next->keyDown(key);
}

bool Responder::insertText(const std::string& text) {
  auto* next = nextResponder();
  return next && next->insertText(text);
}

bool Responder::scrollWheel(double dx, double dy) {
  auto* next = nextResponder();
  return next && next->scrollWheel(dx, dy);
}

bool Responder::becomeFirstResponder() {
  Window* window = responderWindow();
  if (!window || !canBecomeFirstResponder()) return false;
  return window->makeFirstResponder(this);
}

bool Responder::resignFirstResponder() {
  Window* window = responderWindow();
  // Without this check, resigning a responder that is not first would clear whichever one is.
  if (!window || window->firstResponder() != this) return true;
  return window->makeFirstResponder(nullptr);
}

bool Responder::isFirstResponder() const {
  Window* window = responderWindow();
  return window && window->firstResponder() == this;
}

}  // namespace yarvo::platform::ui
