#include "domelta/shell/ustawienia.h"

#include "common/print/session.h"
#include "common/settings.h"
#include "domelta/database/schema.h"
#include "domelta/shell/state.h"
#include "platform/registry/registry.h"
#include "platform/vb/error.h"

namespace domelta {

namespace {

QString text(const vb::Variant &v) { return v.isNull() ? QString() : v.toString(); }

// A whole number typed into a box, within [low, high]; else refused naming the field.
long wholeNumber(const QString &caption, const QString &typed, long low, long high, const QString &tooBig)
{
    bool ok = false;
    const long v = typed.trimmed().toLong(&ok);
    if (!ok)
        throw common::FieldRefused(caption, QStringLiteral("Pole \u201E%1\u201D: '%2' nie jest liczbą całkowitą.").arg(caption, typed.trimmed()));
    if (v > high)
        throw common::FieldRefused(caption, tooBig.isEmpty() ? QStringLiteral("Pole \u201E%1\u201D: najwyżej %2.").arg(caption).arg(high) : tooBig);
    if (v < low)
        throw common::FieldRefused(caption, QStringLiteral("Pole \u201E%1\u201D: najmniej %2.").arg(caption).arg(low));
    return v;
}

} // namespace

CompanySettings ReadCompanySettings(dao::Database &db, int kasa)
{
    CompanySettings s;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("tWersja"), dao::dbOpenSnapshot);
    if (!rs.EOF()) {
        const vb::Variant ile = rs["IleKas"].Value();
        s.ileKas = ile.isNull() ? QStringLiteral("99") : QString::number(ile.toLong());
        s.rnr1 = text(rs["RNr1"].Value());
        s.rnr2 = text(rs["RNr2"].Value());
        const vb::Variant dwa = rs["DwaNaStr"].Value();
        s.dwaNaStr = !dwa.isNull() && dwa.toLong() == 1;
    } else {
        s.ileKas = QStringLiteral("99");
    }
    s.kasa = kasa;
    const auto &regs = State().CashRegisters;
    if (kasa >= 1 && std::size_t(kasa) < regs.size())
        s.nr = {QString::number(regs[std::size_t(kasa)].nrKp), QString::number(regs[std::size_t(kasa)].nrKw),
                QString::number(regs[std::size_t(kasa)].nrRk)};
    else
        s.nr = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    return s;
}

CheckedCompanySettings CheckCompanySettings(const CompanySettings &s)
{
    CheckedCompanySettings c;
    if (!s.ileKas.trimmed().isEmpty()) {
        const long n = wholeNumber(QStringLiteral("Ilość kas"), s.ileKas, 0, schema::RegisterCount, QStringLiteral("Za dużo"));
        c.ileKas = std::int16_t(n == 0 ? 1 : n);
    }
    common::CheckTextFits(QStringLiteral("Tekst użytkownika 1"), s.rnr1, 5);
    common::CheckTextFits(QStringLiteral("Tekst użytkownika 2"), s.rnr2, 10);
    c.rnr1 = s.rnr1;
    c.rnr2 = s.rnr2;
    c.dwaNaStr = s.dwaNaStr ? 1 : 0;
    if (s.kasa < 1 || s.kasa > schema::RegisterCount)
        throw common::FieldRefused(QStringLiteral("Kasa"), QStringLiteral("Nie wybrano kasy."));
    c.kasa = s.kasa;
    const char *captions[] = {"Nr KP", "Nr KW", "Nr RK"};
    for (std::size_t i = 0; i < 3; ++i)
        c.nr[i] = std::int32_t(wholeNumber(QString::fromLatin1(captions[i]), s.nr[i], 1, 2147483647L, QString()));
    return c;
}

void SaveCompanySettings(dao::Database &db, const CompanySettings &s)
{
    const CheckedCompanySettings c = CheckCompanySettings(s);
    {
        dao::Transaction tx(db);
        db.Execute(QStringLiteral("UPDATE tWersja SET IleKas = ?, RNr1 = ?, RNr2 = ?, DwaNaStr = ?"), dao::dbFailOnError,
                   {vb::Variant(c.ileKas), vb::Variant(c.rnr1), vb::Variant(c.rnr2), vb::Variant(c.dwaNaStr)});
        db.Execute(QStringLiteral("UPDATE KASY SET NR_KP = ?, NR_KW = ?, NR_RK = ? WHERE ID = ?"), dao::dbFailOnError,
                   {vb::Variant(c.nr[0]), vb::Variant(c.nr[1]), vb::Variant(c.nr[2]), vb::Variant(c.kasa)});
        if (db.RecordsAffected() == 0)
            throw common::FieldRefused(QStringLiteral("Kasa"), QStringLiteral("Kasy nr %1 nie ma w bazie firmy.").arg(c.kasa));
        tx.Commit();
    }
    State().TwoDocsPerPage = c.dwaNaStr;
    auto &regs = State().CashRegisters;
    if (std::size_t(c.kasa) < regs.size()) {
        regs[std::size_t(c.kasa)].nrKp = c.nr[0];
        regs[std::size_t(c.kasa)].nrKw = c.nr[1];
        regs[std::size_t(c.kasa)].nrRk = c.nr[2];
    }
}

void CheckProgramSettings(const ProgramSettings &p)
{
    if (!p.marginLeft.trimmed().isEmpty())
        (void)wholeNumber(QStringLiteral("Lewy"), p.marginLeft, 0, 100, QString());
    if (!p.marginTop.trimmed().isEmpty())
        (void)wholeNumber(QStringLiteral("Górny"), p.marginTop, 0, 100, QString());
}

void SaveProgramSettings(const ProgramSettings &p)
{
    const long left = p.marginLeft.trimmed().isEmpty() ? 0 : wholeNumber(QStringLiteral("Lewy"), p.marginLeft, 0, 100, QString());
    const long top = p.marginTop.trimmed().isEmpty() ? 0 : wholeNumber(QStringLiteral("Górny"), p.marginTop, 0, 100, QString());
    const QString app = QString::fromLatin1(ProductApp), load = QString::fromLatin1(common::LoadSection);
    vb::SaveSettings(app, {{load, QStringLiteral("DrukujNa"), QString::number(p.drukujNa)},
                           {load, QStringLiteral("Drukarka"), QString::number(p.drukarka)},
                           {load, QStringLiteral("FontPodglad"), p.fontPodglad},
                           {load, QStringLiteral("FontDruk"), p.fontDruk},
                           {load, QStringLiteral("FontLista"), p.fontLista},
                           {load, QStringLiteral("DodLewyMarginesDruku"), QString::number(left)},
                           {load, QStringLiteral("DodGornyMarginesDruku"), QString::number(top)},
                           {load, QStringLiteral("PodpKonto"), p.podpKonto ? QStringLiteral("True") : QStringLiteral("False")}});
    auto &print = common::print::Session();
    print.WydrukCel = p.drukujNa;
    print.MarginesDruku[0] = std::int32_t(left);
    print.MarginesDruku[1] = std::int32_t(top);
    print.FontPodglad = p.fontPodglad;
    print.FontDruk = p.fontDruk;
    State().ScreenFont = p.fontPodglad;
    State().PrinterFont = p.fontDruk;
    State().ListFont = p.fontLista;
    State().SuggestAccount = p.podpKonto;
}

} // namespace domelta
