#include "controls/Bandiere.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>

namespace {

QString flagFile(const QString& sigla) {
  if (!flagCodeIsSafe(sigla) || sigla.compare(QLatin1String("noflag"), Qt::CaseInsensitive) == 0)
    return QString();
  const QString name = sigla.toLower() + QStringLiteral(".png");
  const QString folders[] = {
      QStringLiteral(":/flags/16/"),
      QCoreApplication::applicationDirPath() + QStringLiteral("/flags/16/"),
      QStringLiteral("/usr/share/flags/countries/16x11/"),
  };
  for (const QString& folder : folders)
    if (QFileInfo::exists(folder + name)) return folder + name;
  return QString();
}

QSize sizeFor(int size) { return size >= 24 ? QSize(24, 16) : QSize(16, 11); }

}  // namespace

bool flagCodeIsSafe(const QString& sigla) {
  static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]{1,16}$"));
  return safe.match(sigla).hasMatch();
}

bool flagExists(const QString& sigla) { return !flagFile(sigla).isEmpty(); }

QPixmap noFlagPicture(int size) {
  static QHash<int, QPixmap> cache;
  const QSize s = sizeFor(size);
  auto it = cache.find(s.width());
  if (it != cache.end()) return *it;
  QPixmap pm(s);
  pm.fill(QColor(235, 235, 235));
  QPainter p(&pm);
  p.setPen(QColor(150, 150, 150));
  p.drawRect(0, 0, s.width() - 1, s.height() - 1);
  p.setPen(QColor(200, 60, 60));
  p.drawLine(1, s.height() - 2, s.width() - 2, 1);
  p.end();
  cache.insert(s.width(), pm);
  return pm;
}

QPixmap flagPicture(const QString& sigla, int size) {
  static QHash<QString, QPixmap> cache;
  const QSize s = sizeFor(size);
  const QString key = sigla.toLower() + QLatin1Char('/') + QString::number(s.width());
  auto it = cache.find(key);
  if (it != cache.end()) return *it;
  const QString file = flagFile(sigla);
  QPixmap pm;
  if (!file.isEmpty()) pm.load(file);
  if (pm.isNull()) return noFlagPicture(size);
  if (pm.size() != s) pm = pm.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  cache.insert(key, pm);
  return pm;
}
