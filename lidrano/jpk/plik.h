#pragma once
// The JPK_V7M or JPK_V7K file of a period: what must hold before it is written, and the file
// itself, written in one pass (header, taxpayer, declaration part, register part) into the JPK
// folder under a temporary name that becomes its name only when it is complete.
#include "lidrano/jpk/deklaracja.h"
#include "lidrano/jpk/firma.h"
#include "lidrano/jpk/okres.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <QStringList>

namespace lidrano::jpk {

struct ZadaniePliku {
    JpkWybor wybor;
    DeklaracjaPola pola;
    DaneFirmy firma;
    int rokPodatkowy = 0;         // the working year, whose registers the file carries
    vb::Date dataWytworzenia;     // the working date
    QString katalog;              // the JPK folder
    vb::Currency stawka;          // the basic VAT rate of the working year
};

// Everything that stops the file before anything is written, one message a line: the period,
// the working date, the company's data, the declaration's fields. Empty when the file can go.
QStringList SprawdzPlik(const ZadaniePliku &z);

// Writes the file and returns its full path. Raises BladJpk (and leaves no file) when the
// folder or the file cannot be written or a register row cannot go into the file.
QString ZapiszPlik(dao::Database db, const ZadaniePliku &z);

// The fixed time and zone after the date in DataWytworzeniaJPK.
inline constexpr char16_t CzasWytworzenia[] = u"T12:00:47+01:00";

} // namespace lidrano::jpk
