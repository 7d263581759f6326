#pragma once

// The Qt-facing parts of the web view. Private to src/platform/ui/web.

#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <string>
#include <vector>

class QWebEngineProfile;

namespace yarvo::platform::ui::detail {

// The page of one web view: every navigation goes to the view's decision;
// a new window's address goes to opened (on the next turn) and no window
// is made.
class WebPage final : public QWebEnginePage {
 public:
  using Decision = std::function<bool(const QUrl& url, NavigationType type, bool mainFrame)>;
  using Opened = std::function<void(const QUrl& url)>;
  WebPage(QWebEngineProfile* profile, Decision decide, Opened opened);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override;

 private:
  Decision m_decide;
};

// The engine's widget of a web view: its context menu holds the edit
// actions and the view's own entries; F5 and Ctrl+R ask for a refresh.
class WebWidget final : public QWebEngineView {
 public:
  using MenuEntries = std::function<std::vector<std::pair<QString, std::function<void()>>>()>;
  WebWidget(QWidget* parent, MenuEntries entries, std::function<void()> refresh);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  MenuEntries m_entries;
};

// The profile every web view shares: storage and cache below the
// application's home, unknown schemes refused, no window opened by itself.
QWebEngineProfile* sharedWebProfile();
// The schemes registered with the engine for the decision only ("yarvo"
// and the return schemes of web dialogs); filled before the application
// object is made, read when the profile is.
std::vector<std::string>& decisionSchemes();

}  // namespace yarvo::platform::ui::detail
