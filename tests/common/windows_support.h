#pragma once
// Shared by the tests of the foundation's windows: the fixture (clean state, scripted dialogs,
// failures of the dialog script reported to the test), focus helpers, and a small entry form
// with tagged boxes.
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common_support.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include <QApplication>

namespace commontest {

inline void flushEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Shows a window and makes it the active one, as the user's click would.
inline void activateWindow(QWidget *w)
{
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
}

template <class Base>
class WindowsFixture : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        forms::DialogScript::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
        common::ResetBusyCursor();
        common::SetMainWindow(nullptr);
    }
    void TearDown() override
    {
        forms::DialogScript::setFailureHandler({});
        flushEvents();
        common::ResetBusyCursor();
        common::SetMainWindow(nullptr);
        Base::TearDown();
    }
};
using Windows = WindowsFixture<Foundation>;
using WindowsWithDatabase = WindowsFixture<WithDatabase>;

// An entry form as the programs build them: tagged boxes, OK and Anuluj, a tab control.
class frmPola : public forms::Form {
public:
    frmPola() : Form(QStringLiteral("frmPola"))
    {
        using forms::Kind;
        createControls({
            {Kind::Label, "lblNazwa", -1, "Nazwa:", 120, 150, 1000, 255},
            {Kind::TextBox, "txtNazwa", -1, "", 1200, 120, 3000, 315},
            {Kind::TextBox, "txtKwota", -1, "", 1200, 480, 1400, 315, 0, "cur"},
            {Kind::TextBox, "txtData", -1, "", 1200, 840, 1400, 315, 0, "data"},
            {Kind::TextBox, "txtNip", -1, "", 1200, 1200, 1400, 315, 0, "nip"},
            {Kind::TextBox, "txtIlosc", -1, "", 1200, 1560, 1400, 315, 0, "int"},
            {Kind::SSTab, "Zakladki", -1, "Dane|Adres|Inne", 120, 2000, 4400, 1300},
            {Kind::CommandButton, "cmdok", -1, "OK", 4700, 120, 1215, 375, 0, "x"},
            {Kind::CommandButton, "cmdanuluj", -1, "Anuluj", 4700, 600, 1215, 375},
        });
        bind(lblNazwa, QStringLiteral("lblNazwa"));
        bind(txtNazwa, QStringLiteral("txtNazwa"));
        bind(txtKwota, QStringLiteral("txtKwota"));
        bind(txtData, QStringLiteral("txtData"));
        bind(txtNip, QStringLiteral("txtNip"));
        bind(txtIlosc, QStringLiteral("txtIlosc"));
        bind(Zakladki, QStringLiteral("Zakladki"));
        bind(cmdok, QStringLiteral("cmdok"));
        bind(cmdanuluj, QStringLiteral("cmdanuluj"));
        Move(0, 0, 6300, 3900);
        cmdok->onClick = [this] { ++okClicks; };
    }
    forms::Label *lblNazwa = nullptr;
    forms::TextBox *txtNazwa = nullptr, *txtKwota = nullptr, *txtData = nullptr, *txtNip = nullptr,
                   *txtIlosc = nullptr;
    forms::SSTab *Zakladki = nullptr;
    forms::CommandButton *cmdok = nullptr, *cmdanuluj = nullptr;
    int okClicks = 0;
};

} // namespace commontest
