#include "platform/ui/web/detail/WebEngineParts.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include "platform/foundation/Paths.h"

namespace yarvo::platform::ui::detail {

WebPage::WebPage(QWebEngineProfile* profile, Decision decide, Opened opened)
    : QWebEnginePage(profile), m_decide(std::move(decide)) {
  // Not taken up, the request opens nothing; its address goes to opened
  // once the engine is done with the request.
  connect(this, &QWebEnginePage::newWindowRequested, this, [this, opened](QWebEngineNewWindowRequest& request) {
    const QUrl url = request.requestedUrl();
    QTimer::singleShot(0, this, [opened, url] {
      if (opened) opened(url);
    });
  });
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  return m_decide ? m_decide(url, type, isMainFrame) : true;
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) {
  // Pages' console output is theirs; it would only fill the log.
}

WebWidget::WebWidget(QWidget* parent, MenuEntries entries, std::function<void()> refresh)
    : QWebEngineView(parent), m_entries(std::move(entries)) {
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, this, [refresh] {
      if (refresh) refresh();
    });
  }
}

void WebWidget::contextMenuEvent(QContextMenuEvent* event) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (auto action : {QWebEnginePage::Copy, QWebEnginePage::Cut, QWebEnginePage::Paste, QWebEnginePage::SelectAll}) {
    menu->addAction(page()->action(action));
  }
  const auto entries = m_entries ? m_entries() : decltype(m_entries())();
  if (!entries.empty()) menu->addSeparator();
  for (const auto& [title, fn] : entries) {
    auto run = fn;
    menu->addAction(title, this, [run] { run(); });
  }
  menu->popup(event->globalPos());
}

namespace {

// The application's own links are for the decision only: one that a
// delegate lets through loads nothing.
class RefusingSchemeHandler final : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

}  // namespace

std::vector<std::string>& decisionSchemes() {
  static std::vector<std::string> s_schemes;
  return s_schemes;
}

QWebEngineProfile* sharedWebProfile() {
  // Made once and kept for the process: the pages of every web view use it.
  static QWebEngineProfile* profile = [] {
    auto* p = new QWebEngineProfile(QStringLiteral("yarvo"));
    p->setPersistentStoragePath(QString::fromStdString(paths::join(paths::documentsDir(), "web")));
    p->setCachePath(QString::fromStdString(paths::join(paths::cachesDir(), "web")));
    QWebEngineSettings* s = p->settings();
    s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    // Without a handler the engine blocks the scheme before any decision.
    for (const auto& scheme : decisionSchemes()) {
      const QByteArray name = QByteArray::fromStdString(scheme);
      if (QWebEngineUrlScheme::schemeByName(name).name() == name) {
        p->installUrlSchemeHandler(name, new RefusingSchemeHandler(p));
      }
    }
    return p;
  }();
  return profile;
}

}  // namespace yarvo::platform::ui::detail
