// The desktop's mail stand-in: the mailto: URL it hands over.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/net/URL.h"
#include "platform/ui/Application.h"
#include "platform/ui/MailComposer.h"

namespace yarvo::platform::ui {
namespace {

// The query of a mailto: URL taken apart by the URL parser and decoded.
std::map<std::string, std::string> queryValues(const std::string& url) {
  const net::URL parsed = net::URL::parse(url);
  EXPECT_TRUE(parsed.isValid()) << url;
  std::map<std::string, std::string> values;
  const std::string query = parsed.query();
  size_t start = 0;
  // With <= the loop runs through the last pair and then stops: for a=1&b=2, seven characters
  // long, start goes 0, 4, 8, and 8 ends it. An empty query takes one turn and stores nothing.
  while (start <= query.size()) {
    size_t amp = query.find('&', start);
    if (amp == std::string::npos) amp = query.size();
    const std::string pair = query.substr(start, amp - start);
    const size_t eq = pair.find('=');
    // Split first and decode after: an encoded & or = inside a value would otherwise be taken for
    // a separator. A repeated name keeps its last value, and a piece without = is dropped.
    if (eq != std::string::npos) values[pair.substr(0, eq)] = net::percentDecode(pair.substr(eq + 1));
    start = amp + 1;
  }
  return values;
}

TEST(MailComposer, TheURLRoundTripsThroughAURLParser) {
  const MailMessage message{
      {"help+desk@example.org"}, "Why? Because & #1", "Dear team,\n\nQ&A: is 50% off? #yes\r\nline=2\rend\n"};
  const std::string url = MailComposer::mailtoURL(message);
  EXPECT_EQ(url.rfind("mailto:help%2Bdesk@example.org?subject=", 0), 0u);
  for (char c : std::string("#&? \n\r")) {
    const std::string body = url.substr(url.find("&body="));
    // The search starts at 1 to pass over the & that opens &body= itself.
    EXPECT_EQ(body.find(c, 1), std::string::npos) << "no raw '" << c << "' in the body";
  }
  EXPECT_NE(url.find("Dear%20team%2C%0D%0A%0D%0AQ%26A"), std::string::npos) << "line breaks travel as CRLF";
  const auto values = queryValues(url);
  EXPECT_EQ(values.at("subject"), "Why? Because & #1");
  // LF, CRLF and a lone CR in the message all come back as CRLF.
  EXPECT_EQ(values.at("body"), "Dear team,\r\n\r\nQ&A: is 50% off? #yes\r\nline=2\r\nend\r\n");
  EXPECT_EQ(values.size(), 2u);
}

TEST(MailComposer, SeveralRecipientsAreCommaSeparatedAndUTF8IsEncoded) {
  const std::string url = MailComposer::mailtoURL({{"a@example.org", "b@example.org"}, "Grüße", "é"});
  EXPECT_EQ(url, "mailto:a@example.org,b@example.org?subject=Gr%C3%BC%C3%9Fe&body=%C3%A9");
}

TEST(MailComposer, ComposingHandsTheURLToTheDesktopAndReportsARefusal) {
  std::vector<std::string> opened;
  bool accept = true;
  // The opener holds references to opened and accept, so flipping accept changes its next answer.
  Application::setURLOpenerForTesting([&](const std::string& url) {
    opened.push_back(url);
    return accept;
  });
  const MailMessage message{{"support@example.org"}, "Hi", "Body"};
  EXPECT_TRUE(MailComposer::compose(message));
  accept = false;
  EXPECT_FALSE(MailComposer::compose(message));
  // The refused URL was handed over too, hence two entries.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], MailComposer::mailtoURL(message));
  // Taken out again because the lambda refers to locals that end with this test.
  Application::setURLOpenerForTesting({});
}

TEST(MailComposer, MailIsOfferedWhereTheApplicationHandsOnMailtoLinks) {
  // The UI test program has its application object.
  ASSERT_TRUE(Application::shared());
  EXPECT_TRUE(MailComposer::canSendMail());
}

}  // namespace
}  // namespace yarvo::platform::ui
