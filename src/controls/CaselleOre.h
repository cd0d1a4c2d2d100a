// The pair of hour boxes that bound the matches of the chosen days: "dalle" / "alle" followed by
// the hours 0–23. A box on an hour is painted green; the pair never makes a window that runs past
// midnight.
#pragma once

#include <QRect>

#include <functional>

class QComboBox;
class QWidget;

// A box of the pair, in the programs' look.
QComboBox* Casella_Ora(QWidget* parent, const char* nome, const QRect& posto);
// Both boxes refilled and back on their labels (no change signal while filling).
void Riempi_Ore(QComboBox* da, QComboBox* a);
// Green with white text on an hour, white on a label.
void Colora_Ora(QComboBox* box);
// After box `index` (0 "from", 1 "to") changed: paints it and, when a day is chosen, gives the
// other box an hour if it shows its label, runs `riclicca` (the day's click again) and lets the
// other box follow when "to" would come before "from".
void Segui_Ora(QComboBox* da, QComboBox* a, int index, bool giornoScelto,
               const std::function<void()>& riclicca);
