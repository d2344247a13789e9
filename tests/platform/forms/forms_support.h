#pragma once
// Shared pieces of the forms tests: the fixture (scripted dialogs, failures reported to the
// test), key and focus helpers, and a test form made from a table with every kind of control.
#include "platform/forms/bars.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/listview.h"
#include "platform/forms/mdi.h"
#include "platform/forms/menus.h"
#include "platform/forms/tabs.h"
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTreeWidget>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace formstest {

using namespace forms;

inline void flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogScript::enable();
        DialogScript::reset();
        DialogScript::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
    }
    void TearDown() override
    {
        EXPECT_EQ(DialogScript::pending(), 0) << "queued dialog answers were not used";
        DialogScript::setFailureHandler({});
        DialogScript::reset();
        flush();
    }
};

// Shows a window and makes it the active one, as the user's click would.
inline void activate(QWidget *w)
{
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
}

inline void press(QWidget *target, int qtKey, const QString &text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(target, &up);
}

// Types text into the widget that has the focus.
inline void typeText(const QString &s)
{
    for (QChar ch : s) {
        const int key = ch.isLetter() && ch.unicode() < 128 ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : ch.unicode();
        press(QApplication::focusWidget(), key, QString(ch));
    }
}

inline void pressFocused(int qtKey, const QString &text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    press(QApplication::focusWidget(), qtKey, text, mods);
}

// A form with one control of every kind, made from a table as the program's forms are.
class frmProba : public Form {
public:
    frmProba() : Form(QStringLiteral("frmProba"))
    {
        static const ControlRow rows[] = {
            {Kind::Label, "lblNazwa", -1, "&Nazwa:", 120, 600, 1000, 255},
            {Kind::TextBox, "txtNazwa", -1, "", 1200, 570, 3000, 315, 20},
            {Kind::TextBox, "txtKwota", 0, "", 1200, 930, 1400, 315, 0, "cur"},
            {Kind::TextBox, "txtKwota", 1, "", 2700, 930, 1400, 315, 0, "cur"},
            {Kind::TextBox, "txtKwota", 2, "", 4200, 930, 1400, 315, 0, "cur"},
            {Kind::Frame, "fraRodzaj", -1, "Rodzaj", 120, 1350, 2700, 1000},
            {Kind::OptionButton, "optRodzaj", 0, "Sprzedaż", 120, 240, 2200, 255, 0, "", "fraRodzaj"},
            {Kind::OptionButton, "optRodzaj", 1, "Zakup", 120, 600, 2200, 255, 0, "", "fraRodzaj"},
            {Kind::Frame, "fraOkres", -1, "Okres", 3000, 1350, 2700, 1000},
            {Kind::OptionButton, "optOkres", 0, "Miesiąc", 120, 240, 2200, 255, 0, "", "fraOkres"},
            {Kind::OptionButton, "optOkres", 1, "Kwartał", 120, 600, 2200, 255, 0, "", "fraOkres"},
            {Kind::CheckBox, "chkPodglad", -1, "Podgląd przed wydrukiem", 120, 2450, 3000, 255},
            {Kind::ComboBox, "lstMiesiac", -1, "", 120, 2850, 2000, 315},
            {Kind::ComboBox, "cboOpis", -1, "", 2200, 2850, 2000, 315, 30},
            {Kind::ListBox, "lstLista", -1, "", 4300, 2850, 1800, 1200},
            {Kind::PictureBox, "picPanel", -1, "", 120, 3300, 4000, 750},
            {Kind::TextBox, "txtWPanelu", -1, "w panelu", 120, 120, 1500, 315, 0, "", "picPanel"},
            {Kind::Image, "imgLogo", -1, "", 6300, 570, 900, 900},
            {Kind::Shape, "shpRamka", -1, "", 6300, 1550, 900, 600},
            {Kind::Line, "linPodzial", -1, "", 120, 4150, 6100, 4150},
            {Kind::Timer, "tmrZegar", -1, "", 0, 0, 0, 0, 0},
            {Kind::SSTab, "Zakladki", -1, "Dane|Adres|Inne", 120, 4250, 4400, 1750},
            {Kind::TextBox, "txtDane", -1, "", 120, 480, 2000, 315, 0, "", "Zakladki:0"},
            {Kind::TextBox, "txtAdres", -1, "", 120, 480, 2000, 315, 0, "", "Zakladki:1"},
            {Kind::TabStrip, "tabWidok", -1, "Lista|Karty", 4600, 4250, 2400, 400},
            {Kind::MSFlexGrid, "Tabela", -1, "", 4600, 4700, 2400, 1300},
            {Kind::ListView, "lvwPozycje", -1, "Nazwa|Kwota", 7100, 2250, 1800, 1500},
            {Kind::CommandButton, "cmdok", -1, "&OK", 7100, 4250, 1215, 375},
            {Kind::CommandButton, "cmdanuluj", -1, "&Anuluj", 7100, 4700, 1215, 375},
            {Kind::Toolbar, "Toolbar1", -1, "", 0, 0, 0, 420},
            {Kind::StatusBar, "StatusBar1", -1, "Gotowe|", 0, 0, 0, 300},
            {Kind::ImageList, "ImageList1", -1, ""},
            {Kind::CommonDialog, "cmdialog", -1, ""},
        };
        createControls(rows, static_cast<int>(std::size(rows)));
        Move(0, 0, 9300, 6750);
        bind(txtNazwa, "txtNazwa");
        bind(txtKwota, "txtKwota");
        bind(optRodzaj, "optRodzaj");
        bind(optOkres, "optOkres");
        bind(chkPodglad, "chkPodglad");
        bind(lstMiesiac, "lstMiesiac");
        bind(cboOpis, "cboOpis");
        bind(lstLista, "lstLista");
        bind(fraRodzaj, "fraRodzaj");
        bind(cmdok, "cmdok");
        bind(cmdanuluj, "cmdanuluj");
        bind(Zakladki, "Zakladki");
        bind(Tabela, "Tabela");
        bind(lvwPozycje, "lvwPozycje");
        bind(Toolbar1, "Toolbar1");
        bind(StatusBar1, "StatusBar1");
        bind(cmdialog, "cmdialog");
        bind(lblNazwa, "lblNazwa");
        bind(txtDane, "txtDane");
        bind(txtAdres, "txtAdres");
        lstMiesiac->SetStyle(vbComboDropdownList);
        cmdok->SetDefault(true);
        cmdanuluj->SetCancel(true);
    }

