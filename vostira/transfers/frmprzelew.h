#pragma once
// frmprzelew ("Dokument - "): the one window in which every transfer document is typed,
// corrected, shown and printed, laid out for its kind. Loaded once and only hidden when
// closed. Other windows drive it through Init, PokazDok and SprBank after setting the kind
// and the mode in State(), and write into its boxes.
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "vostira/transfers/przelew.h"
#include <array>
#include <functional>

namespace vostira {

// -1 when the user answered No to printing the amount, else 0; the transfer forms read it.
int &WydrukBezKwoty();

class frmprzelew : public forms::Form {
public:
    static frmprzelew &Instance() { return forms::instance<frmprzelew>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmprzelew>(); }
    frmprzelew();

    void Init();
    void PokazDok(std::int32_t id);
    void SprBank(const QString &nazwa, const QString &konto);
    void ClearDocumentFields();
    // The main button: asks about the amount, then prints (mode 2) or stores and prints.
    void cmdwystaw_Click();
    // The scheduled payment the document was filled from: marked issued when it is stored.
    void SetDuePayment(const QString &nazwa) { duePayment_ = nazwa; }
    // Called once after the document now typed is stored (a transfer taken from an exchange
    // file leaves the file only then); cancelled with the document.
    void SetOnStored(std::function<void()> f) { onStored_ = std::move(f); }
    // The document as typed (without its checks).
    TransferValue Value() const;

    forms::Label *lblrodzaj = nullptr, *lblbankkonto = nullptr, *lblbank = nullptr, *lblkonto = nullptr;
    forms::TextBox *txtdata = nullptr, *txtnazwa = nullptr, *txtnazwa1 = nullptr, *txtulica = nullptr,
                   *txtkod = nullptr, *txtmiasto = nullptr, *txtNIP = nullptr, *txtbank = nullptr, *txtkonto = nullptr,
                   *txtzadokument = nullptr, *txtwartosc = nullptr, *txtNrDekl = nullptr, *txtWartoscZus = nullptr,
                   *txtNrOkresu = nullptr, *txtsymbol = nullptr, *txtidentyfikacja = nullptr, *txtWartoscPod = nullptr;
    forms::ComboBox *lstbank = nullptr, *lstNrZus = nullptr, *lstTypWpl = nullptr, *lstRok = nullptr,
                    *lstMiesiac = nullptr, *lstOkresRok = nullptr, *lstTypOkresu = nullptr;
    forms::Frame *kartkaBank = nullptr, *kartkaKlient = nullptr, *kartkaZaCo = nullptr, *frmZus = nullptr,
                 *frmPodatki = nullptr;
    forms::CommandButton *cmdszukaj = nullptr, *cmdwystaw = nullptr, *cmdanuluj = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

private:
    bool SaveTransfer();
    void setZusDefaults();
    void setTaxDefaults();
    void szukaj();
    forms::Control *controlOfField(const QString &field) const;
    QString extraKonto_;   // the account number of an entry added by SprBank
    QString duePayment_;
    std::function<void()> onStored_;
    std::int16_t storedSlot_ = 0;   // the shown document's slot
};

} // namespace vostira
