#pragma once
// Numbers read from settings and boxes: the 16-bit range of a stored field and
// the leading part of a text that reads as a decimal number.
#include <QByteArray>
#include <QStringView>
#include <QtGlobal>
#include <initializer_list>
#include <limits>

// Clamped to the range of a 16-bit field.
inline qint16 borne16(qint64 v) {
  return qint16(qBound(qint64(std::numeric_limits<qint16>::min()), v, qint64(std::numeric_limits<qint16>::max())));
}

// The longest part of 't' from 'debut' that reads as a decimal number: a sign,
// ASCII digits, one decimal separator (any of 'separateurs', tried in order)
// with digits on one side at least, an exponent kept only with its digits.
// Given back with "." as its separator, for a reader without locale; empty
// when no digit starts the text. 'fin', when given, receives where it stops.
QByteArray prefixenombre(QStringView t, qsizetype debut, std::initializer_list<QStringView> separateurs,
                         qsizetype* fin = nullptr);
