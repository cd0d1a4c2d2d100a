/*
 * Builds and fills one team card. The constructor lays out the background, the labels and nine
 * hidden result tiles in twips. Scheda_Squadra then fills them in a fixed run of steps, each
 * wrapped in passoMuto, so a step that throws is passed over and the rest still run. Some steps
 * feed later ones: the team name feeds the flag lookup, the overall strength picks the background
 * band, and the series caption gets the nation put above it at the end. Pressing a tile opens a
 * balloon with the detail text stored for it during the fill; moving over a tile's bare surface
 * closes it.
 */
#include "analysis/SchedaSquadra.h"

#include "analysis/AnalisiComune.h"
#include "analysis/SchedaImmagini.h"
#include "controls/Bandiere.h"
#include "controls/CBalloonToolTip.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Lookups.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "platform/widgets/Twips.h"
#include "prediction/cls_PronosticiEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// The first line of this tab's error boxes, in the interface language.
QString rigaModulo() { return Get_Testo(3664).arg(QStringLiteral("SCHEDA")); }

// The card fills itself step by step; a step that fails is passed over and the next one runs.
void passoMuto(const std::function<void()>& fn) {
  // Only exceptions derived from std::exception are swallowed; anything else still leaves the
  // fill.
  try {
    fn();
  } catch (const std::exception&) {
  }
}

// A team id as the leading whole number of its text (blanks and a sign before it allowed); 0
// when there is none, so "0123" is 123 and "abc" is 0.
qlonglong numeroIniziale(const QString& testo) {
  // Digits that overflow make toLongLong fail, which also gives 0; "+7x" gives 7 and "-3" gives
  // -3.
  static const QRegularExpression cifre(QStringLiteral("^\\s*([+-]?\\d+)"));
  const QRegularExpressionMatch m = cifre.match(testo);
  if (!m.hasMatch()) return 0;
  bool ok = false;
  const qlonglong n = m.captured(1).toLongLong(&ok);
  return ok ? n : 0;
}

// A bare number in the SQL the card was designed with: a whole number is bound as one; any
// other text could never have been a valid literal there, so the step fails.
QVariant numeroNudo(const QString& testo) {
  // Only unsigned digits pass: "45" binds 45, while "-45" or "45a" throws and fails the step that
  // asked.
  static const QRegularExpression intero(QStringLiteral("^[0-9]+$"));
  if (!intero.match(testo).hasMatch()) throw HelperError(13, QStringLiteral("Type mismatch"));
  return testo.toLongLong();
}

// Captions that do not fit are elided line by line, with the whole text in the tooltip.
void didascalia(QLabel* l, const QString& testo) {
  // The tooltip is cleared first so that a full text from an earlier caption does not outlive it;
  // it is set again only when some line was cut.
  l->setToolTip(QString());
  const QFontMetrics fm(l->font());
  QStringList righe = testo.split(QLatin1Char('\n'));
  bool tagliato = false;
  for (QString& r : righe) {
    // Two pixels of the label's width are kept free, the same margin numero uses.
    const QString e = fm.elidedText(r, Qt::ElideRight, l->width() - 2);
    if (e != r) {
      r = e;
      tagliato = true;
    }
  }
  l->setText(righe.join(QLatin1Char('\n')));
  if (tagliato) l->setToolTip(testo);
}

// Numbers are never cut: the face shrinks until the whole number fits its label.
void numero(QLabel* l, const QFont& base, const QString& testo) {
  QFont f = base;
  // Shrinks in half-point steps and stops once the size is 5 points or less, whether it fits or
  // not; from 27.75 a wide number goes 27.25, 26.75 and so on.
  while (f.pointSizeF() > 5 && QFontMetrics(f).horizontalAdvance(testo) > l->width() - 2)
    f.setPointSizeF(f.pointSizeF() - 0.5);
  l->setFont(f);
  l->setText(testo);
}

QFont sansSerif(double punti, bool grassetto) {  // the designed Microsoft Sans Serif
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(punti);
  f.setBold(grassetto);
  return f;
}

