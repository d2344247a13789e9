#pragma once
// frmKpKw ("Dokumenty płatności"): where a KP or KW document is issued, corrected or looked
// at. The window maps its boxes to a KpKwDocument and hands it to SaveKpKw (kpkw.h); the kind
// and the mode come from State().CashDocKind and CashDocMode when Init runs. Its close box only
// hides it, so the lists and the register chosen stay for the next document.
#include "domelta/cash/kpkw.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include <vector>

namespace domelta {

class frmKpKw : public forms::Form {
public:
    static frmKpKw &Instance() { return forms::instance<frmKpKw>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmKpKw>(); }
    frmKpKw();

    void Init();
    void PokazDok(std::int32_t id);
    // "Wystaw": stores the document, prints it and sets up the next one; false when nothing
    // was stored.
    bool cmdok_Click();
    // Leaving the account box with an amount: the entry boxes become a line of the document.
    void AddLine();
    // A double click on a line: it goes back into the entry boxes.
    void TakeLineBack();
    // The document as the boxes hold it (without its checks).
    KpKwDocument Value() const;
    int Mode() const { return mode_; }
    const std::vector<KpKwLine> &Lines() const { return lines_; }
    std::int32_t SavedId() const { return savedId_; }

    forms::Label *lbldok = nullptr, *lblnumer = nullptr, *lblSuma = nullptr;
    forms::TextBox *txtnumer = nullptr, *txtdata = nullptr, *txtnazwa = nullptr, *txtNazwa1 = nullptr, *txtulica = nullptr,
                   *txtkod = nullptr, *txtmiasto = nullptr, *txtnip = nullptr, *txtwartosc = nullptr, *txtKonto = nullptr;
    forms::Frame *lblkogo = nullptr;
    forms::ComboBox *lstOperacja = nullptr, *lstTresc = nullptr, *lstKasy = nullptr;
    forms::ListBox *lstLista = nullptr;
    forms::CommandButton *cmdszukaj = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

private:
    void clearForm();
    void newDocument();
    void registerChanged();
    void numberLeft();
    void szukaj();
    void showTotal();
    forms::Control *controlOfField(const QString &field) const;

    int mode_ = 0;                 // 0 new, 1 correction, 2 viewing
    std::int32_t shownId_ = 0;     // the stored document shown
    std::int32_t savedId_ = 0;     // the document the last save stored
    int storedKasy_ = 0;           // the shown document's register
    bool registerClick_ = true;
    bool numberProposed_ = false;  // txtnumer's Tag is the register's next number, not a stored one
    bool listsFilled_ = false;
    std::vector<KpKwLine> lines_;  // parallel to lstLista
};

// One line of lstLista: the text to 50 characters, the amount to 16, the account to 50.
QString KpKwListLine(const QString &tresc, const QString &amount, const QString &konto);

// What the user is told when the document was stored under another number than the one shown:
// a higher one when that number was issued meanwhile by another program, a lower one when the
// register's numbering was restarted (or set lower) meanwhile, as by a cash balance elsewhere.
QString NumberChangedText(const QString &rodzaj, std::int32_t asked, std::int32_t stored);

// An amount rounded to the grosz with halves up (Int(x / 0.01 + 0.5) * 0.01).
vb::Currency RoundToGrosz(vb::Currency amount);

} // namespace domelta
