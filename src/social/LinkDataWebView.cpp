/*
 * Adds the parent page to the log and origin texts, with "none" for an invalid page.
 */
#include "social/LinkDataWebView.h"

namespace yarvo {

std::string LinkDataWebView::description() const {
  return "{LinkDataWebView: parentUrl= " + describe(m_parentUrl) + ", " + fieldsDescription() + "}";
}

std::string LinkDataWebView::getOrigin() const { return "Web site: " + describe(m_parentUrl); }

}  // namespace yarvo
