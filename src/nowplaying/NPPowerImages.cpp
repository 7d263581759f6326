/*
 * Builds image file names from a player model and falls back to the default pictures when the
 * model is refused or has no picture.
 */
#include "nowplaying/NPPowerImages.h"

namespace yarvo {

using platform::ui::Image;

bool NPPowerImages::isSafeModelName(const std::string& model) {
  // An empty model would otherwise ask for plain "Off.png".
  if (model.empty()) return false;
  // Plain ASCII ranges, independent of the locale: a dot, a slash, a space or an accented letter
  // refuses the whole name.
  for (const unsigned char c : model) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

NPPowerImages::Pair NPPowerImages::forModel(const std::string& model) {
  Pair pair;
  if (isSafeModelName(model)) {
    pair.off = Image::named(model + "Off.png");
    pair.on = Image::named(model + "On.png");
  }
  // Each half falls back alone, so a model with only an "Off" picture is paired with
  // "defaultOn.png".
  if (pair.off.isNull()) pair.off = Image::named("defaultOff.png");
  if (pair.on.isNull()) pair.on = Image::named("defaultOn.png");
  return pair;
}

Image NPPowerImages::plainForModel(const std::string& model) {
  Image plain = isSafeModelName(model) ? Image::named(model + "Plain.png") : Image();
  return plain.isNull() ? Image::named("defaultPlain.png") : plain;
}

Image NPPowerImages::mixed(bool group) { return Image::named(group ? "groupMixed.png" : "powermixed.png"); }

}  // namespace yarvo
