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

} // namespace

QString VatDeclText(int n)
{
    const vb::Variant &v = element(n);
    return common::NullToEmpty(v);
}

void SetVatDeclText(int n, const QString &text) { element(n) = text; }

void FillVatDeclHeader(const common::CompanyData &firma, int periodNumber, const QString &year)
{
    ReadVatDeclHeader(firma, periodNumber, year, SetVatDeclText);
}

void ReadVatDeclHeader(const common::CompanyData &firma, int periodNumber, const QString &year,
                       const std::function<void(int element, const QString &text)> &set)
{
    if (!firma.present)
        vb::raise(dao::err::NoCurrentRecord, QStringLiteral("No current record 'firma'"));
    QString ident;
    if (firma.naturalPerson) {
        ident = firma.surname + u' ' + firma.firstName + QStringLiteral(", ") +
                (firma.birthDate ? common::FormatDate(*firma.birthDate) : QString());
    } else {
        ident = firma.name + QStringLiteral(", ") + firma.regon;
    }
    set(1, firma.nip);
    set(2, QStringLiteral(" "));
    set(3, QStringLiteral(" "));
    set(4, QString::number(periodNumber));
    set(5, year);
    set(6, firma.officeName);
    set(8, firma.naturalPerson ? QStringLiteral("1") : QStringLiteral("0"));
    set(9, ident);
}

void FillVatDeclValues(const common::CompanyData &firma, int periodNumber, const QString &year, const VatFields &fields,
                       const VatSignatory &signatory)
{
    FillVatDeclHeader(firma, periodNumber, year);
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
