/*
 * Both openers pass their URL through handOn. It gives the URL to the test hook when one is set,
 * and to QDesktopServices otherwise. openWebLink first parses the trimmed text in strict mode. It
 * refuses an invalid URL, any scheme but http or https (compared in lower case), and an empty
 * host.
 */
#include "platform/widgets/Desktop.h"

#include <QDesktopServices>

namespace {

std::function<bool(const QUrl&)>& opener() {
  static std::function<bool(const QUrl&)> f;
  return f;
}

bool handOn(const QUrl& url) { return opener() ? opener()(url) : QDesktopServices::openUrl(url); }

}  // namespace

bool openWebLink(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      url.host().isEmpty())
    return false;
  return handOn(url);
}

bool openLocalFile(const QString& path) {
  // An empty path is refused before any URL is built from it.
  if (path.isEmpty()) return false;
  return handOn(QUrl::fromLocalFile(path));
}

void desktop_hook::setOpener(std::function<bool(const QUrl&)> f) { opener() = std::move(f); }
