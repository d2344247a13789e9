#pragma once
// domelta's automation object clsSerwer as other programs of the user call it over the local
// socket: WystawPlatnosc records and prints a cash document for a client's payment,
// DrukujKpKw prints the object's current document, ZwiekszStanKasyS raises a register's
// balance in the company open in this process, UruchomZBaza shows the main window on a
// company, LoadRozNumeru does nothing. WystawPlatnosc shows no window but the KP notice; it
// answers True or False and writes why it failed to the server's log.
#include "domelta/server/platnosc.h"
#include "platform/automation/server.h"
#include <QString>
#include <functional>
#include <vector>

namespace domelta {

class clsSerwer : public automation::Object {
public:
    // Draws the cash document on the printer; `firma` is the company file the document belongs
    // to (its company block), null when none is open. Raises when the page cannot be opened.
    using Drukarz = std::function<void(const DokumentSerwera &, dao::Database *firma)>;
    // Shows the main window on a company after the login (UruchomZBaza); set by the program.
    using Otwieracz = std::function<void(const QString &nazwaBazy)>;
    // What the server writes down about refused calls and failed steps.
    using Dziennik = std::function<void(const QString &)>;

    clsSerwer(Drukarz drukarz, Otwieracz otwieracz, Dziennik dziennik);

    // Records (item 2) and prints (item 3) one cash document on the company file of item 1,
    // through a connection of its own: the company open in the main window stays as it is.
    bool WystawPlatnosc(const std::vector<vb::Variant> &Parametry);
    void DrukujKpKw();
    void ZwiekszStanKasyS(std::int16_t Kasa, vb::Currency Kwota);
    void UruchomZBaza(const QString &NazwaBazy);
    void LoadRozNumeru() {}

    const DokumentSerwera &Dokument() const { return dokument_; }

    vb::Variant Invoke(const QString &method, const std::vector<vb::Variant> &params) override;

private:
    void note(const QString &line) const;
    void print(dao::Database *firma, const QString &numerR);
    Drukarz drukarz_;
    Otwieracz otwieracz_;
    Dziennik dziennik_;
    DokumentSerwera dokument_;
};

// The NUMER_R composed by the last payment call of this process (every object shares it).
const QString &LastNumerR();

// Payments stored whose print failed, kept in the program's settings: a repeated call with the
// same values, from this process or a later one, prints the stored document instead of storing
// it again. Tests reset it.
void ZapomnijNiewydrukowane();

} // namespace domelta
