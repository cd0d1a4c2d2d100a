/*
 * Answers the date and time from a function a test installed, or from the system clock when none
 * is set.
 */
#include "core/Clock.h"

namespace {

std::function<QDateTime()>& orologio() {
  static std::function<QDateTime()> f;
  return f;
}

}  // namespace

QDateTime Adesso() { return orologio() ? orologio()() : QDateTime::currentDateTime(); }
QDate Oggi() { return Adesso().date(); }

void clock_hook::setAdesso(std::function<QDateTime()> adesso) { orologio() = std::move(adesso); }
