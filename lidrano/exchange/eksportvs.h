#pragma once
// The payment records lidrano leaves for vostira in its exchange file (VS.EXP): one block per
// payment of a PIT-5 or VAT-7 declaration, in the layout vostira's import reads. After the
// "***" line come five lines vostira passes over (the sender and the day of the export), then
// ten key=value lines: the recipient's name, its second line, street, postal code, city, bank
// and account (left empty: the user picks the tax office in the transfer window), the title,
// the amount with a decimal comma and the payment date. Text in the Windows code page, lines
// ended by CR LF.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace lidrano::exchange {

enum class RodzajPlatnosciVs { Pit5, Vat7 };

// A declaration to pay, as the export window lists it.
struct DeklaracjaVs {
    QString opis;       // the list entry
    vb::Currency kwota; // the amount to pay
    QString numer;      // PIT-5: what names the declaration in the title (its owner); VAT-7: empty
};

struct PlatnoscVs {
    QString tytul, kwota, data;
};

// The stored declarations of the kind, month and year: VAT-7 the period's declaration (field
// 54, the tax to pay), PIT-5 one per owner (field 62, the amount to pay). Raises the database's
// errors.
std::vector<DeklaracjaVs> DeklaracjeDoZaplaty(dao::Database db, RodzajPlatnosciVs rodzaj, int miesiac, int rok);

// "Deklaracja PIT-5 3/2024 Kowalski Jan," or "Deklaracja VAT-7 12/2024".
QString TytulPlatnosciVs(RodzajPlatnosciVs rodzaj, int miesiac, int rok, const QString &numer);
// The amount as plain number text: decimal comma, no grouping, no trailing zeros, no comma for
// a whole amount (1234,5 and 200).
QString KwotaVs(vb::Currency kwota);
// The payment date: PIT-5 the declaration's own, the 20th of the month after its month (by
// which the advance is paid), dd-mm-yyyy and one blank; VAT-7 the first day of the month
// after the declaration's month, dd-mm-yyyy (December's in January of the next year).
QString TerminPlatnosciVs(RodzajPlatnosciVs rodzaj, int miesiac, int rok);
PlatnoscVs PlatnoscDeklaracjiVs(RodzajPlatnosciVs rodzaj, int miesiac, int rok, const DeklaracjaVs &d);

// The block's sixteen lines; `dzis` the day of the export.
QStringList RekordVs(const PlatnoscVs &p, vb::Date dzis);

// Appends the block to the file (`dopisz`) or makes the file of it alone; either way the file is
// written whole through a temporary file, so a failure leaves it as it was. Raises 75 naming the
// file and the reason, a disk without room as such (NieZapisanoPliku).
void ZapiszEksportVs(const QString &path, bool dopisz, const QStringList &rekord);

} // namespace lidrano::exchange
