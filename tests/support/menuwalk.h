#pragma once
// Shared by the tests of what a main window's commands reach: its menu items as commands run
// as a click runs them (disabled or hidden ones too, as a key or a later state would), what each
// reached (windows, print keys, "not available" messages), and the one check of every command
// against the lists a program keeps: its own commands, the items without action by design, and
// what is not built yet.
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/menus.h"
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace menuwalk {

// One command: a menu item as "name(index)" (index -1 outside an array), or a toolbar button.
struct Command {
    QString what;
    QString name;
    std::function<void()> run;   // empty: nothing is wired to its click
};

// The menu items of the window that run a command: not the bars and submenus, not separators.
inline std::vector<Command> MenuCommands(forms::Form &f)
{
    std::vector<Command> out;
    for (forms::Control *c : f.Controls()) {
        auto *item = dynamic_cast<forms::Menu *>(c);
        if (!item || item->submenu() || item->Caption() == QLatin1String("-"))
            continue;
        Command cmd;
        cmd.name = item->Name();
        cmd.what = item->Name() + QLatin1Char('(') + QString::number(item->Index()) + QLatin1Char(')');
        // An item of an array runs its own click, or else the array's with its index.
        if (item->onClick) {
            cmd.run = [item] { item->onClick(); };
        } else if (item->Index() >= 0) {
            if (auto &click = f.arrayData(item->Name())->events.onClick)
                cmd.run = [&click, i = item->Index()] { click(i); };
        }
        out.push_back(std::move(cmd));
    }
    return out;
}

// What the program's registries saw while a command ran; the test's recorders fill it.
struct Recorder {
    std::set<QString> opened, printed;
};

// What one command reached.
struct Reach {
    std::set<QString> windows, keys, unavailable;
    bool any() const { return !windows.empty() || !keys.empty() || !unavailable.empty(); }
    void add(const Reach &r)
    {
        windows.insert(r.windows.begin(), r.windows.end());
        keys.insert(r.keys.begin(), r.keys.end());
        unavailable.insert(r.unavailable.begin(), r.unavailable.end());
    }
};

// Runs the command with the dialogs scripted: `answers` queues what it asks, any other dialog
// takes its default answer. A message that a function is not available yet is recorded.
inline Reach Run(const Command &cmd, Recorder &rec, const std::function<void()> &answers = {})
{
    using forms::DialogScript;
    rec.opened.clear();
    rec.printed.clear();
    DialogScript::reset();
    if (answers)
        answers();
    DialogScript::setFailureHandler([](const QString &) {});
    if (cmd.run)
        cmd.run();
    Reach r{rec.opened, rec.printed, {}};
    for (const DialogScript::Shown &s : DialogScript::shown())
        if (s.prompt.endsWith(QStringLiteral("nie jest jeszcze dostępna w tej wersji programu.")))
            r.unavailable.insert(s.prompt);
    DialogScript::reset();
    return r;
}

// The lists a program keeps of its commands, by item name or "button N".
struct Lists {
    std::set<QString> own;            // the main window's own commands: wired, opening no registered window
    std::set<QString> noAction;       // no action by design
    std::set<QString> notBuiltYet;    // by "name(index)", "button N", window name or print key
};

inline bool Listed(const std::set<QString> &list, const Command &cmd)
{
    return list.count(cmd.what) || list.count(cmd.name);
}

// Every command not on a list must reach a registered window or a print key that has a body;
// an own command must be wired; a command on the not-built list must still miss something.
inline void Check(const Command &cmd, const Reach &r, const Lists &lists, const std::function<bool(const QString &)> &printable)
{
    SCOPED_TRACE(cmd.what.toStdString());
    if (Listed(lists.own, cmd)) {
        EXPECT_TRUE(bool(cmd.run)) << "an own command that is not wired";
        return;
    }
    if (Listed(lists.noAction, cmd))
        return;
    bool missing = !r.any() || !r.unavailable.empty();
    for (const QString &key : r.keys)
        missing = missing || !printable(key);
    if (Listed(lists.notBuiltYet, cmd)) {
        EXPECT_TRUE(missing) << "built by now: take it off the list";
        return;
    }
    EXPECT_TRUE(r.any()) << "reaches nothing: wire it, or list it as an own command or an item without action";
    for (const QString &caption : r.unavailable)
        ADD_FAILURE() << "opens a window nobody registers: " << caption.toStdString();
    for (const QString &key : r.keys)
        EXPECT_TRUE(printable(key)) << "prints a key without a body: " << key.toStdString();
}

} // namespace menuwalk
