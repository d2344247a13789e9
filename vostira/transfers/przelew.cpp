#include "vostira/transfers/przelew.h"

#include "common/nrb.h"
#include "platform/vb/error.h"
#include "vostira/shell/state.h"
#include "vostira/transfers/kinds.h"
#include "vostira/transfers/zaplaty.h"
#include <vector>

namespace vostira {

namespace {

struct TextColumn {
    const char *column;
    QString TransferValue::*member;
};

const TextColumn TextColumns[] = {
    {"BANK_FIRMY", &TransferValue::bankFirmy},
    {"KONTO_FIRMY", &TransferValue::kontoFirmy},
    {"KLIENT_NAZWA", &TransferValue::klientNazwa},
    {"KLIENT_NAZWA1", &TransferValue::klientNazwa1},
    {"KLIENT_ULICA", &TransferValue::klientUlica},
    {"KLIENT_KOD", &TransferValue::klientKod},
    {"KLIENT_MIASTO", &TransferValue::klientMiasto},
    {"Klient_NIP", &TransferValue::klientNip},
    {"KLIENT_BANK", &TransferValue::klientBank},
    {"KLIENT_KONTO", &TransferValue::klientKonto},
    {"ZA_DOKUMENT_NAZWA", &TransferValue::zaDokument},
    {"ZUS_NrDeklaracji", &TransferValue::zusNrDeklaracji},
    {"POD_NrOkresu", &TransferValue::podNrOkresu},
    {"POD_Symbol", &TransferValue::podSymbol},
    {"POD_Identyfikacja", &TransferValue::podIdentyfikacja},
};

struct NumberColumn {
    const char *column;
    std::int16_t TransferValue::*member;
};

const NumberColumn NumberColumns[] = {
    {"RODZAJ", &TransferValue::rodzaj},
    {"BANKNR", &TransferValue::bankNr},
    {"ZUS_NrRachunku", &TransferValue::zusNrRachunku},
    {"ZUS_TypWplaty", &TransferValue::zusTypWplaty},
    {"ZUS_Rok", &TransferValue::zusRok},
    {"ZUS_Miesiac", &TransferValue::zusMiesiac},
    {"POD_Rok", &TransferValue::podRok},
    {"POD_TypOkresu", &TransferValue::podTypOkresu},
};

// The column sizes of PRZELEWY (the texts of KONTRAHENCI are as wide or wider).
const int TextSizes[] = {50, 40, 50, 50, 40, 6, 30, 13, 50, 40, 150, 2, 4, 10, 50};

const QString Required = QStringLiteral("To pole nie może być puste");

QString text(dao::Recordset &rs, const char *column)
{
    if (!rs.Fields().Contains(QString::fromLatin1(column)))
        return QString();
    const vb::Variant v = rs[column].Value();
    return v.isNull() ? QString() : v.toString();
}

std::int16_t number(dao::Recordset &rs, const char *column, std::int16_t missing)
{
    if (!rs.Fields().Contains(QString::fromLatin1(column)))
        return missing;
    const vb::Variant v = rs[column].Value();
    return v.isNull() ? missing : std::int16_t(v.toLong());
}

bool validSlot(int slot) { return slot >= 1 && slot <= AccountSlots; }

// FIRMA's balance of the slot lowered by the amount; the loaded balance is the caller's to move
// once the transaction is committed.
void moveStoredBalance(dao::Database &db, int slot, vb::Currency amount)
{
    if (!validSlot(slot))
        throw TransferRefused(QStringLiteral("BANKNR"),
                              QStringLiteral("Numer konta firmy %1 jest spoza zakresu 1 do %2.").arg(slot).arg(AccountSlots));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("FIRMA"), dao::dbOpenDynaset);
    if (rs.EOF())
        throw vb::VbError(3021, QStringLiteral("Brak danych firmy: nie można zmienić stanu konta."));
    const QString column = QStringLiteral("STAN_KONTA%1").arg(slot);
    const vb::Variant v = rs[column].Value();
    const vb::Currency stan = v.isNull() ? vb::Currency() : v.toCurrency();
    rs.Edit();
    rs[column] = vb::Variant(stan - amount);
    rs.Update();
    rs.Close();
}

struct Move {
    int slot;
    vb::Currency amount;
};

void applyLoaded(const std::vector<Move> &moves)
{
    for (const Move &m : moves)
        if (validSlot(m.slot))
            State().Accounts[std::size_t(m.slot)].stan -= m.amount;
}

// The contractor named as the recipient, added with the recipient's data when missing.
std::pair<std::int32_t, bool> findOrAddContractor(dao::Database &db, const TransferValue &t)
{
    dao::Recordset found = db.OpenRecordset(QStringLiteral("SELECT ID FROM kontrahenci WHERE NAZWA = ? ORDER BY ID"),
                                            dao::dbOpenSnapshot, 0, {vb::Variant(t.klientNazwa)});
    if (!found.EOF())
        return {std::int32_t(found["ID"].Value().toLong()), false};
    found.Close();
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("kontrahenci"), dao::dbOpenTable);
    rs.AddNew();
    rs["NAZWA"] = vb::Variant(t.klientNazwa);
    rs["NAZWA1"] = vb::Variant(t.klientNazwa1);
    rs["ULICA"] = vb::Variant(t.klientUlica);
    rs["KOD"] = vb::Variant(t.klientKod);
    rs["MIASTO"] = vb::Variant(t.klientMiasto);
    rs["BANK_NAZWA"] = vb::Variant(t.klientBank);
    rs["BANK_KONTO"] = vb::Variant(t.klientKonto);
    rs["NIP"] = vb::Variant(t.klientNip);
    const std::int32_t id = std::int32_t(rs["ID"].Value().toLong());
    rs.Update();
    rs.Close();
    return {id, true};
}

