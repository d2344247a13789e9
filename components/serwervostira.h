#pragma once
// vostira's automation server clsSerwer as another program calls it (platform/automation): one
// server object per use, made when this object is made and released with it.
//
//   components::SerwerVostira serwer;                  // raises 429 when vostira is not there
//   bool ok = serwer.WystawPrzelew(parametry);
#include "platform/automation/client.h"
#include "platform/vb/variant.h"
#include <vector>

namespace components {

// The client options of a program's server: the program is looked for at the path in the
// environment variable when set, then beside the running program, then on PATH. A call that
// hears nothing from the server for the seconds of the calling program's setting "Load" /
// "SerwerCzasOdpowiedzi" (30 when not set, 1 to 3600) asks its user whether to wait on, saying
// whether the other program does not answer or waits on its own user; "Nie" ends the call
// with error 462 and that message.
automation::Client::Options ProgramServerOptions(const QString &program, const QString &className, const char *envVariable);

inline constexpr const char *AnswerTimeKey = "SerwerCzasOdpowiedzi";
constexpr int DefaultAnswerSeconds = 30;

class SerwerVostira {
public:
    static constexpr const char *Program = "vostira";
    static constexpr const char *Klasa = "clsSerwer";

    // Creates the server object, starting vostira when it does not run. The program is looked
    // for at the path in the environment variable LIDRANO_VOSTIRA when set, then beside the
    // running program, then on PATH.
    SerwerVostira();

    // Opens vostira's main window on the company database (a path, or a name in its databases
    // folder); the server's error is raised.
    void UruchomZBaza(const QString &NazwaBazy);

    // Issues a transfer from the ordered items (1 the vostira database, 2 save, 3 print,
    // 4-7 the recipient's name and address, 8 its tax number, 9 the source kind, 10 the title,
    // 11 the amount, 12 the date, 13 the bank, 14 the account). The server's Boolean answer;
    // an answer of another kind raises 13.
    bool WystawPrzelew(const std::vector<vb::Variant> &Parametry);

    static automation::Client::Options Opcje();

private:
    automation::Client client_;
};

} // namespace components
