// The windows keep the sizes they were designed with, so their texts must be drawn with faces
// as wide as the designed ones. Each designed face is mapped here, once for the whole program,
// to a free face with the same metrics (or the closest that fits), at the designed size.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Installs the mapping of the designed faces into Qt's font substitutions; call once after
// the application object exists, before the first window is built.
void installFontSubstitutions();
// The free face that stands for a designed face; the face itself when it has no mapping.
QString substituteFace(const QString& designed);

// Captions that still do not fit after the mapping: a label or a button whose one-line text
// is wider than the room its control gives it is drawn elided ("…") with the whole text in its
// tooltip. The control's text itself stays whole, so code reading it back is unaffected. Once
// installed (at start-up, after the substitutions) it holds for every window of the program.
void installCaptionElision();
// A push button whose caption is too wide for one line but has the height for more shows it
// broken at blanks over several lines, centred, as a command button does.
// Whether a label's or button's caption is shown whole (on one line, or broken over the lines
// a push button has room for); true for other widgets.
bool captionFits(const QWidget* w);
// The room a label or button gives its one-line caption, in pixels (-1 for other widgets).
int captionRoom(const QWidget* w);
// The width its caption needs, in pixels, with the control's own font (-1 for other widgets).
int captionWidth(const QWidget* w);

class QFontMetrics;
// The width the widest of `texts` needs on one line with `metrics`, never less than its drawn
// width: Latin texts are summed from each character's advance (kept per character, so a
// long list costs a table lookup per character; kerning only narrows a text), others are
// measured whole. With `widest` set, the index of that text (-1 for no texts).
int widestTextWidth(const QFontMetrics& metrics, const QStringList& texts, int* widest = nullptr);
