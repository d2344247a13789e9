#include "lidrano/printouts/wydruki.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/print/naglowek.h"
#include "common/programreset.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/yeartables.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"
#include "lidrano/books/tablenames.h"
#include <algorithm>

namespace lidrano::printouts {

namespace {

// The choices are bound at start-up; the program-state reset unbinds them.
ObrotyProvider &ksiegaProvider()
{
    static common::KeptUntilReset<ObrotyProvider> p;
    return p.value;
}

ObrotyProvider &ewidencjaProvider()
{
    static common::KeptUntilReset<ObrotyProvider> p;
    return p.value;
}

const QString PageTitle = QStringLiteral("Wydruk wybranej strony");

} // namespace

std::int32_t Twips(double value) { return vb::CLng(vb::Variant(value)); }

QString WyborObrotow::Etykieta() const { return Wszystkie() ? QString() : QStringLiteral("Obroty: ") + text; }

void SetKsiegaObroty(ObrotyProvider provider) { ksiegaProvider() = std::move(provider); }
void SetEwidencjaObroty(ObrotyProvider provider) { ewidencjaProvider() = std::move(provider); }
WyborObrotow KsiegaObroty() { return ksiegaProvider() ? ksiegaProvider()() : WyborObrotow(); }
WyborObrotow EwidencjaObroty() { return ewidencjaProvider() ? ewidencjaProvider()() : WyborObrotow(); }

StanWydrukow &Stan()
{
    static StanWydrukow s;
    return s;
}

void ResetStanWydrukow() { Stan() = StanWydrukow(); }

bool AskNarastajaco()
{
    return forms::MsgBox(QStringLiteral("Czy drukować narastająco od początku roku?"), forms::vbYesNo | forms::vbQuestion,
                         QStringLiteral("Wydruk")) == forms::vbYes;
}

std::optional<int> AskPage(int pageCount)
{
    for (;;) {
        const QString answer =
            vb::Trim(forms::InputBox(QStringLiteral("Podaj numer strony (0 - wszystkie)"), PageTitle, QStringLiteral("0")));
        if (answer.isEmpty())
            return std::nullopt;
        bool ok = false;
        const int page = answer.toInt(&ok);
        if (ok && page >= 0 && page <= pageCount) {
            Stan().WybranaStrona = page;
            return page;
        }
        forms::MsgBox(QStringLiteral("Wydruk ma %1 %2. Podaj numer strony od 0 do %1.")
                          .arg(pageCount)
                          .arg(pageCount == 1 ? QStringLiteral("stronę")
                                              : (pageCount % 10 >= 2 && pageCount % 10 <= 4 &&
                                                         (pageCount % 100 < 12 || pageCount % 100 > 14)
                                                     ? QStringLiteral("strony")
                                                     : QStringLiteral("stron"))),
                      forms::vbExclamation, PageTitle);
    }
}

void TellNothingToPrint(const QString &what)
{
    forms::MsgBox(what, forms::vbOKOnly | forms::vbInformation, QStringLiteral("Wydruk"));
}

int MonthParameter(const Printout &p) { return vb::CInt(p.Parametr()); }

RowFields::RowFields(const dao::Recordset &rs, std::initializer_list<const char *> names)
{
    const dao::Fields all = rs.Fields();
    fields_.reserve(names.size());
    for (const char *name : names) {
        const QString n = QString::fromLatin1(name);
        if (all.Contains(n))
            fields_.emplace_back(all[n]);
        else
            fields_.emplace_back(std::nullopt);
    }
}

vb::Variant RowFields::operator[](int index) const
{
    const std::optional<dao::Field> &f = fields_.at(static_cast<size_t>(index));
    return f ? f->Value() : vb::Variant(vb::Null);
}

bool RowFields::Has(int index) const { return fields_.at(static_cast<size_t>(index)).has_value(); }

vb::Currency RowFields::Amount(int index) const { return common::NullToZero((*this)[index]); }

QString RowFields::Text(int index) const { return common::NullToEmpty((*this)[index]); }

QString RowFields::Date(int index) const
{
    const vb::Variant v = (*this)[index];
    if (v.isNull() || v.isEmpty())
        return QString();
    try {
        return common::FormatDate(vb::CDate(v));
    } catch (const vb::VbError &) {
        return QString();   // a value that is no date prints nothing
    }
}

vb::Currency Grosze(vb::Currency amount) { return vb::RoundHalfAwayFromZero(amount, 2); }

bool Equals(const vb::Variant &value, int number)
{
    if (value.isNull() || value.isEmpty())
        return false;
    try {
        return vb::CCur(value) == vb::Currency::fromUnits(number);
    } catch (const vb::VbError &) {
        return false;
    }
}

QString FitOnPage(const Printout &p, const QString &text, double x)
{
    // The printable width right of the origin (GetPageWidth keeps 100 twips back).
    const double room = p.GetPageWidth() + 100 - Twips(x);
    if (text.isEmpty() || p.TextWidth(text) <= room)
        return text;
    QString cut = text;
    while (!cut.isEmpty() && p.TextWidth(cut) > room)
        cut.chop(1);
    return cut;
}

QString SelectColumns(const QString &table, std::initializer_list<const char *> names)
{
    const dao::TableDefs tables = common::CompanyDb.TableDefs();
    if (!tables.Contains(table))
        return QStringLiteral("*");
    const dao::Fields columns = tables[table].Fields();
    QStringList present;
    for (const char *name : names) {
        const QString n = QString::fromLatin1(name);
        if (columns.Contains(n))
            present << n;
    }
    return present.isEmpty() ? QStringLiteral("*") : present.join(QStringLiteral(", "));
}

dao::Recordset OpenSnapshot(const QString &sql, const dao::Params &params)
{
    return common::CompanyDb.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly, params);
}

