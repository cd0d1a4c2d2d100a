// The page composition component: text lands where its alignment puts it, pictures keep their
// proportions, filled boxes take their colour, and one composition gives the same pages as a
// preview image, a PDF file and a print job written to a file.
#include "platform/widgets/PageDocument.h"

#include "support/DiscoPieno.h"
#include "support/Pdf.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// A document laid out as the program's pages are: A4 in millimetres, a font, a pen, a brush.
void impagina(PageDocument& doc) {
  doc.SetPageFormat(1.0, 210.0, 297.0);
  doc.AddFont("F_Arial_12b", "Arial", 12, true, false, 0, false);
  doc.AddFont("F_Arial_7", "Arial", 7, false, false, 0, false);
  doc.AddBrush("HollowBrush", true);
  doc.AddPen("BlackPen_01", 0.1, Qt::black);
}

DocumentPage& nuovaPagina(PageDocument& doc) {
  DocumentPage& p = doc.AddPage(0);
  p.PreparePage(0);
  p.UseObject("F_Arial_12b", true);
  p.UseObject("BlackPen_01", true);
  p.UseObject("HollowBrush", true);
  return p;
}

const pdf::Word* parola(const std::vector<pdf::Word>& ws, const QString& testo) {
  for (const pdf::Word& w : ws)
    if (w.text == testo) return &w;
  return nullptr;
}

// The bounding box, in pixels, of the pixels of one colour.
QRect estensione(const QImage& img, QRgb colore) {
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) == colore) r |= QRect(x, y, 1, 1);
  return r;
}

}  // namespace

TEST(PageDocument, TextLandsAtTheXItsAlignmentGivesInThePdf) {
  if (!pdf::toolsThere()) GTEST_SKIP() << "poppler-utils is not installed";
  PageDocument doc;
  impagina(doc);
  DocumentPage& p = nuovaPagina(doc);
  EXPECT_DOUBLE_EQ(p.PageWidth(), 210.0);
  EXPECT_DOUBLE_EQ(doc.PageHeight(), 297.0);
  p.PutText(100, 40, "SINISTRA", allineamento::Sinistra);
  p.PutText(100, 60, "DESTRA", allineamento::Destra);
  p.PutText(100, 80, "CENTRO", allineamento::Centro);
  // Boxes: the text is set off from the sides by the margin.
  p.UseObject("F_Arial_7");
  p.PutTextBox(20, 120, 60, 7, "BOXL", true, allineamento::Sinistra, 0.7);
  p.PutTextBox(20, 130, 60, 7, "BOXR", true, allineamento::Destra, 0.7);
  p.PutTextBox(20, 140, 60, 7, "BOXC", true, allineamento::Centro, 0.7);
  // Two lines in one box: CR LF breaks the line.
  p.PutTextBox(20, 150, 30, 7, "ALTO\r\nBASSO", true, allineamento::Sinistra, 0.7);

  const QString file = testenv::makeDir("pdf") + "/align.pdf";
  ASSERT_TRUE(doc.SavePdf(file, "Allineamenti"));
  const auto ws = pdf::words(file);
  struct Case {
    const char* testo;
    double x;  // where the aligned point must be, mm
    int lato;  // 0 left end, 1 right end, 2 centre
  };
  const Case cases[] = {
      {"SINISTRA", 100, 0}, {"DESTRA", 100, 1}, {"CENTRO", 100, 2}, {"BOXL", 20.7, 0},
      {"BOXR", 79.3, 1},    {"BOXC", 50, 2},    {"ALTO", 20.7, 0},  {"BASSO", 20.7, 0},
  };
  for (const Case& c : cases) {
    const pdf::Word* w = parola(ws, c.testo);
    ASSERT_NE(w, nullptr) << c.testo;
    const double x = c.lato == 0 ? w->xMin : c.lato == 1 ? w->xMax : (w->xMin + w->xMax) / 2;
    EXPECT_NEAR(x, c.x, 0.3) << c.testo;
  }
  // The top edge of a text is at its y; the second line of a box lies below the first.
  EXPECT_NEAR(parola(ws, "SINISTRA")->yMin, 40, 1.0);
  EXPECT_GT(parola(ws, "BASSO")->yMin, parola(ws, "ALTO")->yMax - 0.5);
  EXPECT_GT(parola(ws, "ALTO")->yMin, 150);
  EXPECT_LT(parola(ws, "BASSO")->yMax, 157.5);
}

