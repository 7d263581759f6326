#pragma once

namespace yarvo {

// "YarvoBoolSettingChanged", posted for every settings change and for each
// setting at start, with "YarvoSettingName" (the key) and "YarvoSettingValue"
// (an integer) in its user info. The model observes it, so the names live
// here, below the settings.
inline constexpr const char* kYarvoBoolSettingChanged = "YarvoBoolSettingChanged";
inline constexpr const char* kYarvoSettingName = "YarvoSettingName";
inline constexpr const char* kYarvoSettingValue = "YarvoSettingValue";

}  // namespace yarvo