void trasparente(QLabel* l) { l->setAttribute(Qt::WA_TranslucentBackground); }

const QFont& fontVFC() {
  // Each face is built once, on first use, and every card reuses it.
  static const QFont f = analisi::carattere(QStringLiteral("Verdana"), 18, true);
  return f;
}
const QFont& fontVF() {
  static const QFont f = analisi::carattere(QStringLiteral("Verdana"), 27.75, true);
  return f;
}
const QFont& fontRisultato() {
  static const QFont f = analisi::carattere(QStringLiteral("Arial"), 11.25, true);
  return f;
}

// Left edges in twips of tiles 1 to 9, about 740 twips apart; index 0 is unused so that tile n
// sits at kLeftTessere[n].
const int kLeftTessere[10] = {0, 75, 815, 1555, 2295, 3035, 3775, 4515, 5255, 6000};

}  // namespace

// --- the background ---------------------------------------------------------------------------

SfondoScheda::SfondoScheda(QWidget* parent) : QWidget(parent) {}

void SfondoScheda::setPicture(const QPixmap& picture, const QString& nome) {
  picture_ = picture;
  nome_ = nome;
  update();
}

void SfondoScheda::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The dividers are painted after the picture so they lie over it; with no picture they are drawn
  // on the bare widget.
  if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
  // The dividers: under the nation and series, and beside the two strength boxes.
  p.setPen(QColor(224, 224, 224));
  p.drawLine(twips::toPx(1395), twips::toPx(1140), twips::toPx(3180), twips::toPx(1140));
  p.setPen(QColor(192, 192, 192));
  p.drawLine(twips::toPx(2715), twips::toPx(1740), twips::toPx(2715), twips::toPx(2430));
  p.drawLine(twips::toPx(1365), twips::toPx(1740), twips::toPx(1365), twips::toPx(2430));
}

// --- a result tile -----------------------------------------------------------------------------

TesseraRisultato::TesseraRisultato(QWidget* parent) : FilledPanel(parent) {
  setMouseTracking(true);

  LabelEs_C = analisi::etichetta(this, 45, 0, 585, 240);
  LabelEs_C->setFont(fontRisultato());
  LabelEs_C->setAlignment(Qt::AlignCenter);
  trasparente(LabelEs_C);
  Labelc = analisi::etichetta(this, 0, 255, 660, 195);
  Labelc->setFont(analisi::carattere(QStringLiteral("Verdana"), 8.25));
  Labelc->setAlignment(Qt::AlignCenter);
  trasparente(Labelc);
  // The two labels pass their mouse events on to the tile, so the balloon sees the pointer rest
  // anywhere on the tile; the handlers below tell the labels from the tile's own surface.
}

void TesseraRisultato::setPicture(const QPixmap& picture, const QString& nome) {
  picture_ = picture;
  nome_ = nome;
  update();
}

void TesseraRisultato::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
}

void TesseraRisultato::mousePressEvent(QMouseEvent* e) {
  e->accept();
  // childAt reports the label under the point: a press on the date label is dropped, and one on
  // the score or on the bare surface emits premuta.
  if (childAt(e->position().toPoint()) != Labelc) emit premuta();  // the date does nothing
}

void TesseraRisultato::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  // Moves over either label emit nothing; only the bare surface reports a move.
  if (!childAt(e->position().toPoint())) emit mossa();
}

// --- the card --------------------------------------------------------------------------------------

