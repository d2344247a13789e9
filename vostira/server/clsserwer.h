#pragma once
// vostira's automation object clsSerwer as other programs of the user call it over the local
// socket: OtworzBaze, ZamknijBaze, UruchomZBaza and WystawPrzelew. WystawPrzelew shows no
// window; it answers True or False and writes why it failed to the server's log.
#include "platform/automation/server.h"
#include "platform/dao/dao.h"
#include "vostira/server/zapisprzelewu.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace vostira {

// The values of one WystawPrzelew call, read from its ordered list (item n is element n-1).
struct ParametryPrzelewu {
    QString baza;
    bool zapisz = false;
    bool drukuj = false;
    WystawianyPrzelew przelew;   // recipient, title, amount and date; the payer comes from FIRMA
    QString idZlecenia;          // item 15 when the client sends one: a retry of the same hand-off
};

// Reads the list. Every call starts from empty values; fewer than 14 items, a value of the wrong
// type, a missing required item, a date that is not one, an amount of 0 or less, an account number
// that fails the check (common::NrbProblem: wrong check digits, or a text that makes no account
// number; an empty one is not checked), or an item 15 longer than the file keeps gives nothing
// and names the fault in `blad`.
std::optional<ParametryPrzelewu> CzytajParametry(const std::vector<vb::Variant> &items, QString &blad);

class clsSerwer : public automation::Object {
public:
    // Draws the transfer form of the values on the print target; raises when it cannot.
    using Drukarz = std::function<void(const WystawianyPrzelew &)>;
    // Shows the main window on a company (UruchomZBaza); set by the program.
    using Otwieracz = std::function<void(const QString &nazwaBazy)>;
    // What the server writes down about refused calls and failed steps.
    using Dziennik = std::function<void(const QString &)>;

    clsSerwer(Drukarz drukarz, Otwieracz otwieracz, Dziennik dziennik);
    ~clsSerwer() override;

    void OtworzBaze(const QString &Nazwa);
    void ZamknijBaze();
    void UruchomZBaza(const QString &NazwaBazy);
    bool WystawPrzelew(const std::vector<vb::Variant> &Parametry);

    vb::Variant Invoke(const QString &method, const std::vector<vb::Variant> &params) override;

private:
    void note(const QString &line) const;
    Drukarz drukarz_;
    Otwieracz otwieracz_;
    Dziennik dziennik_;
    dao::Database db_;
};

} // namespace vostira
