#pragma once
// frmprzegladanie ("Przeglądanie"): the stored documents that match the criteria; one is shown
// or corrected in the transfer window, deleted with its amount given back, or printed again,
// alone or with the others selected.
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include "vostira/transfers/przegladanie.h"
#include <vector>

namespace vostira {

class frmprzegladanie : public forms::Form {
public:
    static frmprzegladanie &Instance() { return forms::instance<frmprzegladanie>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmprzegladanie>(); }
    frmprzegladanie();

    void RefreshResultList();
    BrowseCriteria Criteria() const;
    const std::vector<BrowseLine> &Lines() const { return lines_; }

    forms::TabControl *zakladki = nullptr;
    forms::ComboBox *lstrodzaj = nullptr, *lstrok = nullptr, *lstmies = nullptr, *lstbank = nullptr;
    forms::OptionButton *optRok = nullptr, *optMiesiac = nullptr, *optDzien = nullptr;
    forms::TextBox *txtdataOd = nullptr, *txtdataDo = nullptr, *txtkontrahent = nullptr;
    forms::Label *lblkontrahentid = nullptr, *lblbankkonto = nullptr;
    forms::ListBox *lstwynik = nullptr;
    forms::CommandButton *cmdszukaj = nullptr, *cmdwszyscy = nullptr, *cmdpokaz = nullptr, *cmddrukuj = nullptr,
                         *cmddrukgrupe = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void tabChanged();
    void optionChosen();
    void showDocument(int mode);
    void deleteDocument();
    void printOne();
    void printGroup();
    std::vector<BrowseLine> lines_;
};

} // namespace vostira
