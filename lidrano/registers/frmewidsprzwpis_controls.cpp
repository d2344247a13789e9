// The controls of FrmEwidSprzWpis, in the order Enter and Tab go through them, and their look.
#include "lidrano/registers/frmewidsprzwpis.h"
#include "common/keptmark.h"
#include "lidrano/registers/registerlists.h"
#include <vector>

namespace lidrano {

namespace {

using forms::ControlRow;
using forms::Kind;

constexpr long Blue = 0xC00000;
constexpr long Green = 0x008000;
constexpr long LightRed = 0x8080FF;

constexpr const char *GtuNames[GtuCount] = {"chkGTU01", "chkGTU02", "chkGTU03", "chkGTU04", "chkGTU05",
                                            "chkGTU06", "chkGTU07", "chkGTU08", "chkGTU09", "chkGTU10",
                                            "chkGTU11", "chkGTU12", "chkGTU13"};

// The grid's columns (from the left of Frame1) and the rows of its boxes.
constexpr double ColFirst = 5100, ColVat = 6600, ColThird = 8100, BoxWidth = 1400, BoxHeight = 285;
constexpr double RowCaptionLeft = 3900, RowCaptionWidth = 1100;
constexpr double InneLeft = 2400;   // FrmInneStawki in Frame1: its boxes stand in the same columns

const char *const Page0 = "ZakladkiSPRZEDAZ:0";
const char *const Page1 = "ZakladkiSPRZEDAZ:1";

// One rated row: its caption label, then its three boxes.
void ratedRow(std::vector<ControlRow> &t, const char *caption, std::array<int, 3> boxes, double top,
              const char *container, double offset)
{
    t.push_back({Kind::Label, caption, -1, "", RowCaptionLeft - offset, top + 30, RowCaptionWidth, 255, 0, "", container});
    const double cols[3] = {ColFirst, ColVat, ColThird};
    for (int c = 0; c < 3; ++c)
        t.push_back({Kind::TextBox, "txtKwota", boxes[std::size_t(c)], "", cols[c] - offset, top, BoxWidth, BoxHeight, 0,
                     "cur", container});
}

// One row without VAT: caption, the box typed in, the hidden VAT label, the mirror label.
void unratedRow(std::vector<ControlRow> &t, const char *caption, const char *text, int index, const char *vatLabel,
                double top)
{
    t.push_back({Kind::Label, caption, -1, text, 2520, top + 30, 2550, 255, 0, "", "Frame1"});
    t.push_back({Kind::TextBox, "txtKwota", 4 + index, "", ColFirst, top, BoxWidth, BoxHeight, 0, "cur", "Frame1"});
    t.push_back({Kind::Label, vatLabel, -1, "", ColVat, top, BoxWidth, BoxHeight, 0, "", "Frame1"});
    t.push_back({Kind::Label, "lblkwota", index, "", ColThird, top, BoxWidth, BoxHeight, 0, "", "Frame1"});
}

std::vector<ControlRow> table()
{
    std::vector<ControlRow> t = {
        // ---- Head
        {Kind::Label, "Label1", -1, "Wpis księgowy nr:", 120, 120, 1500, 255},
        {Kind::Label, "lbllp", -1, "", 1680, 90, 1000, 285},
        {Kind::Label, "lblwczym", -1, "Lp. w Księdze", 2880, 120, 1400, 255},
        {Kind::Label, "lblLpwCzym", -1, "", 4320, 90, 1000, 285},
        {Kind::Label, "Label2", -1, "Data obowiązku VAT:", 120, 510, 2200, 255},
        {Kind::TextBox, "Data", 0, "", 2400, 480, 1215, 285, 10, "data"},
        {Kind::CommandButton, "cmdKalendarz", 0, "Kalen&darz", 3690, 472, 1100, 300},
        {Kind::Label, "Label3", -1, "Data zakończenia dostawy:", 5000, 510, 2200, 255},
        {Kind::TextBox, "Data", 1, "", 7260, 480, 1215, 285, 10, "data"},
        {Kind::CommandButton, "cmdKalendarz", 1, "Kalen&darz", 8550, 472, 1100, 300},
        {Kind::Label, "Label4", -1, "Nr dowodu księgowego:", 120, 870, 2200, 255},
        {Kind::TextBox, "txtnrdowodu", -1, "", 2400, 840, 2400, 285, 30},
        {Kind::CheckBox, "chkRozliczony", -1, "Dokument nierozliczony", 5000, 855, 2800, 255},
        {Kind::Label, "Label5", -1, "Kontrahent (nazwa):", 120, 1230, 2200, 255},
        {Kind::ComboBox, "lstkontrahent", -1, "", 2400, 1200, 6150, 315},
        {Kind::CommandButton, "cmdLista", -1, "&Lista", 8640, 1200, 1000, 315},
        {Kind::Label, "Label6", -1, "Zdarzenie gospodarcze:", 120, 1590, 2200, 255},
        {Kind::ComboBox, "lstzdarzenie", -1, "", 2400, 1560, 7240, 315},
        {Kind::ComboBox, "lstobroty", -1, "", 7560, 60, 3480, 315},

        // ---- The tabs; the VAT group and the revenue without VAT share one place
        {Kind::SSTab, "ZakladkiSPRZEDAZ", -1, "Zapis|Oznaczenia", 60, 1980, 11040, 5070},
        {Kind::Frame, "Frame1", -1, "", 60, 390, 10920, 4620, 0, "", Page0},
        {Kind::Frame, "Frame2", -1, "", 60, 390, 10920, 4620, 0, "", Page0},
        {Kind::Label, "lblNetto", -1, "Netto:", ColFirst, 180, BoxWidth, 255, 0, "", "Frame1"},
        {Kind::Label, "Label7", -1, "VAT:", ColVat, 180, BoxWidth, 255, 0, "", "Frame1"},
        {Kind::Label, "lblBrutto", -1, "Brutto:", ColThird, 180, BoxWidth, 255, 0, "", "Frame1"},
        {Kind::Frame, "FrmInneStawki", -1, "", InneLeft, 420, 7200, 1410, 0, "", "Frame1"},
    };
    ratedRow(t, "lblvat1", {0, 7, 11}, 150, "FrmInneStawki", InneLeft);
    ratedRow(t, "lblvat2", {1, 8, 12}, 450, "FrmInneStawki", InneLeft);
    ratedRow(t, "lblvat3", {2, 9, 13}, 750, "FrmInneStawki", InneLeft);
    t.push_back({Kind::TextBox, "txtvat4", -1, "", 1980, 1050, 420, BoxHeight, 2, "cur", "FrmInneStawki"});
    t.push_back({Kind::Label, "Label8", -1, "%", 2430, 1080, 200, 255, 0, "", "FrmInneStawki"});
    for (int c = 0; c < 3; ++c)
        t.push_back({Kind::TextBox, "txtKwota", std::array{3, 10, 14}[std::size_t(c)], "",
                     std::array{ColFirst, ColVat, ColThird}[std::size_t(c)] - InneLeft, 1050, BoxWidth, BoxHeight, 0, "cur",
                     "FrmInneStawki"});
    ratedRow(t, "lblvat4", {15, 16, 17}, 1890, "Frame1", 0);
    ratedRow(t, "lblvat5", {18, 19, 20}, 2190, "Frame1", 0);
    ratedRow(t, "lblvat6", {21, 22, 23}, 2490, "Frame1", 0);
    unratedRow(t, "Label13", "0% - kraj", 0, "lblvat0kraj", 2790);
    unratedRow(t, "Label16", "0% - eksp.", 1, "lblvat0eksp", 3090);
    unratedRow(t, "Label19", "zw.", 2, "lblvat0zw", 3390);
    const std::vector<ControlRow> rest = {
        {Kind::Label, "Label20", -1, "Razem:", RowCaptionLeft, 3750, RowCaptionWidth, 255, 0, "", "Frame1"},
        {Kind::Label, "LblRazemNetto", -1, "", ColFirst, 3720, BoxWidth, BoxHeight, 0, "", "Frame1"},
        {Kind::Label, "LblRazemVat", -1, "", ColVat, 3720, BoxWidth, BoxHeight, 0, "", "Frame1"},
        {Kind::Label, "LblRazemBrutto", -1, "", ColThird, 3720, BoxWidth, BoxHeight, 0, "", "Frame1"},

        // The marks of the sale: the short ones beside the grid, the long ones under it.
        {Kind::CheckBox, "chkInneStawki", -1, "Inne stawki VAT", 120, 240, 2200, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "ChkKorekta", -1, "Dokument korygujący", 120, 540, 2200, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "ChkZlom", -1, "Sprzedaż złomu", 120, 840, 2200, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkOdwrotneObcSprz", -1, "Odwrotne obciążenie", 120, 1140, 2200, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkArt129", -1, "podl. art.129", 120, 1440, 2200, 255, 0, "", "Frame1"},
        {Kind::Frame, "Akcyza", -1, "Akcyza", 60, 1800, 2280, 1200, 0, "", "Frame1"},
        {Kind::Label, "Label9", -1, "Podst:", 90, 300, 700, 255, 0, "", "Akcyza"},
        {Kind::TextBox, "txtAkcyza", 0, "", 800, 270, 1380, BoxHeight, 0, "cur", "Akcyza"},
        {Kind::Label, "Label10", -1, "Stawka:", 90, 600, 700, 255, 0, "", "Akcyza"},
        {Kind::TextBox, "txtAkcyza", 1, "", 800, 570, 1380, BoxHeight, 0, "cur", "Akcyza"},
        {Kind::Label, "Label11", -1, "Podatek", 90, 900, 700, 255, 0, "", "Akcyza"},
        {Kind::TextBox, "txtAkcyza", 2, "", 800, 870, 1380, BoxHeight, 0, "cur", "Akcyza"},
        {Kind::Frame, "frmKody", -1, "Kod kraju", 60, 3060, 2280, 660, 0, "", "Frame1"},
        {Kind::ComboBox, "lstKraj", 0, "", 120, 270, 1000, 315, 0, "", "frmKody"},
        {Kind::CheckBox, "chkRapFisk", -1, "Zapis ujęty w raporcie fiskalnym", 120, 4050, 3300, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkKierunek", -1, "Kierunek naliczania od brutto", 3540, 4050, 3100, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "ChkDostawaWW", -1, "Dostawa wewnątrzwspólnotowa", 6720, 4050, 3000, 255, 0, "", "Frame1"},
        {Kind::CheckBox, "chkDostawaPozaTerytorium", -1, "Dostawa poza terytorium kraju", 120, 4320, 3300, 255, 0, "",
         "Frame1"},
        {Kind::CheckBox, "chkArt100", -1, "Dostawa poza terytorium kraju - podl. art.100", 3540, 4320, 4600, 255, 0, "",
         "Frame1"},

        {Kind::Label, "Label12", -1, "Przychody nie podlegające podatkowi VAT:", 240, 420, 3300, 255, 0, "", "Frame2"},
        {Kind::TextBox, "txtBezVat", -1, "", 3600, 390, 1800, BoxHeight, 0, "cur", "Frame2"},
        {Kind::CheckBox, "chkDostawaPoza", -1, "Dostawa poza terytorium kraju (art. 86)", 240, 840, 4000, 255, 0, "", "Frame2"},

        // ---- Tab "Oznaczenia"
        {Kind::Label, "Label14", -1, "Typ dokumentu w JPK_V7M/K:", 180, 480, 2400, 255, 0, "", Page1},
        {Kind::ComboBox, "lstTYP", -1, "", 2640, 450, 1000, 315, 0, "", Page1},
        {Kind::Label, "Label15", -1, "Oznaczenia VAT:", 180, 900, 2400, 255, 0, "", Page1},
        {Kind::Label, "Label17", -1, "Oznaczenia GTU:", 5820, 900, 2400, 255, 0, "", Page1},
    };
    t.insert(t.end(), rest.begin(), rest.end());
    // WSTO_EE stands in the place of SW, IED in that of EE: a year shows one of each pair.
    int place = 0;
    for (const MarkInfo &m : SprzedazMarks()) {
        const bool second = QLatin1String(m.column) == QLatin1String("WSTOEE") || QLatin1String(m.column) == QLatin1String("IED");
        const int at = second ? (QLatin1String(m.column) == QLatin1String("IED") ? 1 : 0) : place++;
        t.push_back({Kind::CheckBox, m.control, -1, "", 180, 1140 + 270.0 * at, 5580, 255, 0, "", Page1});
    }
    for (int g = 0; g < GtuCount; ++g)
        t.push_back({Kind::CheckBox, GtuNames[g], -1, "", 5820, 1140 + 270.0 * g, 5160, 255, 0, "", Page1});

    const std::vector<ControlRow> bottom = {
        {Kind::Label, "Label18", -1, "Uwagi:", 120, 7140, 700, 255},
        {Kind::TextBox, "txtuwagi", -1, "", 840, 7110, 6060, 285, 50},
        {Kind::PictureBox, "picksiega", -1, "", 60, 7470, 6900, 900},
        {Kind::CheckBox, "ChkWpisDoKsiegi", -1, "Wpis do Księgi:", 60, 75, 1700, 255, 0, "", "picksiega"},
        {Kind::Label, "Label21", -1, "Data w Księdze:", 1860, 90, 1300, 255, 0, "", "picksiega"},
        {Kind::TextBox, "txtDataDoKPiR", -1, "", 3200, 60, 1215, 285, 10, "data", "picksiega"},
        {Kind::Label, "Label22", -1, "Poz. w Ksiedze:", 60, 480, 1300, 255, 0, "", "picksiega"},
        {Kind::ComboBox, "lstpozycje", -1, "", 1500, 450, 2550, 315, 0, "", "picksiega"},
        {Kind::Label, "Label23", -1, "Kwota:", 4200, 480, 600, 255, 0, "", "picksiega"},
        {Kind::TextBox, "txtkwotadoksiegi", -1, "", 4860, 450, 1500, 285, 0, "cur", "picksiega"},
        {Kind::PictureBox, "picryczalt", -1, "", 60, 7470, 6900, 900},
        {Kind::CheckBox, "ChkWpisDoRyczaltu", -1, "Wpis do Ryczałtu", 60, 75, 1800, 255, 0, "", "picryczalt"},
        {Kind::Label, "Label24", -1, "Poz. w Ryczałcie", 60, 480, 1300, 255, 0, "", "picryczalt"},
        {Kind::ComboBox, "lstryczalt", -1, "", 1500, 450, 2550, 315, 0, "", "picryczalt"},
        {Kind::Label, "Label25", -1, "Kwota:", 4200, 480, 600, 255, 0, "", "picryczalt"},
        {Kind::TextBox, "txtkwotadoryczaltu", -1, "", 4860, 450, 1500, 285, 0, "cur", "picryczalt"},
        {Kind::Frame, "Frame3", -1, "Płatność", 7020, 7080, 5490, 1290},
        {Kind::Label, "Label26", -1, "Data płatności:", 120, 300, 1300, 255, 0, "", "Frame3"},
        {Kind::TextBox, "Data", 2, "", 1560, 270, 1150, 285, 10, "", "Frame3"},
        {Kind::Label, "Label27", -1, "Kwota do zapłaty:", 2850, 300, 1350, 255, 0, "", "Frame3"},
        {Kind::Label, "lblDoZaplaty", -1, "", 4260, 270, 1110, 285, 0, "", "Frame3"},
        {Kind::Label, "Label28", -1, "Kwota zapłacona:", 120, 720, 1300, 255, 0, "", "Frame3"},
        {Kind::TextBox, "txtZaplaconaKwota", -1, "", 1560, 690, 1150, 285, 0, "cur", "Frame3"},
        {Kind::Label, "Label29", -1, "Pozostało:", 2850, 720, 1350, 255, 0, "", "Frame3"},
        {Kind::Label, "lblPozostalo", -1, "", 4260, 690, 1110, 285, 0, "", "Frame3"},

        {Kind::CommandButton, "cmdok", -1, "", 11220, 90, 1290, 800},
        {Kind::CommandButton, "cmdanuluj", -1, "", 11220, 990, 1290, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 11220, 1440, 1290, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 11220, 1890, 1290, 375},
    };
    t.insert(t.end(), bottom.begin(), bottom.end());
    return t;
}

} // namespace

void FrmEwidSprzWpis::createTable()
{
    const std::vector<ControlRow> rows = table();
    createControls(rows.data(), int(rows.size()));
}

void FrmEwidSprzWpis::bindControls()
{
    bind(lbllp, QStringLiteral("lbllp"));
    bind(lblwczym, QStringLiteral("lblwczym"));
    bind(lblLpwCzym, QStringLiteral("lblLpwCzym"));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(lstkontrahent, QStringLiteral("lstkontrahent"));
    bind(lstzdarzenie, QStringLiteral("lstzdarzenie"));
    bind(Data, QStringLiteral("Data"));
    bind(cmdKalendarz, QStringLiteral("cmdKalendarz"));
    bind(chkRozliczony, QStringLiteral("chkRozliczony"));
    bind(txtnrdowodu, QStringLiteral("txtnrdowodu"));
    bind(cmdLista, QStringLiteral("cmdLista"));
    bind(ZakladkiSPRZEDAZ, QStringLiteral("ZakladkiSPRZEDAZ"));
    bind(Frame1, QStringLiteral("Frame1"));
    bind(Frame2, QStringLiteral("Frame2"));
    bind(FrmInneStawki, QStringLiteral("FrmInneStawki"));
    bind(Akcyza, QStringLiteral("Akcyza"));
    bind(frmKody, QStringLiteral("frmKody"));
    bind(txtKwota, QStringLiteral("txtKwota"));
    bind(lblkwota, QStringLiteral("lblkwota"));
    bind(txtAkcyza, QStringLiteral("txtAkcyza"));
    for (int i = 0; i < 6; ++i)
        lblvat[std::size_t(i)] = ctl<forms::Label>(QStringLiteral("lblvat%1").arg(i + 1));
    bind(txtvat4, QStringLiteral("txtvat4"));
    bind(txtBezVat, QStringLiteral("txtBezVat"));
    bind(lblNetto, QStringLiteral("lblNetto"));
    bind(lblBrutto, QStringLiteral("lblBrutto"));
    bind(Label13, QStringLiteral("Label13"));
    bind(Label16, QStringLiteral("Label16"));
    bind(Label19, QStringLiteral("Label19"));
    bind(lblvat0kraj, QStringLiteral("lblvat0kraj"));
    bind(lblvat0eksp, QStringLiteral("lblvat0eksp"));
    bind(lblvat0zw, QStringLiteral("lblvat0zw"));
    bind(LblRazemNetto, QStringLiteral("LblRazemNetto"));
    bind(LblRazemVat, QStringLiteral("LblRazemVat"));
    bind(LblRazemBrutto, QStringLiteral("LblRazemBrutto"));
    bind(chkInneStawki, QStringLiteral("chkInneStawki"));
    bind(chkRapFisk, QStringLiteral("chkRapFisk"));
    bind(chkKierunek, QStringLiteral("chkKierunek"));
    bind(ChkKorekta, QStringLiteral("ChkKorekta"));
    bind(ChkZlom, QStringLiteral("ChkZlom"));
    bind(ChkDostawaWW, QStringLiteral("ChkDostawaWW"));
    bind(chkOdwrotneObcSprz, QStringLiteral("chkOdwrotneObcSprz"));
    bind(chkDostawaPozaTerytorium, QStringLiteral("chkDostawaPozaTerytorium"));
    bind(chkArt100, QStringLiteral("chkArt100"));
    bind(chkArt129, QStringLiteral("chkArt129"));
    bind(chkDostawaPoza, QStringLiteral("chkDostawaPoza"));
    bind(lstKraj, QStringLiteral("lstKraj"));
    bind(lstTYP, QStringLiteral("lstTYP"));
    for (int m = 0; m < SprzedazMarkCount; ++m) {
        const MarkInfo &info = SprzedazMarks()[std::size_t(m)];
        chkMark[std::size_t(m)] = ctl<forms::CheckBox>(QString::fromLatin1(info.control));
        chkMark[std::size_t(m)]->SetCaption(QString::fromUtf16(info.caption));
    }
    for (int g = 0; g < GtuCount; ++g) {
        chkGTU[std::size_t(g)] = ctl<forms::CheckBox>(QString::fromLatin1(GtuNames[g]));
        chkGTU[std::size_t(g)]->SetCaption(GtuCaptions()[g]);
    }
    bind(txtuwagi, QStringLiteral("txtuwagi"));
    bind(picksiega, QStringLiteral("picksiega"));
    bind(picryczalt, QStringLiteral("picryczalt"));
    bind(ChkWpisDoKsiegi, QStringLiteral("ChkWpisDoKsiegi"));
    bind(txtDataDoKPiR, QStringLiteral("txtDataDoKPiR"));
    bind(lstpozycje, QStringLiteral("lstpozycje"));
    bind(txtkwotadoksiegi, QStringLiteral("txtkwotadoksiegi"));
    bind(ChkWpisDoRyczaltu, QStringLiteral("ChkWpisDoRyczaltu"));
    bind(lstryczalt, QStringLiteral("lstryczalt"));
    bind(txtkwotadoryczaltu, QStringLiteral("txtkwotadoryczaltu"));
    bind(Frame3, QStringLiteral("Frame3"));
    bind(lblDoZaplaty, QStringLiteral("lblDoZaplaty"));
    bind(txtZaplaconaKwota, QStringLiteral("txtZaplaconaKwota"));
    bind(lblPozostalo, QStringLiteral("lblPozostalo"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));

    // ---- The design's look
    for (forms::Label *number : {lbllp, lblLpwCzym})
        number->SetBorderStyle(1);
    lblwczym->SetVisible(false);
    lblLpwCzym->SetVisible(false);
    lstobroty->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetBackColor(forms::vbYellow);
    for (int i : {0, 1, 2}) {
        Data[i].SetAlignment(forms::vbCenter);
        txtAkcyza[i].SetAlignment(forms::vbRightJustify);
    }
    chkRozliczony->SetForeColor(forms::vbRed);
    chkRapFisk->SetForeColor(Blue);
    chkKierunek->SetForeColor(Green);
    ChkKorekta->SetBackColor(LightRed);
    // Kept for the next document by the reset: they stand out while ticked.
    for (forms::CheckBox *kept : {ChkKorekta, chkKierunek, chkDostawaPozaTerytorium})
        common::HighlightKeptMark(*kept);
    for (int i : txtKwota.Indexes())
        txtKwota[i].SetAlignment(forms::vbRightJustify);
    for (int i : lblkwota.Indexes()) {
        lblkwota[i].SetBorderStyle(1);
        lblkwota[i].SetAlignment(forms::vbRightJustify);
    }
    for (forms::Label *vat0 : {lblvat0kraj, lblvat0eksp, lblvat0zw})
        vat0->SetVisible(false);
    for (forms::Label *total : {LblRazemNetto, LblRazemVat, LblRazemBrutto, lblDoZaplaty, lblPozostalo}) {
        total->SetBorderStyle(1);
        total->SetAlignment(forms::vbRightJustify);
    }
    for (forms::Label *total : {LblRazemNetto, LblRazemVat, LblRazemBrutto})
        total->SetBackColor(forms::vbCyan);
    for (forms::Label *heading : {lblNetto, ctl<forms::Label>(QStringLiteral("Label7")), lblBrutto})
        heading->SetAlignment(forms::vbCenter);
    for (forms::Label *caption : {lblvat[0], lblvat[1], lblvat[2], lblvat[3], lblvat[4], lblvat[5], Label13, Label16, Label19,
                                  ctl<forms::Label>(QStringLiteral("Label20"))})
        caption->SetAlignment(forms::vbRightJustify);
    txtvat4->SetAlignment(forms::vbCenter);
    txtBezVat->SetAlignment(forms::vbRightJustify);
    txtkwotadoksiegi->SetAlignment(forms::vbRightJustify);
    txtkwotadoryczaltu->SetAlignment(forms::vbRightJustify);
    txtZaplaconaKwota->SetAlignment(forms::vbRightJustify);
    Frame1->SetVisible(false);
    Frame2->SetVisible(false);
    FrmInneStawki->SetVisible(false);
    Akcyza->SetVisible(false);
    frmKody->SetVisible(false);
    picksiega->SetVisible(false);
    picryczalt->SetVisible(false);
    picksiega->SetBorderStyle(0);
    picryczalt->SetBorderStyle(0);
    ChkWpisDoKsiegi->SetValue(forms::vbChecked);
    ChkWpisDoRyczaltu->SetValue(forms::vbChecked);
    for (forms::ComboBox *list : {lstTYP, lstpozycje, lstryczalt, &lstKraj[0]})
        list->SetStyle(forms::vbComboDropdownList);
    for (const QString &typ : SprzedazTypy())
        lstTYP->AddItem(typ);
    for (const QString &poz : SprzedazPozycje())
        lstpozycje->AddItem(poz);
    for (const QString &kraj : SprzedazKraje())
        lstKraj[0].AddItem(kraj);
    cmdanuluj->SetCancel(true);
    // The buttons beside the boxes are reached by their access keys: Enter goes from box to box.
    for (int i : cmdKalendarz.Indexes())
        cmdKalendarz[i].SetTabStop(false);
    cmdLista->SetTabStop(false);
}

} // namespace lidrano
