/*
 * Turns a link record into log text; subclasses reuse describe and fieldsDescription inside their
 * own descriptions.
 */
#include "social/LinkData.h"

namespace yarvo {

namespace {

const char* flag(bool value) { return value ? "1" : "0"; }

}  // namespace

std::string LinkData::describe(const platform::net::URL& url) {
  return url.isValid() ? url.absoluteString() : std::string("none");
}

// A missing error and an invalid address both read "none", and flags read 1 or 0, so every field
// appears even in a fresh record.
std::string LinkData::fieldsDescription() const {
  return "contentURL= " + describe(m_contentUrl) + ", urlChecked= " + flag(m_urlChecked) +
         ", checkError= " + m_checkError.value_or("none") + ", redirected= " + flag(m_redirected) +
         ", finalUrl= " + describe(m_finalUrl) + ", musicUrl= " + flag(m_musicUrl) +
         ", musicLength= " + std::to_string(m_musicLength);
}

std::string LinkData::description() const { return "{LinkData: " + fieldsDescription() + "}"; }

std::string LinkData::getOrigin() const { return "(?]"; }

}  // namespace yarvo
