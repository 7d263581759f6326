#pragma once

// The animation engine behind ui::Animation, for View. Private to
// src/platform/ui.

#include "platform/ui/Geometry.h"

namespace yarvo::platform::ui {
class View;
}

namespace yarvo::platform::ui::detail {

// Records a change made to a view when a block is open; answers false when
// none is (the change then just happens).
bool recordFrameChange(View& view, const Rect& shown, const Rect& to);
bool recordAlphaChange(View& view, double shown, double to);
bool recordBoundsOriginChange(View& view, Point shown, Point to);
bool recordRotationChange(View& view, double shown, double to);

// What the screen shows of the view now; the model value when no
// animation runs.
Rect presentationFrame(const View& view, const Rect& model);
double presentationAlpha(const View& view, double model);
Point presentationBoundsOrigin(const View& view, Point model);
double presentationRotation(const View& view, double model);

// The view is going: its animations stop (their blocks still complete).
void forgetView(const View* view);

}  // namespace yarvo::platform::ui::detail
