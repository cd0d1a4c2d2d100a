// The per-user store of application settings (the chosen interface language lives here):
// values by section and key in "velmorandixtesk.ini" of the user's configuration folder
// ($XDG_CONFIG_HOME/velmorandixtesk), beside the settings file.
#pragma once

#include <QString>
#include <QVariant>

class UserSettings {
 public:
  // The stored value, or `defaultValue` when the section or key is missing.
  static QVariant value(const QString& section, const QString& key,
                        const QVariant& defaultValue = QVariant());
  static void setValue(const QString& section, const QString& key, const QVariant& value);
  // Path of the store's file.
  static QString filePath();
};
