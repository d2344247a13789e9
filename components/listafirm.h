#pragma once
// clsListaFirm: the suite's list of companies, shared by the three programs. Each company has
// a number, a name and a database file. The shared settings area keeps them:
//   "Halvik" "ListaFirm"       program code + company name -> number; program code alone -> the
//                              company created, chosen or proposed last (the program's current one)
//   "Halvik" "ListaFirmPliki"  program code + number -> the database file, relative to the data
//                              folder ("bazy/firma3.db"; older entries hold absolute paths)
// A new company's file is "firma<number>.db" in the databases folder, built under the work name
// "firma<number>.db.tworzenie" and renamed when it is complete.
#include "components/budowabazy.h"
#include "platform/forms/form.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace components {

class clsListaFirm {
public:
    struct Firma {
        int numer = 0;
        QString nazwa;
        QString plik;
    };

    // The program code is the program's own ("Ld", "Vs", "Dm"); empty: the current program's.
    explicit clsListaFirm(const QString &programCode = QString());

    void UstawKatalog(const QString &folder);
    // Asks the new company's name, creates its file through the builder and returns its path;
    // "" when the user cancelled (or the file could not be made, which the user is told).
    QString NowaFirma(QStringList &rodzaje, IStrukturaBazy &builder);
    // Lets the user choose a company; its path, or "" when cancelled.
    QString WybierzFirme();
    // The company to open at start-up: the current one when its file is there, else "". Removes
    // first the work files of creations cut short.
    QString FirmaStartowa();
    void ZmienNazweFirmy(const QString &plik, const QString &nazwa);

    // ---- the list itself (used by the windows; tests call them directly)
    std::vector<Firma> Firmy() const;                 // by name, with absolute paths
    // Creates and registers a company; raises vb::VbError on an unusable name or a failed build.
    QString Utworz(const QString &nazwa, const QString &rodzaj, IStrukturaBazy &builder);
    void UstawBiezaca(int numer);
    int Biezaca() const;                              // 0: none
    QString Folder() const;                           // where new files go
    int RemoveUnfinishedFiles() const;                // work files of creations cut short; how many went

private:
    QString code_;
    QString folder_;
};

// The database file of a company kept by a program of the suite, by the program's code ("Vs",
// "Dm"): its company of that name, else its current company; "" when neither has its file.
QString CompanyFileOf(const QString &programCode, const QString &name);

// ---- frmNowaFirma: the name and kind of a new company
class frmNowaFirma : public forms::Form {
public:
    static frmNowaFirma &Instance() { return forms::instance<frmNowaFirma>(); }
    frmNowaFirma();
    forms::Label *lblnazwa = nullptr;
    forms::TextBox *txtnazwa = nullptr;
    forms::Label *lblrodzaj = nullptr;
    forms::ComboBox *lstrodzaj = nullptr;
    forms::CommandButton *cmdok = nullptr;
    forms::CommandButton *cmdanuluj = nullptr;
    forms::CheckBox *chkok = nullptr;
    clsListaFirm *lista = nullptr;
};

// ---- frmWyborFirmy: the list of companies to choose from
class frmWyborFirmy : public forms::Form {
public:
    static frmWyborFirmy &Instance() { return forms::instance<frmWyborFirmy>(); }
    frmWyborFirmy();
    forms::ListBox *lstfirmy = nullptr;
    forms::CommandButton *cmdok = nullptr;
    forms::CommandButton *cmdanuluj = nullptr;
    forms::CheckBox *chkok = nullptr;
};

} // namespace components