SchedaSquadra::SchedaSquadra(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SchedaSquadra"));
  // Every position below is in twips, converted by twips::toPx or twips::rect.
  resize(twips::toPx(6795), twips::toPx(3000));

  Pic_Scheda = new SfondoScheda(this);
  Pic_Scheda->setGeometry(twips::rect(15, 15, 6750, 2475));
  // A card starts on the weakest band until a fill finds an overall strength.
  Pic_Scheda->setPicture(immagineScheda(QStringLiteral("scheda1")), QStringLiteral("scheda1"));

  PicStemma = new QLabel(Pic_Scheda);
  PicStemma->setGeometry(twips::rect(60, 150, 1155, 1500));
  PicStemma->setAutoFillBackground(true);
  {
    QPalette pal = PicStemma->palette();
    pal.setColor(QPalette::Window, Qt::white);
    PicStemma->setPalette(pal);
  }
  Picture1 = new QLabel(Pic_Scheda);
  Picture1->setGeometry(twips::rect(1365, 705, 360, 360));
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  Lblsquadra = analisi::etichetta(Pic_Scheda, 1335, 240, 5205, 465);
  Lblsquadra->setFont(sansSerif(12, true));
  Lblsquadra->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  analisi::coloraEtichetta(Lblsquadra, Qt::black);
  trasparente(Lblsquadra);

  Label_Serie = analisi::etichetta(Pic_Scheda, 1815, 660, 2250, 555);
  Label_Serie->setFont(analisi::carattere(QStringLiteral("Verdana"), 9.75, true));
  Label_Serie->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  trasparente(Label_Serie);

  LabelCampionato = analisi::etichetta(Pic_Scheda, 1365, 1215, 2520, 495, QStringLiteral("--"));
  LabelCampionato->setFont(analisi::carattere(QStringLiteral("Verdana"), 8.25));
  LabelCampionato->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  trasparente(LabelCampionato);

  Label1 = analisi::etichetta(Pic_Scheda, 45, 1740, 1305, 195, QStringLiteral("VF CASA"));
  Label2 = analisi::etichetta(Pic_Scheda, 1395, 1740, 1305, 195, QStringLiteral("VF FUORI"));
  for (QLabel* l : {Label1, Label2}) {
    l->setFont(analisi::carattere(QStringLiteral("Verdana"), 8.25));
    l->setAlignment(Qt::AlignCenter);
    analisi::coloraEtichetta(l, Qt::black, QColor(224, 224, 224));
  }
  Label_VFC = analisi::etichetta(Pic_Scheda, 45, 1935, 1305, 495);
  Label_VFF = analisi::etichetta(Pic_Scheda, 1395, 1935, 1305, 495);
  Label_VF = analisi::etichetta(Pic_Scheda, 4350, 1680, 1935, 720);
  for (QLabel* l : {Label_VFC, Label_VFF, Label_VF}) {
    l->setFont(l == Label_VF ? fontVF() : fontVFC());
    l->setAlignment(Qt::AlignCenter);
    trasparente(l);
  }
  Label3 = analisi::etichetta(Pic_Scheda, 2865, 1830, 1680, 330);
  Label3->hide();

  // Each lambda captures n by value, so each tile reports its own number. The handlers run inside
  // analisi::gestore, so their errors reach the error box headed by rigaModulo instead of being
  // swallowed like the fill's steps.
  for (int n = 1; n <= 9; ++n) {
    auto* t = new TesseraRisultato(this);
    t->setGeometry(twips::rect(kLeftTessere[n], 2535, 675, 465));
    connect(t, &TesseraRisultato::premuta, this,
            [this, n] { analisi::gestore(rigaModulo(), [&] { PicColorC_MouseDown(n); }); });
    connect(t, &TesseraRisultato::mossa, this,
            [this, n] { analisi::gestore(rigaModulo(), [&] { PicColorC_MouseMove(n); }); });
    // A tile stays hidden until a fill finds a played match for it.
    t->hide();
    PicColorC[n] = t;
  }

  // Texts are applied before the value labels are hidden; Label1 and Label2 stay visible as
  // captions.
  Applica_Testi();
  for (QWidget* w : {static_cast<QWidget*>(Label_VF), static_cast<QWidget*>(Label_VFC),
                     static_cast<QWidget*>(Label_VFF), static_cast<QWidget*>(Label_Serie),
                     static_cast<QWidget*>(Lblsquadra), static_cast<QWidget*>(PicStemma),
                     static_cast<QWidget*>(Picture1)})
    w->hide();
}

SchedaSquadra::~SchedaSquadra() = default;

