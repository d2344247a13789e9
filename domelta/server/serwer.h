#pragma once
// domelta started by a client ("-Embedding"): serves clsSerwer on the user's socket with no
// window until UruchomZBaza asks for the main window, and ends when the last object is
// released and no window is open. A start that finds a server of the user already serving (two
// started at once) ends at once, leaving it alone.
#include "domelta/server/platnosc.h"
#include "platform/automation/server.h"
#include <QString>

namespace domelta {

// The call's cash document on the printer, with the company block of the file the call works on
// (`firma`; not the one the main window may have open).
void DrukujKpKwSerwera(const DokumentSerwera &d, dao::Database *firma);

// The server's options: domelta's socket, its class and a new clsSerwer per client, which
// prints through DrukujKpKwSerwera.
automation::Server::Options OpcjeSerwera();

// UruchomZBaza: shows the main window (its first show opens the start-up company), asks for
// the login the first time in the process, and opens the company file on it. An abandoned
// login (no user) closes the window again and raises, so the client learns that nothing
// opened.
void OtworzOknoGlowne(const QString &nazwaBazy);

// Runs the server's event loop; the process's exit code (0 also when another serves).
int SerwerAutomatyzacji();

} // namespace domelta
