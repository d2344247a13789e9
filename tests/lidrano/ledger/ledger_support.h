#pragma once
// Shared by the ledger tests: the company database of the company windows' tests (made once by
// the creation and the upgrade, copied for each test, open as CompanyDb for 2023), a scripted
// dialog of the ledger save, a window that receives partner picks, and small helpers to add
// partners and rows.
#include "lidrano/books/bookssession.h"
#include "lidrano/books/numbering.h"
#include "lidrano/ledger/ksiegazapis.h"
#include "lidrano/ledger/partnerpick.h"
#include "support/company.h"
#include <QStringList>

namespace ledgertest {

// Answers the save's questions as set and records what it was asked and told.
class ScriptedSaveDialog : public lidrano::SaveDialog {
public:
    QString firstLpAnswer;   // as typed into the input box
    bool duplicateAnswer = true;
    // "required", "partner <name> <count>", "period", "firstlp", "duplicate", "refuse <text>", "failed <n>"
    QStringList log;

    void Required(lidrano::EntryField) override { log << QStringLiteral("required"); }
    void PartnerNotFound(const QString &name, int count) override
    {
        log << QStringLiteral("partner %1 %2").arg(name).arg(count);
    }
    void PeriodClosed() override { log << QStringLiteral("period"); }
    std::optional<std::int32_t> AskFirstLp(lidrano::FirstLpOf) override
    {
        log << QStringLiteral("firstlp");
        return lidrano::FirstLpAnswer(firstLpAnswer);
    }
    bool ConfirmDuplicate() override
    {
        log << QStringLiteral("duplicate");
        return duplicateAnswer;
    }
    void Refuse(const QString &text) override { log << QStringLiteral("refuse ") + text; }
    void Failed(int number, const QString &description) override
    {
        log << QStringLiteral("failed %1 %2").arg(number).arg(description);
    }
};

// A window that receives picks, recording what it is given in the order given.
class FakeTarget : public lidrano::PartnerPickTarget {
public:
    FakeTarget(QString name, bool prefills = true) : name_(std::move(name)), prefills_(prefills) {}
    QString PartnerFormName() const override { return name_; }
    bool PartnerTargetShown() const override { return shown; }
    QString PartnerBoxText() const override { return box; }
    bool PrefillsNewPartner() const override { return prefills_; }
    void ReceivePartner(const QString &nazwa, std::int32_t id) override { got << nazwa << QString::number(id); }
    bool shown = true;
    QString box;
    QStringList got;

private:
    QString name_;
    bool prefills_;
};

class Ledger : public companytest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        lidrano::Books().FixedPartnerCount = 10;
    }
    std::int32_t AddPartner(const QString &name, bool staly = false, const QString &nip = QString())
    {
        Exec(QStringLiteral("INSERT INTO kontrahenci (nazwa, nazwa1, ulica, kod, miasto, nip, staly) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {name, name + QStringLiteral(" sp. z o.o."), QStringLiteral("Długa 1"), QStringLiteral("00-950"),
              QStringLiteral("Łódź"), nip.isEmpty() ? QStringLiteral("525-000-00-01") : nip, staly});
        return Scalar(QStringLiteral("SELECT max(id) FROM kontrahenci")).toLong();
    }
    // The open company as the saves see it now (its settings read again); its counters are the
    // program's own.
    lidrano::BooksContext &Ctx()
    {
        ctx_ = lidrano::BooksContext::FromProgramState();
        return ctx_;
    }
    // Saves the entry into the open company; `s` then holds the partner found and the row written.
    lidrano::SaveOutcome Save(lidrano::KsiegaSave &s, lidrano::SaveDialog &dialog) { return lidrano::SaveKsiega(s, Ctx(), dialog); }
    lidrano::SaveOutcome Save(lidrano::KsiegaSave &&s, lidrano::SaveDialog &dialog) { return Save(s, dialog); }
    std::int32_t Count(const QString &table = QStringLiteral("ksiega23"))
    {
        return Scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLong();
    }
    // A ledger row of the working year stored as given (a date of 0 leaves the date empty, the
    // month then as given); returns its ID.
    struct Wpis {
        std::int32_t lp = 0;
        int month = 5;
        int day = 10;
        QString nr = QStringLiteral("FV");
        vb::Currency kwota = vb::Currency::fromRaw(1000000);
        int grupa = 0;
        int korekta = 0;
        bool zakup = false;
        int rok = 2023;
    };
    std::int32_t AddWpis(const Wpis &w)
    {
        if (w.day != 0) {
            lidrano::KsiegaRow r = testsupport::LedgerRow(w.lp, vb::Date::fromYMD(w.rok, w.month, w.day), w.nr);
            r.zakup = w.zakup;
            r.kontrahentNazwa = QStringLiteral("ABC");
            r.kontrahentUlica = QStringLiteral("Długa 1");
            r.kontrahentKod = QStringLiteral("00-950");
            r.kontrahentMiasto = QStringLiteral("Łódź");
            r.opis = QStringLiteral("Sprzedaż");
            r.sprzedazTowarow = w.kwota;
            r.sprzedazRazem = w.kwota;
            r.korekta = std::int16_t(w.korekta);
            r.grupa = std::int16_t(w.grupa);
            return Books().Add(r);
        }
        // A row without a date is none the program writes (older files hold them): its own statement.
        const vb::Variant date = vb::Variant(vb::Null);
        Exec(QStringLiteral("INSERT INTO ksiega23 (miesiac, rok, zakup, lp, data_zdarzenia, nr_dowodu, kontrahent_id, "
                            "kontrahent_nazwa, kontrahent_ulica, kontrahent_kod, kontrahent_miasto, opis_zdarzenia, "
                            "sprzedaz_towarow, sprzedaz_razem, korekta, grupa, skad_zapis) "
                            "VALUES (?, ?, ?, ?, ?, ?, 0, 'ABC', 'Długa 1', '00-950', 'Łódź', 'Sprzedaż', ?, ?, ?, ?, 0)"),
             {w.month, w.rok, w.zakup, w.lp, date, w.nr, w.kwota, w.kwota, w.korekta, w.grupa});
        return Scalar(QStringLiteral("SELECT max(id) FROM ksiega23")).toLong();
    }
    // The numbers of the year's rows by document number, "nr=lp" in the order of ID.
    QStringList Numbers()
    {
        QStringList out;
        dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT nr_dowodu, lp FROM ksiega23 ORDER BY id"),
                                                            dao::dbOpenSnapshot);
        for (; !rs.EOF(); rs.MoveNext())
            out << vb::CStr(rs["nr_dowodu"].Value()) + u'=' + vb::CStr(rs["lp"].Value());
        return out;
    }
    // A sale of the working year typed into the entry window, for a partner given by name.
    static lidrano::KsiegaSave Sale(const QString &nr, const QString &partner, int month = 5, int day = 10)
    {
        lidrano::KsiegaSave s;
        s.row.data = vb::Date::fromYMD(2023, month, day);
        s.row.nrDowodu = nr;
        s.row.kontrahentNazwa = partner;
        s.row.opis = QStringLiteral("Sprzedaż usług");
        s.row.sprzedazTowarow = vb::Currency::fromRaw(1000000);   // 100,00
        s.row.ComputeTotals();
        return s;
    }

private:
    lidrano::BooksContext ctx_;
};

} // namespace ledgertest