TEST(PageDocument, APictureFittedIntoABoxKeepsItsProportionsCentred) {
  QImage logo(200, 41, QImage::Format_RGB32);
  logo.fill(QColor(255, 0, 0));
  PageDocument doc;
  impagina(doc);
  DocumentPage& p = nuovaPagina(doc);
  p.PutPicture(logo, 20, 100, 80, 80, true);    // 80 x 16.4 mm, from y = 100 + 31.8
  p.PutPicture(logo, 120, 100, 40, 20, false);  // stretched over the box
  // 10 pixels a millimetre.
  const QImage img = p.RenderImage(2100, 2970);
  const QRect proporzionata = estensione(img.copy(0, 0, 1100, 2970), qRgb(255, 0, 0));
  EXPECT_NEAR(proporzionata.left(), 200, 2);
  EXPECT_NEAR(proporzionata.width(), 800, 2);
  EXPECT_NEAR(proporzionata.top(), 1318, 2);
  EXPECT_NEAR(proporzionata.height(), 164, 2);
  const QRect tesa = estensione(img.copy(1100, 0, 1000, 2970), qRgb(255, 0, 0));
  EXPECT_NEAR(tesa.width(), 400, 2);
  EXPECT_NEAR(tesa.height(), 200, 2);
}

TEST(PageDocument, AFilledBoxTakesItsColourOnThePreviewPng) {
  PageDocument doc;
  impagina(doc);
  DocumentPage& p = nuovaPagina(doc);
  p.FillBox(QColor(224, 224, 224), QColor(224, 224, 224), 7, 30, 27, 5, 0, 0, true);
  p.FillBox(QColor(0, 153, 0), QColor(0, 153, 0), 150, 250, 40, 20, 0, 0, true);
  const QString png = testenv::makeDir("png") + "/box.png";
  ASSERT_TRUE(p.RenderImage(265, 374).save(png));
  const QImage img(png);
  ASSERT_EQ(img.size(), QSize(265, 374));
  // The grey box's middle: (20.5 mm, 32.5 mm) at 265/210 and 374/297 pixels a millimetre.
  const QColor grigio = img.pixelColor(qRound(20.5 * 265 / 210), qRound(32.5 * 374 / 297));
  EXPECT_NEAR(grigio.red(), 224, 2);
  EXPECT_NEAR(grigio.green(), 224, 2);
  EXPECT_NEAR(grigio.blue(), 224, 2);
  const QColor verde = img.pixelColor(qRound(170.0 * 265 / 210), qRound(260.0 * 374 / 297));
  EXPECT_EQ(verde, QColor(0, 153, 0));
  EXPECT_EQ(img.pixelColor(qRound(100.0 * 265 / 210), qRound(150.0 * 374 / 297)),
            QColor(Qt::white));
}

TEST(PageDocument, OneCompositionGivesAPdfAndAPrintJobOfAllItsPagesAsPlainText) {
  if (!pdf::toolsThere()) GTEST_SKIP() << "poppler-utils is not installed";
  PageDocument doc;
  impagina(doc);
  nuovaPagina(doc).PutText(10, 10, "<b>Milan</b> & Co", allineamento::Sinistra);
  nuovaPagina(doc).PutText(10, 10, "SECONDA", allineamento::Sinistra);
  ASSERT_EQ(doc.PageCount(), 2);

  const QString dir = testenv::makeDir("job");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setOutputFileName(dir + "/printed.pdf");
  ASSERT_TRUE(doc.PrintPages("Pronostico", 0, printer, 0));
  ASSERT_TRUE(doc.SavePdf(dir + "/saved.pdf", "Pronostico"));
  for (const QString& file : {dir + "/printed.pdf", dir + "/saved.pdf"}) {
    EXPECT_EQ(pdf::info(file, "Pages"), "2") << qPrintable(file);
    EXPECT_TRUE(pdf::info(file, "Page size").contains("A4"))
        << qPrintable(pdf::info(file, "Page size"));
    EXPECT_EQ(pdf::info(file, "Title"), "Pronostico") << qPrintable(file);
    EXPECT_TRUE(pdf::pageText(file, 1).contains("<b>Milan</b> & Co"))
        << qPrintable(pdf::pageText(file, 1));
    EXPECT_TRUE(pdf::pageText(file, 2).contains("SECONDA"));
    EXPECT_FALSE(pdf::pageText(file, 1).contains("SECONDA"));
  }
  // A file that cannot be written is said so.
  EXPECT_FALSE(doc.SavePdf(dir + "/no/such/folder/x.pdf", "Pronostico"));
}

