/*
 * Checks how requests to the cloud service are signed and where the signing keys come from. Two
 * tests hand parameter objects to addCloudSignature and compare the resulting client_id and sig,
 * or confirm that nothing changed. The fixture's tests load CloudServiceSettings from a services
 * file and from environment variables. A load is a snapshot, so the tests call load again after
 * changing a source.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/foundation/Paths.h"
#include "platform/foundation/ServiceSettings.h"
#include "server/config/CloudServiceSettings.h"
#include "server/config/CloudSignature.h"
#include "support/LogCapture.h"

namespace yarvo {
namespace {

// Test keys only; the real ones are settings of the deployment.
const CloudSigningKeys kKeys{"0123456789abcdef0123456789abcdef01234567", "fedcba9876543210fedcba9876543210fedcba98"};

TEST(CloudSignature, SignsCredentialParametersWithTheSharedSecret) {
  // Digests computed independently over "client_id" + id + ["email" + e]
  // + ["password" + p] + secret.
  struct Case {
    // The digest takes email before password whatever the order given here, skips a null value,
    // and writes the number 42 as text. The explicit length 3 keeps the zero byte inside "a\0b". A
    // sig already present is not digested but replaced, so the last case has the first one's
    // digest.
    Value params;
    const char* sig;
  } cases[] = {
      {{{"email", "user@example.org"}}, "d3f89c717a9ebf8fb9cb9163128ae1e8d23c70e6"},
      {{{"password", "pa ss"}, {"email", "user@example.org"}}, "42948dddd8ac04a0a78ee34618c1052672a9f032"},
      {{{"password", "geheim\xC3\xA4"}, {"email", nullptr}}, "e4c164b5cf5a2d4cdbc5b01908e31c3792e7ddb6"},
      {{{"password", std::string("a\0b", 3)}}, "ffdb4403f6c22be77c737230a747518f49e4c7d7"},
      {{{"email", 42}}, "00b78f8a422572f6916379f11c7abaa48c07ed2a"},
      {{{"email", "user@example.org"}, {"sig", "stale"}}, "d3f89c717a9ebf8fb9cb9163128ae1e8d23c70e6"},
  };
  for (auto& c : cases) {
    // Signing changes its argument, so a copy is signed and a failure message still shows the
    // input.
    Value params = c.params;
    addCloudSignature(params, kKeys);
    EXPECT_EQ(params["client_id"], kKeys.clientId) << c.params;
    EXPECT_EQ(params["sig"], c.sig) << c.params;
  }
}

TEST(CloudSignature, LeavesRequestsWithoutCredentialsUnsigned) {
  // A null credential counts as absent. Values that are not objects must come back unchanged too,
  // without a client_id.
  for (Value params : {Value::object(), Value({{"name", "x"}}), Value({{"email", nullptr}, {"password", nullptr}}),
                       Value::array(), Value("email")}) {
    const Value before = params;
    addCloudSignature(params, kKeys);
    EXPECT_EQ(params, before);
  }
}

class CloudSettings : public ::testing::Test {
 protected:
  // The environment belongs to the whole process and wins over the file, so a variable left set
  // would change the results of later tests.
  void TearDown() override {
    for (const char* name : {"YARVO_CLOUD_CLIENT_ID", "YARVO_CLOUD_SIGNING_SECRET", "YARVO_CLOUD_BASE_URL"})
      unsetenv(name);
  }
  static void writeServicesFile(const std::string& text) {
    ASSERT_TRUE(platform::files::writeAtomically(platform::services::filePath(), text));
  }
};

TEST_F(CloudSettings, ComeFromTheServicesFileAndTheEnvironmentWins) {
  EXPECT_FALSE(CloudServiceSettings::load().signingKeys());  // nothing configured: nothing to sign with
  writeServicesFile(R"({"cloud": {"client_id": "file-id", "signing_secret": "file-secret",
                                  "base_url": "https://cloud.example.test:9000", "domain": "example.test"}})");
  CloudServiceSettings settings = CloudServiceSettings::load();
  ASSERT_TRUE(settings.signingKeys());
  EXPECT_EQ(settings.signingKeys()->clientId, "file-id");
  EXPECT_EQ(settings.signingKeys()->secret, "file-secret");
  EXPECT_EQ(settings.baseURL, "https://cloud.example.test:9000");  // the scheme as configured
  EXPECT_EQ(settings.domain, "example.test");
  EXPECT_EQ(settings.testBaseURL, "");

  // Each setting is overridden by itself: the secret now comes from the environment while the
  // client id still comes from the file.
  setenv("YARVO_CLOUD_SIGNING_SECRET", "env-secret", 1);
  settings = CloudServiceSettings::load();
  EXPECT_EQ(settings.signingKeys()->secret, "env-secret");
  EXPECT_EQ(settings.signingKeys()->clientId, "file-id");
}

TEST_F(CloudSettings, AHalfConfiguredOrDamagedFileSignsNothingAndLogsNoSecret) {
  // An empty secret counts as not set, and an id alone yields no keys.
  writeServicesFile(R"({"cloud": {"client_id": "file-id", "signing_secret": ""}})");
  EXPECT_FALSE(CloudServiceSettings::load().signingKeys());

  test::LogCapture log;
  // Both closing braces are missing, so parsing fails after the secret has been read. The failure
  // has to be logged, but without quoting the text of the file.
  writeServicesFile(R"({"cloud": {"client_id": "file-id", "signing_secret": "file-secret")");
  EXPECT_FALSE(CloudServiceSettings::load().signingKeys());
  EXPECT_FALSE(log.lines.empty());
  EXPECT_FALSE(log.mentions("file-secret"));
  EXPECT_FALSE(log.mentions("file-id"));
}

}  // namespace
}  // namespace yarvo
