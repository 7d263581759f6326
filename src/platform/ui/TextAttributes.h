#pragma once

namespace yarvo::platform::ui {

// How text that does not fit is broken or cut.
enum class LineBreakMode {
  WordWrap = 0,
  CharacterWrap = 1,
  Clip = 2,
  HeadTruncation = 3,    // "…end"
  TailTruncation = 4,    // "start…"
  MiddleTruncation = 5,  // "sta…end"
};

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// Where a line drawn with a shrunk font sits, compared with the line the
// full-size font would have made.
enum class BaselineAdjustment { AlignBaselines = 0, AlignCenters = 1, None = 2 };

}  // namespace yarvo::platform::ui
