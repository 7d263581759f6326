/*
 * Checks where a service's setting comes from: an environment variable that is not empty wins,
 * then a text in the service's section of the settings file. Both tests write the same file, and
 * the first expects that none exists when it starts. A lookup sees what was written just before
 * it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/Paths.h"
#include "platform/foundation/ServiceSettings.h"

namespace yarvo::platform {
namespace {

TEST(ServiceSettings, ReadsSectionsOfTheServicesFileInTheConfigFolder) {
  EXPECT_EQ(services::filePath(), paths::join(paths::configDir(), "services.json"));
  EXPECT_EQ(services::setting("cloud", "client_id"), std::nullopt);  // no file
  ASSERT_TRUE(files::writeAtomically(services::filePath(),
                                     R"({"cloud": {"client_id": "abc", "port": 9000, "empty": ""}, "other": 3})"));
  // The same key was missing a moment ago, so an absent file must not be remembered as the answer.
  EXPECT_EQ(services::setting("cloud", "client_id"), std::optional<std::string>("abc"));
  EXPECT_EQ(services::setting("cloud", "port"), std::nullopt);   // only texts
  EXPECT_EQ(services::setting("cloud", "empty"), std::nullopt);  // empty is unset
  // This section is a number, not a dictionary; that counts as unset too.
  EXPECT_EQ(services::setting("other", "x"), std::nullopt);
  EXPECT_EQ(services::setting("missing", "client_id"), std::nullopt);
}

TEST(ServiceSettings, TheEnvironmentOverridesTheFile) {
  EXPECT_EQ(services::environmentName("cloud", "client_id"), "YARVO_CLOUD_CLIENT_ID");
  // Letters become upper case, and the hyphen and the dot both become underscores.
  EXPECT_EQ(services::environmentName("test-cloud", "base.url"), "YARVO_TEST_CLOUD_BASE_URL");
  ASSERT_TRUE(files::writeAtomically(services::filePath(), R"({"cloud": {"client_id": "from-file"}})"));
  setenv("YARVO_CLOUD_CLIENT_ID", "from-environment", 1);
  EXPECT_EQ(services::setting("cloud", "client_id"), std::optional<std::string>("from-environment"));
  setenv("YARVO_CLOUD_CLIENT_ID", "", 1);  // empty: the file's value stands
  EXPECT_EQ(services::setting("cloud", "client_id"), std::optional<std::string>("from-file"));
  // The environment belongs to the whole process, so later tests would see the variable.
  unsetenv("YARVO_CLOUD_CLIENT_ID");
}

}  // namespace
}  // namespace yarvo::platform
