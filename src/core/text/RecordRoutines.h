#pragma once

#include <QDate>
#include <QString>

// Field routines shared by every SAGRES file. They never fail on any text: an empty
// text gives "" from the cleaning routines, blanks from CampoTexto and zeros from
// CampoNumerico.

QString CampoTexto(int width, const QString& text);
QString ZerosEsquerda(const QString& text, int width);
QString CampoNumerico(const QString& text, int width);
QString CampoValor(const QString& text, int width);
QString CampoData(const QDate& date);
bool DataValida(const QDate& date);
QString LimpaTexto(const QString& text);
QString TiraAcentos(const QString& text);
// Capitals of the letters a-z only: accented letters stay as they are.
QString MaiusculasAscii(const QString& text);
QString SoNumeros(const QString& text);
QString SoLetras(const QString& text);
QString TiraQuebraLinha(const QString& text);
QString TiraPontos(const QString& text);
bool EmBranco(const QString& text);
QString FormataNumeroEmpenho(const QString& numero, const QString& formato);

// The compositions the layouts use for most fields.
QString CampoCodigo(int width, const QString& value);      // right-aligned digits, zero-filled
QString CampoTextoLimpo(int width, const QString& value);  // cleaned text, blank-padded
QString CampoDinheiro(int width, double value);            // amount with two decimals
QString CampoDataTexto(const QDate& date);                 // ddmmyyyy

// Lines of a text file; a last line without a line end counts. Throws
// std::runtime_error when the file cannot be read.
qint64 QuantidadeLinhas(const QString& path);

// `value` rounded half away from zero to `decimals` places, fixed-point, comma as
// the decimal separator whatever the locale (the collector expects it), never "-0,00".
QString Arredonda2(double value, int decimals);

int Retorna_ultimo_dia_mes(int month, int year);

// Removes blanks and control characters (<= U+0020) at both ends, as the record
// routines have always trimmed.
QString trimControls(const QString& text);