void SchedaSquadra::Applica_Testi() {
  const QString t9 = Get_Testo(9, QStringLiteral("VF CASA"));
  const QString t10 = Get_Testo(10, QStringLiteral("VF FUORI"));
  const QString t94 = Get_Testo(94, QStringLiteral("NOME SQUADRA"));
  if (!t9.isEmpty()) Label1->setText(t9);
  if (!t10.isEmpty()) Label2->setText(t10);
  if (!t94.isEmpty()) didascalia(Lblsquadra, t94);
}

QString SchedaSquadra::immagineFascia(double vf) {
  // Only the whole part counts, and !(v >= 0) also rejects NaN. For example, 57.9 becomes 57 and
  // the first bound it does not exceed is 59, which gives "scheda3"; 20.9 still gives "scheda1",
  // and 140 gives "scheda8".
  const double v = std::floor(vf);
  if (!(v >= 0)) return QString();
  static const struct { double fino; const char* nome; } fasce[] = {
      {20, "scheda1"}, {39, "scheda2"}, {59, "scheda3"}, {79, "scheda4"},
      {99, "scheda5"}, {119, "scheda6"}, {139, "scheda7"},
  };
  for (const auto& f : fasce)
    if (v <= f.fino) return QString::fromLatin1(f.nome);
  return QStringLiteral("scheda8");
}

QString SchedaSquadra::Dettaglio(int n) const {
  // An n out of range gives an empty text; the fill writes only indices 1 to 9.
  return n >= 0 && n < int(dettagli_.size()) ? dettagli_[size_t(n)] : QString();
}