void writeRow(dao::Recordset &rs, const TransferValue &t, std::int32_t klientId, vb::Date today)
{
    for (const NumberColumn &c : NumberColumns)
        rs[c.column] = vb::Variant(t.*c.member);
    for (const TextColumn &c : TextColumns)
        rs[c.column] = vb::Variant(t.*c.member);
    rs["KLIENT_ID"] = vb::Variant(klientId);
    rs["WARTOSC"] = vb::Variant(t.wartosc < vb::Currency() ? -t.wartosc : t.wartosc);
    rs["DATA_DOKUMENTU"] = vb::Variant(*t.dataDokumentu);
    rs["DATA_SESJI"] = vb::Variant(today);
    rs["ZUS_CzyZus"] = vb::Variant(std::int16_t(t.rodzaj == 5 ? 1 : 0));
    rs["POD_CzyPodatki"] = vb::Variant(std::int16_t(t.rodzaj == 6 ? 1 : 0));
}

// What the transfer window asks of a document on top of what the table needs.
void checkWindowEntries(const TransferValue &t)
{
    if (KindPaidFromAccount(t.rodzaj) && t.bankFirmy.trimmed().isEmpty())
        throw TransferRefused(QStringLiteral("BANK_FIRMY"), Required);
    if (t.rodzaj <= 4) {
        if (t.klientNazwa.trimmed().isEmpty())
            throw TransferRefused(QStringLiteral("KLIENT_NAZWA"), Required);
        if (t.zaDokument.trimmed().isEmpty())
            throw TransferRefused(QStringLiteral("ZA_DOKUMENT_NAZWA"), Required);
    }
    if (KindHasRecipientAccount(t.rodzaj)) {
        if (t.klientBank.trimmed().isEmpty())
            throw TransferRefused(QStringLiteral("KLIENT_BANK"), Required);
        if (t.klientKonto.trimmed().isEmpty())
            throw TransferRefused(QStringLiteral("KLIENT_KONTO"), Required);
    }
}

} // namespace

void CheckTransfer(const TransferValue &t, TransferChecks checks)
{
    if (t.rodzaj < 1 || t.rodzaj > 6)
        throw TransferRefused(QStringLiteral("RODZAJ"), QStringLiteral("Nieznany rodzaj dokumentu: %1.").arg(t.rodzaj));
    if (!t.dataDokumentu)
        throw TransferRefused(QStringLiteral("DATA_DOKUMENTU"), Required);
    if (!validSlot(t.bankNr))
        throw TransferRefused(QStringLiteral("BANKNR"),
                              QStringLiteral("Numer konta firmy %1 jest spoza zakresu 1 do %2.").arg(t.bankNr).arg(AccountSlots));
    if (checks == TransferChecks::Window)
        checkWindowEntries(t);
    // Handed over without a person, an account number that fails the check (a word in its place
    // too) is refused; the window asks about it instead (common::ConfirmNrb) before it stores.
    if (checks == TransferChecks::Table && KindHasRecipientAccount(t.rodzaj))
        if (const QString problem = common::NrbProblem(t.klientKonto); !problem.isEmpty())
            throw TransferRefused(QStringLiteral("KLIENT_KONTO"), problem);
    std::size_t i = 0;
    for (const TextColumn &c : TextColumns) {
        const int size = TextSizes[i++];
        if ((t.*c.member).size() > size)
            throw TransferRefused(QString::fromLatin1(c.column),
                                  QStringLiteral("Tekst '%1' jest dłuższy niż %2 znaków.").arg(t.*c.member).arg(size));
    }
}

