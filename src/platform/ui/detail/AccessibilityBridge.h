#pragma once

// The bridge from views to the desktop's accessibility layer. Private to
// src/platform/ui.

namespace yarvo::platform::ui::detail {

// Teaches the desktop's accessibility layer to ask the windows for their
// elements; once, when the UI application is made.
void installAccessibilityBridge();

// A view or element is going; its accessibility interface goes with it.
void forgetAccessibilityNode(const void* node);

}  // namespace yarvo::platform::ui::detail
