#include "lidrano/declarations/wartosci.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/declarations/plikitekstowe.h"
#include "platform/vb/error.h"

namespace lidrano::declarations {

namespace {

vb::Variant &element(int n)
{
    if (n < 1 || n > 77)
        vb::raise(vb::err::SubscriptOutOfRange);
    return lidrano::Books().VatDeclValues[static_cast<size_t>(n)];
}

QString fieldText(const dao::Recordset &rs, const char *column) { return common::NullToEmpty(rs[column].Value()); }

} // namespace

QString VatDeclText(int n)
{
    const vb::Variant &v = element(n);
    return common::NullToEmpty(v);
}

void SetVatDeclText(int n, const QString &text) { element(n) = text; }

void FillVatDeclHeader(dao::Database db, int periodNumber, const QString &year)
{
    ReadVatDeclHeader(db, periodNumber, year, SetVatDeclText);
}

void ReadVatDeclHeader(dao::Database db, int periodNumber, const QString &year,
                       const std::function<void(int element, const QString &text)> &set)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM firma"), dao::dbOpenSnapshot);
    if (rs.EOF())
        vb::raise(dao::err::NoCurrentRecord, QStringLiteral("No current record 'firma'"));
    const vb::Variant fizyczna = rs["prawna_fizyczna"].Value();
    const bool osobaFizyczna = !fizyczna.isNull() && fizyczna.toBool();
    QString ident;
    if (osobaFizyczna) {
        const vb::Variant urodzenie = rs["dataurodzenia"].Value();
        ident = fieldText(rs, "Nazwisko") + u' ' + fieldText(rs, "pierwszeimie") + QStringLiteral(", ") +
                (urodzenie.isNull() ? QString() : common::FormatDate(urodzenie));
    } else {
        ident = fieldText(rs, "Nazwa") + QStringLiteral(", ") + fieldText(rs, "regon");
    }
    set(1, fieldText(rs, "Nip"));
    set(2, QStringLiteral(" "));
    set(3, QStringLiteral(" "));
    set(4, QString::number(periodNumber));
    set(5, year);
    set(6, fieldText(rs, "US_Nazwa"));
    set(8, osobaFizyczna ? QStringLiteral("1") : QStringLiteral("0"));
    set(9, ident);
    rs.Close();
}

void FillVatDeclValues(dao::Database db, int periodNumber, const QString &year, const VatFields &fields,
                       const VatSignatory &signatory)
{
    FillVatDeclHeader(db, periodNumber, year);
    for (int n = 10; n <= 62; ++n)
        SetVatDeclText(n, fields[static_cast<size_t>(n)]);
    SetVatDeclText(70, signatory.imie);
    SetVatDeclText(71, signatory.nazwisko);
    SetVatDeclText(72, signatory.email);
    SetVatDeclText(73, signatory.telefon);
    SetVatDeclText(74, signatory.dataWypelnienia);
}

QStringList VatValueFileLines()
{
    QStringList lines;
    for (int n = 1; n <= 77; ++n)
        lines << QString::number(n) + u'*' + VatDeclText(n);
    return lines;
}

void ZapiszPlikDat(const QString &nazwaPlikuWartosci)
{
    WriteAnsiLines(PlikProgramu(nazwaPlikuWartosci + QStringLiteral(".Dat")), VatValueFileLines());
}

} // namespace lidrano::declarations