void SchedaSquadra::Scheda_Squadra(const QString& idSpecial, const QString& idsqxTesto, const QString& Pali,
                                   int CasaOspite) {
  (void)Pali;
  // "0123" becomes 123, so idsqx is always the bare number, used both in the crest file name and
  // when comparing with idsq1.
  const qlonglong idNumero = numeroIniziale(idsqxTesto);
  if (idNumero == 0) return;
  const QString idsqx = QString::number(idNumero);

  QString nomeSquadra;
  // If this step fails, nomeSquadra stays empty for the flag step at the end.
  passoMuto([&] {
    nomeSquadra = Get_Squadra(idSpecial);
    didascalia(Lblsquadra, nomeSquadra);
  });

  passoMuto([&] {
    PicStemma->clear();
    // The id is a plain number here, so it can only name a file inside the crest folder.
    const QString file = QDir(Get_Cartella_Programma()).filePath(QStringLiteral("redim/") + idsqx + QStringLiteral(".gif"));
    if (QFileInfo::exists(file)) {
      // A crest larger than its box is scaled down, keeping its proportions; a smaller one keeps
      // its size and the label shrinks to it. A file that exists but does not load gets the shield
      // drawn at the full box size.
      const QSize massimo = twips::rect(0, 0, 1155, 1500).size();
      QPixmap stemma(file);
      if (stemma.isNull()) stemma = stemmaSegnaposto(massimo);
      if (stemma.width() > massimo.width() || stemma.height() > massimo.height())
        stemma = stemma.scaled(massimo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      PicStemma->setPixmap(stemma);
      PicStemma->resize(stemma.size());
      // With a crest, the three labels go back to their designed x; without one, only the team
      // name moves left over the crest's place.
      Label_Serie->move(twips::toPx(1815), Label_Serie->y());
      Lblsquadra->move(twips::toPx(1335), Lblsquadra->y());
      Picture1->move(twips::toPx(1365), Picture1->y());
      PicStemma->show();
    } else {
      Lblsquadra->move(twips::toPx(195), Lblsquadra->y());
      PicStemma->hide();
    }
  });

  passoMuto([&] { didascalia(Label_Serie, Get_Serie(idSpecial)); });

  // totale is set only when the overall strength is returned, so if that lookup throws the band
  // step skips and the background keeps its last picture.
  std::optional<double> totale;
  passoMuto([&] {
    totale = Get_VF_Squadra(PredictionSession::shared(), idSpecial, 2, false, CasaOspite);
    numero(Label_VF, fontVF(), LocaleService::formatNumber(*totale));
  });
  passoMuto([&] {
    numero(Label_VFC, fontVFC(),
           LocaleService::formatNumber(
               Get_VF_Squadra(PredictionSession::shared(), idSpecial, 0, false, CasaOspite)));
  });
  passoMuto([&] {
    numero(Label_VFF, fontVFC(),
           LocaleService::formatNumber(
               Get_VF_Squadra(PredictionSession::shared(), idSpecial, 1, false, CasaOspite)));
  });

  passoMuto([&] {
    if (!totale) return;
    const QString nome = immagineFascia(*totale);
    if (!nome.isEmpty()) Pic_Scheda->setPicture(immagineScheda(nome), nome);
  });

  passoMuto([&] {
    // The newest nine matches with a recorded sign come first, so tile 1 is the latest. Every tile
    // is hidden before the loop, and only as many are shown again as there are rows.
    Recordset rs = Db_Pub().OpenRecordset(
        QStringLiteral("SELECT * FROM calendario WHERE (idsq1=? OR idsq2=?) AND segnoc<>'' ORDER BY datac DESC LIMIT 9"),
        {idNumero, idNumero});
    for (int n = 1; n <= 9; ++n) PicColorC[n]->hide();
    for (int n = 1; n <= 9 && !rs.EOF_(); ++n, rs.MoveNext()) {
      TesseraRisultato* t = PicColorC[n];
      t->show();
      // Each field is its own step, so a bad score or date leaves just that part of the tile as it
      // was.
      passoMuto([&] {
        const QString segno = Valore_Stringa(rs.Field(QStringLiteral("segnoc"))).left(1);
        // The team was at home when idsq1 equals idsqx. A "1" is then green at home and red away,
        // a "2" the reverse, and an "X" yellow; any other sign keeps the tile's previous picture.
        const bool inCasa = Valore_Stringa(rs.Field(QStringLiteral("idsq1"))) == idsqx;
        QString nome;
        if (segno == QLatin1String("1")) nome = inCasa ? QStringLiteral("inco-verde") : QStringLiteral("inco-rosso");
        else if (segno == QLatin1String("X")) nome = QStringLiteral("inco-giallo");
        else if (segno == QLatin1String("2")) nome = inCasa ? QStringLiteral("inco-rosso") : QStringLiteral("inco-verde");
        if (!nome.isEmpty()) t->setPicture(immagineScheda(nome), nome);
      });
      passoMuto([&] {
        t->LabelEs_C->setText(Valore_Stringa(rs.Field(QStringLiteral("gol1c"))) + QLatin1Char('-') +
                              Valore_Stringa(rs.Field(QStringLiteral("gol2c"))));
        // numero shrinks the result font until the score just set fits.
        numero(t->LabelEs_C, fontRisultato(), t->LabelEs_C->text());
      });
      passoMuto([&] {
        const std::optional<QDate> d = LocaleService::parseDate(Valore_Stringa(rs.Field(QStringLiteral("datac"))));
        // A date that cannot be read throws, so the date label keeps its previous text.
        if (!d) throw HelperError(13, QStringLiteral("Type mismatch"));
        t->Labelc->setText(LocaleService::formatDatePattern(*d, QStringLiteral("dd/mm")));
      });
      // Both strengths are read with the match's own championship key and 0 as the side, not with
      // the card's CasaOspite.
      passoMuto([&] {
        const QString campionato = Valore_Stringa(rs.Field(QStringLiteral("idcampionato")));
        const QString vf1 = LocaleService::formatNumber(Get_VF_Squadra(
            PredictionSession::shared(),
            campionato + QLatin1Char('-') + Valore_Stringa(rs.Field(QStringLiteral("idsq1"))), 2,
            false, 0));
        const QString vf2 = LocaleService::formatNumber(Get_VF_Squadra(
            PredictionSession::shared(),
            campionato + QLatin1Char('-') + Valore_Stringa(rs.Field(QStringLiteral("idsq2"))), 2,
            false, 0));
        // The detail for tile n is written only when every lookup in this step succeeds; otherwise
        // that index keeps what it held before.
        dettagli_[size_t(n)] =
            Valore_Stringa(rs.Field(QStringLiteral("datac"))) + QLatin1Char('\n') +
            Valore_Stringa(rs.Field(QStringLiteral("sq1c"))) + QStringLiteral(" (VF: ") + vf1 + QStringLiteral(") - ") +
            Valore_Stringa(rs.Field(QStringLiteral("sq2c"))) + QStringLiteral(" (VF: ") + vf2 + QStringLiteral(")") +
            QLatin1Char('\n') + Get_Testo(676, QStringLiteral("Esito incontro: ")) +
            Valore_Stringa(rs.Field(QStringLiteral("gol1c"))) + QStringLiteral(" - ") +
            Valore_Stringa(rs.Field(QStringLiteral("gol2c")));
      });
    }
  });

  passoMuto([&] {
    LabelCampionato->clear();
    LabelCampionato->setToolTip(QString());
    // The championship is the part of idSpecial before its first '-', or all of it: "45-123" gives
    // "45". numeroNudo throws on anything but digits, and the caption then stays cleared.
    const int trattino = idSpecial.indexOf(QLatin1Char('-'));
    const QString campionato = trattino < 0 ? idSpecial : idSpecial.left(trattino);
    Recordset rs = Db_Res().OpenRecordset(QStringLiteral("SELECT * FROM vfcalcio WHERE idsquadra=? AND idcampionato=?"),
                                          {idNumero, numeroNudo(campionato)});
    if (rs.EOF_()) return;
    const QString fase = Valore_Stringa(rs.Field(QStringLiteral("Fase")));
    const QString girone = Valore_Stringa(rs.Field(QStringLiteral("Girone")));
    const QString anno = Valore_Stringa(rs.Field(QStringLiteral("AnnoCamp")));
    QString riga;
    // REGOLARE with girone NORMALE shows just the year, and REGOLARE with another girone shows
    // "year - girone". Other phases show "Fase - phase - girone", unless the girone contains
    // PRELIMINAR, which leaves the caption empty.
    if (fase == QLatin1String("REGOLARE"))
      riga = girone == QLatin1String("NORMALE") ? anno : anno + QStringLiteral(" - ") + girone;
    else if (!girone.contains(QLatin1String("PRELIMINAR")))
      riga = QStringLiteral("Fase - ") + fase + QStringLiteral(" - ") + girone;
    didascalia(LabelCampionato, riga);
  });

  // These labels are shown even when their step failed; the crest label is left out because its
  // own step decides whether it shows.
  for (QWidget* w : {static_cast<QWidget*>(Label_VF), static_cast<QWidget*>(Label_VFC),
                     static_cast<QWidget*>(Label_VFF), static_cast<QWidget*>(Label_Serie),
                     static_cast<QWidget*>(Lblsquadra), static_cast<QWidget*>(Picture1)})
    w->show();

  QString nazione;
  passoMuto([&] {
    nazione = Get_Nazione(idSpecial);
    const QString cercata =
        nazione == QLatin1String("NAZIONI") || nazione.contains(QLatin1String("WORLD")) ? nomeSquadra : nazione;
    Picture1->setPixmap(flagPicture(Get_Sigla_Bandiera(cercata, nomeSquadra), 24));
  });

  passoMuto([&] {
    // didascalia puts the full text in the tooltip only when it cut a line, so this recovers the
    // uncut series before the nation line is put above it.
    const QString serie = Label_Serie->toolTip().isEmpty() ? Label_Serie->text() : Label_Serie->toolTip();
    didascalia(Label_Serie, Get_Nome_Nazione(nazione, QStringLiteral("ENG")) + QLatin1Char('\n') + serie);
  });
}

void SchedaSquadra::PicColorC_MouseDown(int n) {
  // The balloon is made on the first press and reused after that; Destroy clears the one from an
  // earlier press before it is set up again.
  if (!balloon_) balloon_ = new CBalloonToolTip(this);
  balloon_->Destroy();
  const QString blanks(65, QLatin1Char(' '));
  balloon_->setStyle(1);
  balloon_->setIcon(1);
  balloon_->setTitle(Get_Testo(678, QStringLiteral("Dettaglio Incontro ")) + blanks);
  // Dettaglio(n) is empty for a tile that no fill has described.
  balloon_->setTipText(Dettaglio(n) + QStringLiteral("\n\n") + blanks);
  balloon_->setForeColor(RGB(255, 255, 255));
  balloon_->setBackColor(RGB(16, 113, 206));
  balloon_->setVisibleTime(5000);
  balloon_->setDelayTime(10);
  balloon_->setCentered(true);
  // The balloon is anchored to the pressed tile.
  balloon_->CreateToolTip(PicColorC[size_t(n)]);
}

void SchedaSquadra::PicColorC_MouseMove(int) {
  // Any move over a tile's bare surface closes an open balloon; before the first press there is
  // nothing to close.
  if (balloon_) balloon_->Destroy();
}

void SchedaSquadra::Indice_Regolarita(const QString& IDsquadra, const QString& Idcampionato) {
  // The team key is the championship plus the bare id: IDsquadra "0123" with Idcampionato "45"
  // gives "45-123".
  const qlonglong id = numeroIniziale(IDsquadra);
  const QString idTesto = QString::number(id);
  cls_PronosticiEngine& engine = cls_PronosticiEngine::shared();

  // Hits and matches of one side: the sign counts as "X" unless it is "1" or "2".
  const auto conta = [&](bool inCasa, int& colpi, int& partite) {
    // One query per side: home matches filter on idsq1 and take the opponent from idsq2, away ones
    // the reverse. ElaboraPronostico always receives the home key first.
    Recordset rs = Db_Pub().OpenRecordset(
        inCasa ? QStringLiteral("SELECT segnoc,idsq1,idsq2 FROM calendario WHERE fase='REGOLARE' AND segnoc<>'' AND "
                                "idsq1=? AND idcampionato=? ORDER BY datac")
               : QStringLiteral("SELECT segnoc,idsq1,idsq2 FROM calendario WHERE fase='REGOLARE' AND segnoc<>'' AND "
                                "idsq2=? AND idcampionato=? ORDER BY datac"),
        {id, Idcampionato});
    for (; !rs.EOF_(); rs.MoveNext()) {
      // A sign whose first character is neither 1 nor 2, a blank one included, counts as X.
      QString segno = Valore_Stringa(rs.Field(0)).left(1).trimmed();
      if (segno != QLatin1String("1") && segno != QLatin1String("2")) segno = QStringLiteral("X");
      const QString avversario = Valore_Stringa(rs.Field(inCasa ? 2 : 1));
      const QString squadra = Idcampionato + QLatin1Char('-') + idTesto;
      const QString altra = Idcampionato + QLatin1Char('-') + avversario;
      if (inCasa) engine.ElaboraPronostico(squadra, altra);
      else engine.ElaboraPronostico(altra, squadra);
      ++partite;
      // P_Doppia is read right after this pair's prediction, and a hit means the played sign
      // appears in it.
      if (engine.P_Doppia().contains(segno)) ++colpi;
    }
  };
  int colpiCasa = 0, partiteCasa = 0, colpiFuori = 0, partiteFuori = 0;
  conta(true, colpiCasa, partiteCasa);
  conta(false, colpiFuori, partiteFuori);

  // The side shares are whole numbers from integer division, while the overall share keeps its
  // fraction. For example, 7 of 10 at home and 3 of 8 away give "70 - 37 - " followed by 1000/18,
  // about 55.56, in the locale's format; a side with no matches gives 0.
  const auto intero = [](int colpi, int partite) { return partite == 0 ? 0 : colpi * 100 / partite; };
  const double totale =
      partiteCasa + partiteFuori == 0 ? 0.0 : (colpiCasa + colpiFuori) * 100.0 / (partiteCasa + partiteFuori);
  Label3->setText(QString::number(intero(colpiCasa, partiteCasa)) + QStringLiteral(" - ") +
                  QString::number(intero(colpiFuori, partiteFuori)) + QStringLiteral(" - ") +
                  LocaleService::formatNumber(totale));
}
