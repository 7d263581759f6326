/*
 * Builds the one-line text of a loaded picture from its link and pixel size, writing "none" for an
 * invalid link or a null image.
 */
#include "social/ImageLoadResult.h"

namespace yarvo {

std::string ImageLoadResult::fieldsDescription() const {
  const std::string link = m_link.isValid() ? m_link.absoluteString() : std::string("none");
  const std::string image =
      m_image ? std::to_string(m_image->width()) + "x" + std::to_string(m_image->height()) : std::string("none");
  return "link= " + link + ", image= " + image;
}

std::string ImageLoadResult::description() const { return "{ImageLoadResult: " + fieldsDescription() + "}"; }

}  // namespace yarvo
