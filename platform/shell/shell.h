#pragma once
// Opening documents and web pages in the user's own programs and starting other programs.
// Nothing here throws for a missing file or program: every call answers with a success flag and,
// on failure, a message the caller may show. Programs are started with a program and a list of
// arguments, never through a command line that a shell would interpret.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace shell {

struct Result {
    bool ok = false;
    QString message;   // empty on success
    explicit operator bool() const { return ok; }
};

// What actually opens a URL and what actually starts a program. Tests put hooks in their place
// that record the request, so that no browser or program is launched. Each setter returns the
// hook it replaced; an empty hook restores the desktop's own behaviour.
using OpenHook = std::function<bool(const QUrl &url)>;
using StartHook = std::function<bool(const QString &program, const QStringList &args, const QString &workingFolder)>;
OpenHook SetOpenHook(OpenHook hook);
StartHook SetStartHook(StartHook hook);
// What finds a program by its name or path: the program to start, empty when there is none. A
// hook in its place tells which programs the machine has; an empty hook looks on the disk again.
using FindHook = std::function<QString(const QString &name)>;
FindHook SetFindHook(FindHook hook);

// A web address or any URL in the program the desktop chooses for it.
Result OpenUrl(const QUrl &url);

// A document in the user's default program for its kind; a missing file is a failure.
Result OpenFile(const QString &path);

// A help page as a local file URL with "#topic" (no fragment when the topic is empty). A relative
// page is taken from the program's folder.
QUrl HelpUrl(const QString &page, const QString &topic = {});
Result OpenHelp(const QString &page, const QString &topic = {});

// The first of the candidates that can be started: a name with a folder must be an executable
// file; a bare name is looked up on PATH. Empty when none is found.
QString FindProgram(const QStringList &candidates);

// Starts the program without waiting for it. A bare name is looked up on PATH. An empty
// working folder keeps the current one.
Result StartDetached(const QString &program, const QStringList &args = {}, const QString &workingFolder = {});

// Starts the first candidate found (FindProgram); a failure when none is there.
Result StartFirstFound(const QStringList &candidates, const QStringList &args = {});

// The folder of the running program (VB's App.Path).
QString ProgramFolder();

} // namespace shell
