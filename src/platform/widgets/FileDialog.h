// The file dialogs (save and open) of the program. A cancelled dialog is a value, never an
// error. Filters are written "Description (*.ext)|*.ext" (pairs joined by "|"), as the program
// keeps them. Tests record each dialog and answer it without a window ever blocking.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

// The path chosen, or nothing when the dialog was cancelled. The save dialog proposes
// `nomeProposto` and asks nothing about an existing file: the caller does.
std::optional<QString> File_Salva(QWidget* parent, const QString& filtro,
                                  const QString& nomeProposto, const QString& titolo = QString());
std::optional<QString> File_Apri(QWidget* parent, const QString& filtro,
                                 const QString& titolo = QString());

struct FileDialogRecord {
  bool salva = false;
  QString filtro;
  QString nomeProposto;
};

namespace filedialog_hook {
using Answer = std::function<std::optional<QString>(const FileDialogRecord&)>;
// While installed, no dialog is shown: each is recorded and answered (default: cancelled).
void install(Answer answer = {});
void uninstall();
const std::vector<FileDialogRecord>& recorded();
}  // namespace filedialog_hook
