#include "vostira/server/clsserwer.h"
#include "common/nrb.h"
#include "common/formhelpers.h"
#include "common/serverhelpers.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"
#include "vostira/database/upgrade.h"
#include "vostira/database/schema.h"
#include "vostira/shell/company.h"

namespace vostira {

namespace {

// Items 1 to 14 are the transfer; a 15th, when the caller sends one, names the call.
constexpr size_t PrzelewItems = 14;

// A text item; Null gives the empty text. Anything else is refused.
bool textItem(const std::vector<vb::Variant> &items, size_t n, QString &out, QString &blad, bool required)
{
    if (items.size() < n || items[n - 1].isEmpty()) {
        if (required)
            blad = QStringLiteral("Brak pozycji %1").arg(n);
        return !required;
    }
    const vb::Variant &v = items[n - 1];
    if (v.isNull())
        return true;
    if (!v.holds<QString>()) {
        blad = QStringLiteral("Pozycja %1 nie jest tekstem").arg(n);
        return false;
    }
    out = v.get<QString>();
    return true;
}

bool isTrue(const std::vector<vb::Variant> &items, size_t n) { return items.size() >= n && items[n - 1] == vb::Variant(true); }

} // namespace

std::optional<ParametryPrzelewu> CzytajParametry(const std::vector<vb::Variant> &items, QString &blad)
{
    ParametryPrzelewu p;
    WystawianyPrzelew &w = p.przelew;
    // A list without all of its items is no call to store, print or answer True to: a missing
    // recipient account cannot be paid, and a caller told False would send it again.
    if (items.size() < PrzelewItems) {
        blad = QStringLiteral("Za mało pozycji: %1 z %2").arg(items.size()).arg(PrzelewItems);
        return std::nullopt;
    }
    if (!textItem(items, 1, p.baza, blad, true))
        return std::nullopt;
    if (p.baza.isEmpty()) {
        blad = QStringLiteral("Nie podano pliku bazy");
        return std::nullopt;
    }
    p.zapisz = isTrue(items, 2);
    p.drukuj = isTrue(items, 3);
    QString tytul;
    struct Item {
        size_t n;
        QString *out;
        bool required;
    } const texts[] = {{4, &w.odbiorcaNazwa, true}, {5, &w.odbiorcaUlica, false}, {6, &w.odbiorcaKod, false},
                       {7, &w.odbiorcaMiasto, false}, {8, &w.odbiorcaNip, false},   {10, &tytul, false},
                       {13, &w.odbiorcaBank, false},  {14, &w.odbiorcaKonto, false}, {15, &p.idZlecenia, false}};
    for (const Item &i : texts)
        if (!textItem(items, i.n, *i.out, blad, i.required))
            return std::nullopt;
    // The recipient's account (the tax office's) is checked as every account number is; a call
    // has no one to ask, so a number that fails the check (a word in its place too) is refused
    // with the reason.
    if (const QString problem = common::NrbProblem(w.odbiorcaKonto); !problem.isEmpty()) {
        blad = QStringLiteral("Pozycja 14: ") + problem;
        return std::nullopt;
    }
    w.tytul = QStringLiteral("Zapłata za: ") + tytul;
    if (p.idZlecenia.size() > schema::HandledCallIdLength) {
        blad = QStringLiteral("Pozycja 15 jest dłuższa niż %1 znaki").arg(schema::HandledCallIdLength);
        return std::nullopt;
    }

    if (items.size() < 11 || !items[10].isNumeric()) {
        blad = QStringLiteral("Pozycja 11 nie jest kwotą");
        return std::nullopt;
    }
    try {
        w.kwota = vb::RoundHalfAwayFromZero(items[10].toCurrency());
    } catch (const vb::VbError &) {
        blad = QStringLiteral("Kwota poza zakresem");
        return std::nullopt;
    }
    if (w.kwota <= vb::Currency()) {
        blad = QStringLiteral("Kwota przelewu musi być większa od zera");
        return std::nullopt;
    }

    if (items.size() < 12) {
        blad = QStringLiteral("Brak pozycji 12");
        return std::nullopt;
    }
    const vb::Variant &d = items[11];
    const std::optional<vb::Date> date = common::DateItem(d);
    if (!date) {
        blad = d.holds<QString>() ? QStringLiteral("Pozycja 12 nie jest datą dd-mm-rrrr") : QStringLiteral("Pozycja 12 nie jest datą");
        return std::nullopt;
    }
    w.dataDokumentu = *date;
    return p;
}

clsSerwer::clsSerwer(Drukarz drukarz, Otwieracz otwieracz, Dziennik dziennik)
    : drukarz_(std::move(drukarz)), otwieracz_(std::move(otwieracz)), dziennik_(std::move(dziennik))
{
}

clsSerwer::~clsSerwer()
{
    if (db_.IsOpen())
        db_.Close();
}

void clsSerwer::note(const QString &line) const
{
    if (dziennik_)
        dziennik_(line);
}

void clsSerwer::OtworzBaze(const QString &Nazwa)
{
    if (db_.IsOpen())
        db_.Close();
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(Nazwa);
    if (!JestBazaVostiry(db)) {
        db.Close();
        vb::raise(3343, QStringLiteral("Plik %1 nie jest bazą firmy programu Vostira").arg(Nazwa));
    }
    // The columns a transfer is written to may be missing from a file no opening raised yet.
    UpgradeDb(db);
    LoadBankAccounts(db);
    db_ = db;
}

void clsSerwer::ZamknijBaze()
{
    if (!db_.IsOpen())
        vb::raise(3420, QStringLiteral("Nie otwarto bazy"));
    db_.Close();
}

void clsSerwer::UruchomZBaza(const QString &NazwaBazy)
{
    if (!otwieracz_)
        vb::raise(429, QStringLiteral("Okno programu niedostępne"));
    otwieracz_(NazwaBazy);
}

bool clsSerwer::WystawPrzelew(const std::vector<vb::Variant> &Parametry)
{
    QString blad;
    const std::optional<ParametryPrzelewu> p = CzytajParametry(Parametry, blad);
    if (!p) {
        note(QStringLiteral("WystawPrzelew odrzucony: %1").arg(blad));
        return false;
    }
    try {
        OtworzBaze(p->baza);
    } catch (const vb::VbError &e) {
        note(QStringLiteral("WystawPrzelew: %1").arg(e.Description()));
        return false;
    }
    bool ok = true;
    WystawianyPrzelew w = p->przelew;
    try {
        if (!CzytajPlatnika(db_, w))
            note(QStringLiteral("WystawPrzelew: brak danych firmy"));
    } catch (const vb::VbError &e) {
        note(QStringLiteral("WystawPrzelew: dane firmy: %1").arg(e.Description()));
        ok = false;
    }
    if (ok && p->zapisz) {
        try {
            const ZapisZlecenia z = ZapiszZlecenie(db_, w, vb::Today(), p->idZlecenia);
            if (z.juzZapisane)
                note(QStringLiteral("WystawPrzelew: zlecenie %1 już zapisane (przelew %2)").arg(p->idZlecenia).arg(z.przelew.przelewId));
        } catch (const vb::VbError &e) {
            note(QStringLiteral("WystawPrzelew: zapis nieudany: %1").arg(e.Description()));
            ok = false;
        }
    }
    if (p->drukuj) {
        try {
            if (!drukarz_)
                vb::raise(482, QStringLiteral("Brak drukarki"));
            drukarz_(w);
        } catch (const std::exception &e) {
            note(QStringLiteral("WystawPrzelew: wydruk nieudany: %1").arg(QString::fromUtf8(e.what())));
            ok = false;
        }
    }
    db_.Close();
    return ok;
}

vb::Variant clsSerwer::Invoke(const QString &method, const std::vector<vb::Variant> &params)
{
    const auto textArg = [&]() -> QString {
        if (params.size() != 1 || !params[0].holds<QString>())
            vb::raise(vb::err::TypeMismatch, QStringLiteral("Oczekiwano nazwy bazy"));
        return params[0].get<QString>();
    };
    if (method.compare(QStringLiteral("WystawPrzelew"), Qt::CaseInsensitive) == 0)
        return vb::Variant(WystawPrzelew(params));
    if (method.compare(QStringLiteral("OtworzBaze"), Qt::CaseInsensitive) == 0) {
        OtworzBaze(textArg());
        return {};
    }
    if (method.compare(QStringLiteral("ZamknijBaze"), Qt::CaseInsensitive) == 0) {
        ZamknijBaze();
        return {};
    }
    if (method.compare(QStringLiteral("UruchomZBaza"), Qt::CaseInsensitive) == 0) {
        UruchomZBaza(textArg());
        return {};
    }
    vb::raise(438, QStringLiteral("Obiekt nie obsługuje metody %1").arg(method));
}

} // namespace vostira
