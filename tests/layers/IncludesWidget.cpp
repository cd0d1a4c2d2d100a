// Compiled against a Qt-Core-only library's own include and link set, this file must fail at
// its second include: a core or engine unit cannot reach a widget header even by mistake.
// The first include must succeed, so that the failure is the widget header's and nothing else.
#include <QString>
#include <QWidget>

QString layerCheck() { return QWidget().objectName(); }
