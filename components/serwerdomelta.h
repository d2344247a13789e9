#pragma once
// domelta's automation server clsSerwer as another program calls it (platform/automation): one
// server object per use, made when this object is made and released with it.
//
//   components::SerwerDomelta serwer;                  // raises 429 when domelta is not there
//   bool ok = serwer.WystawPlatnosc(parametry);
#include "components/serwervostira.h"
#include "platform/automation/client.h"
#include "platform/vb/variant.h"
#include <vector>

namespace components {

class SerwerDomelta {
public:
    static constexpr const char *Program = "domelta";
    static constexpr const char *Klasa = "clsSerwer";

    // Creates the server object, starting domelta when it does not run. The program is looked
    // for at the path in the environment variable LIDRANO_DOMELTA when set, then beside the
    // running program, then on PATH.
    SerwerDomelta();

    // Opens domelta's main window, after its login, on the company database; the server's
    // error is raised.
    void UruchomZBaza(const QString &NazwaBazy);

    // Records and prints a cash document from the 15 ordered items (1 the domelta database,
    // 2 store, 3 print, 4 "KP" or "KW", 5 a number, 6-10 the contractor's name, street, postal
    // code, city and NIP, 11 the settled document's kind code, 12 its number, 13 the amount,
    // 14 the date, 15 the register). The server's Boolean answer; an answer of another kind
    // raises 13.
    bool WystawPlatnosc(const std::vector<vb::Variant> &Parametry);

    static automation::Client::Options Opcje();

private:
    automation::Client client_;
};

} // namespace components