    TextBox *txtNazwa = nullptr, *txtDane = nullptr, *txtAdres = nullptr;
    ControlArray<TextBox> txtKwota;
    ControlArray<OptionButton> optRodzaj, optOkres;
    CheckBox *chkPodglad = nullptr;
    ComboBox *lstMiesiac = nullptr, *cboOpis = nullptr;
    ListBox *lstLista = nullptr;
    Frame *fraRodzaj = nullptr;
    CommandButton *cmdok = nullptr, *cmdanuluj = nullptr;
    SSTab *Zakladki = nullptr;
    MSFlexGrid *Tabela = nullptr;
    ListView *lvwPozycje = nullptr;
    Toolbar *Toolbar1 = nullptr;
    StatusBar *StatusBar1 = nullptr;
    CommonDialog *cmdialog = nullptr;
    Label *lblNazwa = nullptr;

    // What the form's own events saw.
    std::vector<std::string> log;
    int loads = 0, unloads = 0, activations = 0, resizes = 0;
    int cancelQuery = 0, cancelUnload = 0;
    std::vector<int> causes;
    std::function<void(int &, int)> keyDown;
    std::function<void(int &)> keyPress;

protected:
    void Form_Load() override { ++loads; }
    void Form_Activate() override { ++activations; }
    void Form_Resize() override { ++resizes; }
    void Form_QueryUnload(int &cancel, int mode) override
    {
        causes.push_back(mode);
        cancel = cancelQuery;
    }
    void Form_Unload(int &cancel) override
    {
        cancel = cancelUnload;
        if (!cancel)
            ++unloads;
    }
    void Form_KeyDown(int &keyCode, int shift) override
    {
        log.push_back("form KeyDown " + std::to_string(keyCode));
        if (keyDown)
            keyDown(keyCode, shift);
    }
    void Form_KeyPress(int &keyAscii) override
    {
        log.push_back("form KeyPress " + std::to_string(keyAscii));
        if (keyPress)
            keyPress(keyAscii);
    }
};

} // namespace formstest
