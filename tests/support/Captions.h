// Finds the captions a window cannot show whole: a visible label or button whose text needs
// more room than its control gives it (the program would show it elided, with the whole text
// in its tooltip), the item a drop-down list shows when it is wider than the list's field, and a
// figure in a grid cell wider than its column (the last two are never elided, so cut).
#pragma once

#include <QStringList>

class QWidget;

namespace testenv {

// One line per such caption below `root` (root included): object name, text, needed and
// given width (or height for word-wrapped labels).
QStringList cutCaptions(QWidget* root);

}  // namespace testenv
