// Where a check list draws the tick box of a line, for tests that click it as a user does.
#pragma once

#include "platform/widgets/ListaSpunte.h"

#include <QStyle>
#include <QStyleOptionViewItem>

inline QPoint casellaSpunta(ListaSpunte& lista, int riga) {
  QStyleOptionViewItem opt;
  opt.initFrom(lista.viewport());
  opt.rect = lista.visualRect(lista.model()->index(riga, 0));
  opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  opt.text = lista.text(riga);
  return lista.style()
      ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &lista)
      .center();
}
