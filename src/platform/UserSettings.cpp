/*
 * Each call opens the INI store at filePath() anew and addresses a value as "section/key", so
 * QSettings files it as key under group [section]. setValue syncs at once, so the value is on disk
 * before it returns.
 */
#include "platform/UserSettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

QString groupKey(const QString& section, const QString& key) {
  return section + QLatin1Char('/') + key;
}

}  // namespace

QString UserSettings::filePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/velmorandixtesk/velmorandixtesk.ini");
}

QVariant UserSettings::value(const QString& section, const QString& key,
                             const QVariant& defaultValue) {
  const QSettings store(filePath(), QSettings::IniFormat);
  return store.value(groupKey(section, key), defaultValue);
}

void UserSettings::setValue(const QString& section, const QString& key, const QVariant& value) {
  QSettings store(filePath(), QSettings::IniFormat);
  store.setValue(groupKey(section, key), value);
  store.sync();
}