RegisterMonth SelectRegisterMonth(const QString &table, std::initializer_list<const char *> columns, int month, int korekta,
                                  const WyborObrotow &obroty, const QString &extra)
{
    RegisterMonth q{QStringLiteral("SELECT ") + SelectColumns(table, columns) + QStringLiteral(" FROM ") + table +
                         QStringLiteral(" WHERE ROK=? AND ") + WarunekMiesiaca(month) + QStringLiteral(" AND KOREKTA=?"),
                     {common::Session().TaxYear, month, korekta != 0 ? 1 : 0}};
    if (!obroty.Wszystkie()) {
        q.sql += QStringLiteral(" AND GRUPA=?");
        q.params.push_back(obroty.listIndex);
    }
    if (!extra.isEmpty())
        q.sql += QStringLiteral(" AND ") + extra;
    q.sql += QStringLiteral(" ORDER BY LP, ID");
    return q;
}

QString LedgerEntryNumber(const vb::Variant &idWKsiedze)
{
    if (common::NullToEmpty(idWKsiedze).isEmpty())
        return QString();
    dao::Recordset rs =
        OpenSnapshot(QStringLiteral("SELECT LP FROM ") + common::GetYearTable(yeartable::ksiega) + QStringLiteral(" WHERE ID=?"),
                     {idWKsiedze});
    const QString lp = rs.EOF() ? QString() : common::NullToEmpty(rs[QStringLiteral("LP")].Value());
    rs.Close();
    return lp;
}

void DrawPageHead(Printout &p, const PageHead &head, int pageNumber)
{
    common::print::DrukujNaglowekFirmy(p);
    const QString strona = QStringLiteral("Strona %1").arg(pageNumber);
    p.SetFont(head.textSize, false);
    const double stronaLeft = head.right - p.TextWidth(strona);
    p.SetFont(head.titleSize, true);
    // A long title (a correction register in October) would run into the page number on its
    // line: it then ends a millimetre before it instead of centred.
    const double half = p.TextWidth(head.title) / 2;
    const double titleX = std::min(head.titleX, stronaLeft - Mm(1) - half);
    p.PrintText(head.title, titleX, head.titleY, AlignCenter);
    p.SetFont(head.textSize, true);
    p.PrintText(QStringLiteral("część %1").arg(head.part), head.right, 500, AlignRight);
    p.SetFont(head.textSize, false);
    const double line = Odstep4mm + 500 + Mm(1.5);
    if (!head.group.isEmpty())
        p.PrintText(head.group, 100, line);
    p.PrintText(strona, head.right, line, AlignRight);
}

QString WarunekMiesiaca(int month)
{
    return month == WszystkieMiesiace ? QStringLiteral("MIESIAC<?") : QStringLiteral("MIESIAC=?");
}

QString NazwaOkresuWydruku(int month)
{
    return month == WszystkieMiesiace ? common::GetMonthName(1) + QStringLiteral(" - ") + common::GetMonthName(12)
                                      : common::GetMonthName(month);
}

QString KsiegaNazwa() { return QStringLiteral("Podatkowa księga przychodów i rozchodów"); }

QString KsiegaTytul(int month)
{
    return KsiegaNazwa() + QStringLiteral(": ") + NazwaOkresuWydruku(month) + QStringLiteral(" / ") +
           QString::number(common::Session().TaxYear);
}

} // namespace lidrano::printouts
