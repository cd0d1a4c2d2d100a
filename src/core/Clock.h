// The program's clock: today's date and the time now. Everything that asks the date or the time
// asks here, so that a test can stand the whole program on one chosen day.
#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>

QDateTime Adesso();  // the local date and time now
QDate Oggi();        // today's local date

namespace clock_hook {
// Tests: what the clock answers (unset: the system clock).
void setAdesso(std::function<QDateTime()> adesso);
}  // namespace clock_hook
