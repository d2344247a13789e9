#pragma once
// The collective statement of bank transfers ("ZBIORCZE ZESTAWIENIE PRZELEWÓW"), the body of
// the print key "zbiorowka": the paying company, its bank and account, the amounts of the
// collective transfer window with their total and count, the day, and a place for the stamp
// and signature; two copies, "A" and "D", side by side on portrait sheets.
//
// A list longer than a sheet goes on over further sheets: each repeats the heading (title,
// company, bank, account, day); a sheet that is followed by another ends with the sum carried
// to the next ("Do przeniesienia:"), which the next one takes up first ("Z przeniesienia:").
// The total, the count and the signature place end the last sheet.
#include "vostira/shell/druk.h"
#include "vostira/shell/firma.h"
#include "vostira/transfers/frmzbiorowka.h"
#include <optional>
#include <vector>

namespace vostira {

// The company block of the statement.
struct ZestawieniePlatnik {
    QString name, name2, street, city;
};
// From the company row: the street with " / " and the flat number only when there is one, the
// postal code and town joined by a blank; nothing is trimmed. No row: an empty block.
ZestawieniePlatnik PlatnikZFirmy(const std::optional<FirmaRow> &firma);

// One sheet: the amounts [first, first + count), and the sums carried in and out.
struct ZestawienieArkusz {
    int first = 0, count = 0;
    bool last = false;
    vb::Currency carriedIn, carriedOut;   // carriedIn on every sheet but the first; carriedOut on every but the last
};

// The sheets of `amounts` when one line is `line` twips high, a caption line `small` twips,
// and the statement must end `limit` twips below the origin. Every sheet holds at least one
// amount, and the last at least one besides; a list that fits stays on one sheet.
std::vector<ZestawienieArkusz> ZestawienieArkusze(const std::vector<vb::Currency> &amounts, double line, double small,
                                                  double limit);

// Prints the statement: `s` as the collective transfer window handed it over (its date box's
// text must be a date, else 13 is raised).
void DrukujZbiorowke(Druk &d, const CollectiveStatement &s, const std::optional<FirmaRow> &firma);

} // namespace vostira
