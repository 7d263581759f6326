/*
 * Keeps secrets by service and account, either in process memory or in the desktop's secret
 * service. The shared store is picked from the environment on first use, unless the in-memory one
 * was put in its slot before. The keychain variant makes asynchronous jobs look like plain calls
 * by running an event loop until each finishes, so other events can be handled, and callers
 * re-entered, during a call.
 */
#include "platform/foundation/CredentialStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/foundation/Log.h"
#include "platform/foundation/MainThread.h"

namespace yarvo::platform {

namespace {

constexpr const char* kKeychainService = "yarvo";

// Secrets last as long as this object and are not written to disk.
class MemoryCredentialStore final : public CredentialStore {
 public:
  bool store(const std::string& service, const std::string& account, const std::string& secret) override {
    std::lock_guard lock(m_mutex);
    m_items[{service, account}] = secret;
    return true;
  }
  std::optional<std::string> read(const std::string& service, const std::string& account) override {
    std::lock_guard lock(m_mutex);
    auto it = m_items.find({service, account});
    if (it == m_items.end()) return std::nullopt;
    return it->second;
  }
  bool remove(const std::string& service, const std::string& account) override {
    std::lock_guard lock(m_mutex);
    m_items.erase({service, account});
    // Removing an entry that does not exist succeeds too.
    return true;
  }

 private:
  std::mutex m_mutex;
  std::map<std::pair<std::string, std::string>, std::string> m_items;
};

// The desktop's secret service through QtKeychain. Each call runs a job and
// waits for it on a local loop.
class KeychainCredentialStore final : public CredentialStore {
 public:
  bool store(const std::string& service, const std::string& account, const std::string& secret) override {
    QKeychain::WritePasswordJob job(kKeychainService);
    // The job lives on the stack, so it must not delete itself when finished; its error is also
    // read after that.
    job.setAutoDelete(false);
    job.setKey(key(service, account));
    // The explicit size keeps zero bytes inside the secret.
    job.setBinaryData(QByteArray(secret.data(), static_cast<qsizetype>(secret.size())));
    return runJob(job, "store");
  }
  std::optional<std::string> read(const std::string& service, const std::string& account) override {
    QKeychain::ReadPasswordJob job(kKeychainService);
    job.setAutoDelete(false);
    job.setKey(key(service, account));
    // No label is passed, so a failed read, such as for an entry that does not exist, is not
    // logged.
    if (!runJob(job, nullptr)) return std::nullopt;
    const QByteArray data = job.binaryData();
    return std::string(data.constData(), static_cast<size_t>(data.size()));
  }
  bool remove(const std::string& service, const std::string& account) override {
    QKeychain::DeletePasswordJob job(kKeychainService);
    job.setAutoDelete(false);
    job.setKey(key(service, account));
    return runJob(job, nullptr);
  }

 private:
  static QString key(const std::string& service, const std::string& account) {
    // Service "mail" and account "ann" give the key "mail/ann"; changing this form would lose
    // sight of entries already kept.
    return QString::fromStdString(service + "/" + account);
  }
  static bool runJob(QKeychain::Job& job, const char* what) {
    QEventLoop loop;
    // Connected before the job starts, so that its end is sure to have a listener.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    if (job.error() == QKeychain::NoError) return true;
    if (what) logLine(std::string("Secret not kept (") + what + "): " + job.errorString().toStdString());
    return false;
  }
};

std::unique_ptr<CredentialStore>& sharedSlot() {
  static std::unique_ptr<CredentialStore> slot;
  return slot;
}

// YARVO_CREDENTIALS set to "memory" wins; with another value or none, the bus address decides, and
// an empty one counts as absent.
bool wantsMemoryStore() {
  const char* forced = std::getenv("YARVO_CREDENTIALS");
  if (forced && std::string(forced) == "memory") return true;
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return !bus || !*bus;
}

}  // namespace

CredentialStore& CredentialStore::shared() {
  auto& slot = sharedSlot();
  if (!slot) {
    // The event loop in runJob needs a core application object.
    ensureCoreApplication();
    if (wantsMemoryStore()) {
      slot = std::make_unique<MemoryCredentialStore>();
    } else {
      slot = std::make_unique<KeychainCredentialStore>();
    }
  }
  return *slot;
}

// Destroys the store held before, so references taken earlier from shared() must not be used
// afterwards.
void CredentialStore::useInMemoryStore() { sharedSlot() = std::make_unique<MemoryCredentialStore>(); }

}  // namespace yarvo::platform