IssueOutcome IssueTransfer(dao::Database &db, const TransferValue &t, vb::Date today, const QString &duePayment,
                           TransferChecks checks)
{
    CheckTransfer(t, checks);
    const vb::Currency amount = t.wartosc < vb::Currency() ? -t.wartosc : t.wartosc;
    std::vector<Move> moves;
    IssueOutcome out;
    dao::Transaction tx(db);
    dao::Recordset rs;
    if (t.id == 0) {
        rs = db.OpenRecordset(QStringLiteral("przelewy"), dao::dbOpenTable);
    } else {
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM przelewy WHERE ID = ?"), dao::dbOpenDynaset, 0,
                              {vb::Variant(t.id)});
        if (rs.EOF())
            throw vb::VbError(3167, QStringLiteral("Dokument został usunięty."));
        const vb::Variant old = rs["WARTOSC"].Value();
        moves.push_back({number(rs, "BANKNR", 0), -(old.isNull() ? vb::Currency() : old.toCurrency())});
    }
    const auto [klientId, added] = findOrAddContractor(db, t);
    if (t.id == 0)
        rs.AddNew();
    else
        rs.Edit();
    writeRow(rs, t, klientId, today);
    out.id = std::int32_t(rs["ID"].Value().toLong());
    rs.Update();
    rs.Close();
    moves.push_back({t.bankNr, amount});
    for (const Move &m : moves)
        if (validSlot(m.slot))
            moveStoredBalance(db, m.slot, m.amount);
    if (!duePayment.isEmpty())
        MarkPaymentIssued(db, duePayment, today);
    tx.Commit();
    applyLoaded(moves);
    out.klientId = klientId;
    out.contractorAdded = added;
    if (added)
        State().ContractorListStale = true;
    return out;
}

void DeleteTransfer(dao::Database &db, std::int32_t id)
{
    dao::Transaction tx(db);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT BANKNR, WARTOSC FROM przelewy WHERE ID = ?"),
                                         dao::dbOpenSnapshot, 0, {vb::Variant(id)});
    if (rs.EOF())
        return;
    const int slot = number(rs, "BANKNR", 0);
    const vb::Variant v = rs["WARTOSC"].Value();
    const vb::Currency amount = v.isNull() ? vb::Currency() : v.toCurrency();
    rs.Close();
    if (validSlot(slot))
        moveStoredBalance(db, slot, -amount);
    db.Execute(QStringLiteral("DELETE FROM przelewy WHERE ID = ?"), dao::dbFailOnError, {vb::Variant(id)});
    tx.Commit();
    applyLoaded({{slot, -amount}});
}

void SubtractFromAccountBalance(dao::Database &db, int slot, vb::Currency amount)
{
    dao::Transaction tx(db);
    moveStoredBalance(db, slot, amount);
    tx.Commit();
    applyLoaded({{slot, amount}});
}

std::optional<TransferValue> ReadTransfer(dao::Database &db, std::int32_t id)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM przelewy WHERE ID = ?"), dao::dbOpenSnapshot, 0,
                                         {vb::Variant(id)});
    if (rs.EOF())
        return std::nullopt;
    TransferValue t;
    t.id = id;
    for (const NumberColumn &c : NumberColumns)
        t.*c.member = number(rs, c.column, c.member == &TransferValue::zusNrRachunku ||
                                                   c.member == &TransferValue::zusTypWplaty ||
                                                   c.member == &TransferValue::podTypOkresu
                                               ? std::int16_t(-1)
                                               : std::int16_t(0));
    for (const TextColumn &c : TextColumns)
        t.*c.member = text(rs, c.column);
    const vb::Variant w = rs["WARTOSC"].Value();
    t.wartosc = w.isNull() ? vb::Currency() : w.toCurrency();
    const vb::Variant d = rs["DATA_DOKUMENTU"].Value();
    if (!d.isNull())
        t.dataDokumentu = d.toDate();
    return t;
}

} // namespace vostira
