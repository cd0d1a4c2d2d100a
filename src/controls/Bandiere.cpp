#include "controls/Bandiere.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>

namespace {

// Codes of the data whose picture the flag set files under another name: the home nations
// of Great Britain have pictures of their own ("GB", in the data England's code, would
// otherwise show the Union flag). "UK", no code of the data, is the United Kingdom's Union flag
// (the English language's flag in the settings window).
QString pictureName(const QString& sigla) {
  static const QHash<QString, QString> names = {
      {QStringLiteral("wa"), QStringLiteral("wales")},
      {QStringLiteral("ss"), QStringLiteral("scotland")},
      {QStringLiteral("gb"), QStringLiteral("england")},
      {QStringLiteral("uk"), QStringLiteral("gb")},
  };
  const QString code = sigla.toLower();
  return names.value(code, code);
}

QString flagFile(const QString& sigla) {
  if (!flagCodeIsSafe(sigla) || sigla.compare(QLatin1String("noflag"), Qt::CaseInsensitive) == 0)
    return QString();
  // Looked up once per code and run, found or not: the nation lists ask for every nation's
  // flag each time they are filled (the main window's load among them), and a missing one
  // would otherwise cost a look into every folder each time.
  static QHash<QString, QString> found;
  const QString name = pictureName(sigla) + QStringLiteral(".png");
  const auto it = found.constFind(name);
  if (it != found.constEnd()) return *it;
  const QString folders[] = {
      QStringLiteral(":/flags/16/"),
      QCoreApplication::applicationDirPath() + QStringLiteral("/flags/16/"),
      QStringLiteral("/usr/share/flags/countries/16x11/"),
  };
  QString file;
  for (const QString& folder : folders)
    if (QFileInfo::exists(folder + name)) {
      file = folder + name;
      break;
    }
  found.insert(name, file);
  return file;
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
  // A plain pale flag with a grey ball in the middle, in grey tones only: it says "no flag"
  // without looking like a picture that failed to load.
  QPixmap pm(s);
  pm.fill(QColor(244, 244, 244));
  QPainter p(&pm);
  p.setPen(QColor(170, 170, 170));
  p.drawRect(0, 0, s.width() - 1, s.height() - 1);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(190, 190, 190));
  const qreal d = s.height() * 0.5;
  p.drawEllipse(QRectF((s.width() - d) / 2.0, (s.height() - d) / 2.0, d, d));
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
