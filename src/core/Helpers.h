// Small text, number and date helpers shared by every subsystem. Pure functions: they return
// a new value and never change their arguments. Numbers and dates turn into text, and text
// into numbers and dates, through the locale service (core/Locale.h).
//
// A "value" is what a database field or a grid cell holds: a null QVariant is the database's
// Null; otherwise a text, a number, a boolean or a date.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <exception>
#include <string>

// A conversion the helpers cannot make, passed to the caller: number 13 "Type mismatch" for a
// text that is no number or no date, 9 "Subscript out of range" for a negative field index.
class HelperError : public std::exception {
 public:
  HelperError(int number, QString description);
  int number() const { return number_; }
  const QString& description() const { return description_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  int number_;
  QString description_;
  std::string what_;
};

// Field `indice` (from 0) of `testo` cut at every `separatore` (empty means "-"); empty
// fields count; an index past the last field, or an empty `testo`, gives "". A negative index
// on a non-empty `testo` raises HelperError 9.
QString Get_Campo(int indice, const QString& testo, const QString& separatore);
// The value as text with every apostrophe doubled; "" for Null.
QString Raddoppia_Apici(const QVariant& valore);
// The value as text with "," turned into "."; "" for Null; "0" for an empty text when
// `zero_se_vuoto`.
QString Punto_Decimale(const QVariant& valore, bool zero_se_vuoto);
// The value as a number: 0 for Null, "" and "-"; a text that is no number raises HelperError 13.
double Valore_Double(const QVariant& valore);
// The value as text; "" for Null.
QString Valore_Stringa(const QVariant& valore);
// A date text in the fixed form "yyyy/mm/dd" (`anno_prima`) or "dd/mm/yyyy", always with "/",
// whatever separator and order it came in; "" for "". A text that is no date comes back with
// its separator turned into "/".
QString Normalizza_Data(const QString& testo, bool anno_prima);
// A date text written in the locale's order and separator ("dd/mm/yyyy" or "mm/dd/yyyy",
// without the year when `senza_anno`); unchanged when it is no date or the locale writes
// year first.
QString Formatta_Data_Locale(const QString& testo, bool senza_anno);
// The separator of a date text: its 5th character, or the 3rd when the 5th is a digit;
// "" for a text shorter than 5 characters.
QString Get_SeparatoreData(const QString& testo);
// "yyyy<s>mm<s>dd" or "dd<s>mm<s>yyyy" as the locale writes `data`, <s> its separator;
// "" for any other order.
QString Get_FormatoData(const QDate& data);
// The date read from `testo` as "dd/mm/yyyy" with "/"; a text that is no date raises
// HelperError 13.
QString Data_ggmmaaaa(const QString& testo);
// `testo` cut to `lunghezza` − 1 characters and "." when it is `lunghezza` characters or
// longer; texts of fewer than two characters come back unchanged.
QString Abbrevia_Testo(const QString& testo, int lunghezza);
// Lower case, except the first character and each one after a blank or a dot.
QString Iniziali_Maiuscole(const QString& testo);
// The part of a path after its last "\" or "/"; the whole text when it has none.
QString Get_NomeFile(const QString& percorso);