// A PDF that cannot be written whole is told, and leaves no empty or cut file behind; a file of
// that name written before stays as it was. Printing to a file and saving go the same way.
TEST(PageDocument, APdfThatCannotBeWrittenIsToldAndLeavesNothing) {
  PageDocument doc;
  impagina(doc);
  nuovaPagina(doc).PutText(10, 10, "PIENO", allineamento::Sinistra);
  const QString dir = testenv::makeDir("pieno");
  QFile vecchio(dir + "/vecchio.pdf");
  ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
  vecchio.write("%PDF vecchio");
  vecchio.close();
  QFile file(dir + "/file");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  const auto stampa = [&](const QString& percorso, QString* motivo) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(percorso);
    return doc.PrintPages("Pronostico", 0, printer, 0, motivo);
  };
  {
    const testenv::DiscoPieno pieno(2048);
    for (const QString nome : {"nuovo.pdf", "vecchio.pdf"}) {
      QString motivo;
      EXPECT_FALSE(stampa(dir + "/" + nome, &motivo)) << qPrintable(nome);
      EXPECT_EQ(motivo, QString::fromLocal8Bit(std::strerror(EFBIG)));
      EXPECT_FALSE(doc.SavePdf(dir + "/salvato-" + nome, "Pronostico"));
    }
  }
  // A folder that is a file: no one can write there.
  EXPECT_FALSE(stampa(dir + "/file/x.pdf", nullptr));
  EXPECT_FALSE(doc.SavePdf(dir + "/file/x.pdf", "Pronostico"));
  EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList({"file", "vecchio.pdf"}));
  ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
  EXPECT_EQ(vecchio.readAll(), "%PDF vecchio");
  EXPECT_EQ(QFileInfo(dir + "/file").size(), 0);

  // A device that takes nothing: written in place (never replaced), and the failure told.
  if (QFileInfo("/dev/full").exists()) {
    QString motivo;
    EXPECT_FALSE(stampa("/dev/full", &motivo));
    EXPECT_EQ(motivo, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_FALSE(QFileInfo("/dev/full").isFile());
  }
  // With room again the same call writes the whole file.
  ASSERT_TRUE(stampa(dir + "/nuovo.pdf", nullptr));
  if (pdf::toolsThere()) EXPECT_TRUE(pdf::pageText(dir + "/nuovo.pdf", 1).contains("PIENO"));
}

TEST(PageDocument, UnknownResourcesAreRefusedAndAResetDropsTheComposition) {
  PageDocument doc;
  impagina(doc);
  DocumentPage& p = nuovaPagina(doc);
  EXPECT_THROW(p.UseObject("F_Nessuno"), PageDocumentError);
  p.PutText(10, 10, "x", 0);
  EXPECT_EQ(p.steps(), 1);
  nuovaPagina(doc);
  EXPECT_THROW(doc.Page(3), PageDocumentError);
  // As the window drops a composition: reset, then every page discarded.
  doc.ResetDocument();
  for (int n = 1; n <= doc.PageCount(); ++n) doc.DiscardPage(n);
  EXPECT_EQ(doc.PageCount(), 0);
  // The resources went with it: a new page must have them registered again.
  DocumentPage& q = doc.AddPage(0);
  EXPECT_THROW(q.UseObject("F_Arial_7"), PageDocumentError);
  EXPECT_DOUBLE_EQ(q.PageWidth(), 210.0);
}
