/*
 * Both public dialogs go through mostra. While the test hook is installed, mostra records each
 * request and returns the hook's answer, so no window opens. Otherwise it runs a modal QFileDialog
 * with the filter converted by filtroQt and returns the first selected path. The hook's state
 * lives in one static Hook, and install and uninstall both empty its record.
 */
#include "platform/widgets/FileDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace {

struct Hook {
  bool installed = false;
  filedialog_hook::Answer answer;
  std::vector<FileDialogRecord> recorded;
};

Hook& hook() {
  static Hook h;
  return h;
}

// "A (*.a)|*.a|B (*.b)|*.b" -> "A (*.a);;B (*.b)": the descriptions already name the patterns.
QString filtroQt(const QString& filtro) {
  // Pieces are taken in pairs. "Text|*.txt" becomes "Text (*.txt)", while "Text (*.txt)|*.txt"
  // keeps its description as it stands. A trailing description without a pattern is dropped,
  // because the loop needs both pieces of a pair.
  const QStringList parti = filtro.split(QLatin1Char('|'));
  QStringList voci;
  for (int i = 0; i + 1 < parti.size(); i += 2)
    voci << parti.at(i) + QStringLiteral(" (") + parti.at(i + 1) + QLatin1Char(')');
  // A description that already ends with its pattern in brackets is kept as it stands.
  for (int i = 0; i + 1 < parti.size(); i += 2)
    if (parti.at(i).endsWith(QLatin1Char(')'))) voci[i / 2] = parti.at(i);
  return voci.join(QStringLiteral(";;"));
}

std::optional<QString> mostra(bool salva, QWidget* parent, const QString& filtro,
                              const QString& nome, const QString& titolo) {
  Hook& h = hook();
  if (h.installed) {
    // The record is stored before the answer is asked for, so an answer that reads recorded()
    // already sees this dialog.
    const FileDialogRecord r{salva, filtro, nome};
    h.recorded.push_back(r);
    return h.answer ? h.answer(r) : std::nullopt;
  }
  QFileDialog d(parent, titolo, QString(), filtroQt(filtro));
  d.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A save dialog accepts a name that does not exist yet; an open dialog accepts only an existing
  // file.
  d.setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  d.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (!nome.isEmpty()) d.selectFile(nome);
  // Cancelling, or accepting with nothing selected, both give an empty result rather than an
  // error.
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
  return d.selectedFiles().first();
}

}  // namespace

std::optional<QString> File_Salva(QWidget* parent, const QString& filtro,
                                  const QString& nomeProposto, const QString& titolo) {
  return mostra(true, parent, filtro, nomeProposto, titolo);
}

std::optional<QString> File_Apri(QWidget* parent, const QString& filtro, const QString& titolo) {
  return mostra(false, parent, filtro, QString(), titolo);
}

namespace filedialog_hook {
void install(Answer answer) {
  hook().installed = true;
  hook().answer = std::move(answer);
  hook().recorded.clear();
}
void uninstall() {
  hook().installed = false;
  hook().answer = {};
  hook().recorded.clear();
}
const std::vector<FileDialogRecord>& recorded() { return hook().recorded; }
}  // namespace filedialog_hook
