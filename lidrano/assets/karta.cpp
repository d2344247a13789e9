#include "lidrano/assets/karta.h"
#include "platform/forms/constants.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::assets {

namespace {

const QString Title = QStringLiteral("Amortyzacja");

bool numberTaken(dao::Database db, const QString &nrEwid, std::int32_t exceptId)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ID FROM amortyzacja21 WHERE NR_EWID_2 = ? AND ID <> ?"),
                                         dao::dbOpenSnapshot, dao::dbReadOnly, {nrEwid, exceptId});
    const bool taken = !rs.EOF();
    rs.Close();
    return taken;
}

void tellDuplicate()
{
    forms::MsgBox(QStringLiteral("Taki nr ewidencyjny już istnieje. Zmień nr ewidencyjny i zatwierdź go ponownie."),
                  forms::vbOKOnly | forms::vbInformation, QStringLiteral("Błędny numer"));
}

void tellGone()
{
    forms::MsgBox(QStringLiteral("Zmienianego środka trwałego nie ma już w ewidencji (usunięto go w innym oknie). "
                                 "Nic nie zostało zapisane."),
                  forms::vbOKOnly | forms::vbExclamation, Title);
}

} // namespace

vb::Date PoczatekAmortyzacji(vb::Date d)
{
    const int month = d.month() == 12 ? 1 : d.month() + 1;
    const int year = d.month() == 12 ? d.year() + 1 : d.year();
    return vb::Date::fromYMD(year, month, 1);
}

KartaZapis ZapiszKarte(dao::Database db, const Karta &k)
{
    KartaZapis out;
    if (k.stawka == 0 || k.wspolczynnik == 0) {
        out.wynik = KartaWynik::BrakStawki;
        return out;
    }
    if (k.dataWprowadzenia.year() < 2012) {
        forms::MsgBox(QStringLiteral("Nie można wprowadzić środków trwałych przed 2012 rokiem"), forms::vbOKOnly, Title);
        out.wynik = KartaWynik::PrzedRokiem2012;
        return out;
    }
    try {
        if (numberTaken(db, k.nrEwid, k.loadedId)) {
            tellDuplicate();
            out.wynik = KartaWynik::Duplikat;
            return out;
        }
        if (k.loadedId != 0 && !WczytajSrodekId(db, k.loadedId)) {
            tellGone();
            out.wynik = KartaWynik::Brak;
            return out;
        }
    } catch (const vb::VbError &e) {
        forms::MsgBox(QStringLiteral("Nie zapisano środka trwałego: %1 (błąd %2)").arg(e.Description()).arg(e.Number()),
                      forms::vbOKOnly | forms::vbCritical, Title);
        return out;
    }

    Srodek &s = out.srodek;
    if (k.loadedId != 0)
        s = *WczytajSrodekId(db, k.loadedId);   // keeps what the card does not show (the liquidation)
    s.id = k.loadedId;
    s.nazwa = k.nazwa;
    s.nrEwid = k.nrEwid;
    s.nrKrst = k.nrKrst;
    s.opis = k.opis;
    s.dataWprowadzenia = k.dataWprowadzenia;
    s.dataPoczatku = PoczatekAmortyzacji(k.dataWprowadzenia);
    s.stawka = k.stawka;
    s.metoda = k.degresywna ? 1 : 0;
    s.wspolczynnik = k.wspolczynnik;
    s.wartosc = k.wartosc;
    s.wartoscPodat = k.wartoscPodat;
    s.umorzenie = k.umorzenie;
    s.grupa = k.grupa;

    const vb::Currency v = DoGrosza(k.wartoscPodat);
    const int rokWprowadzenia = k.dataWprowadzenia.year();
    if (v <= LimitOdpisuJednorazowego(k.stawka, rokWprowadzenia) &&
        forms::MsgBox(QStringLiteral("Czy odpis jednorazowy"), forms::vbYesNo, Title) == forms::vbYes) {
        out.jednorazowy = true;
        out.plan = OdpisJednorazowy(v, rokWprowadzenia, k.dataWprowadzenia.month());
        s.dataPoczatku = k.dataWprowadzenia;
    } else {
        const PlanInput in{v, k.stawka, k.wspolczynnik, k.degresywna ? Metoda::Degresywna : Metoda::Liniowa,
                           s.dataPoczatku.year(), s.dataPoczatku.month()};
        out.plan = ObliczPlan(in);
    }
    // A liquidated asset stays liquidated when its card is corrected.
    if (s.status == StatusKasacja && k.loadedId != 0)
        out.plan.status = StatusKasacja;

    const ZapisWynik w = ZapiszSrodek(db, s, out.plan);
    switch (w.status) {
    case ZapisStatus::Zapisany:
        out.wynik = KartaWynik::Zapisany;
        break;
    case ZapisStatus::Duplikat:
        tellDuplicate();
        out.wynik = KartaWynik::Duplikat;
        break;
    case ZapisStatus::Brak:
        tellGone();
        out.wynik = KartaWynik::Brak;
        break;
    case ZapisStatus::Blad:
        forms::MsgBox(QStringLiteral("Nie zapisano środka trwałego: %1").arg(w.blad), forms::vbOKOnly | forms::vbCritical,
                      Title);
        out.wynik = KartaWynik::Blad;
        break;
    }
    return out;
}

} // namespace lidrano::assets
