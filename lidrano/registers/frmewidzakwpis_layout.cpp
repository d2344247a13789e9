// The controls of the purchase entry window, their look and their fixed lists.
#include "lidrano/registers/frmewidzakwpis.h"
#include "common/keptmark.h"
#include "lidrano/registers/registerlists.h"
#include "platform/forms/tabs.h"

namespace lidrano {

namespace {

using forms::Kind;

// Twips. The tab's pages place their controls in the tab's own coordinates; the grid's three
// columns stand at 6270, 7770 and 9270 of the invoice frame (the 0 % and exempt boxes and their
// mirrors change columns with the direction of entry).
const forms::ControlRow kZakupWpisControls[] = {
    {Kind::Label, "Label1", -1, "Wpis księgowy nr:", 120, 150, 1850, 255},
    {Kind::Label, "lbllp", -1, "", 2000, 120, 1100, 285},
    {Kind::Label, "Label2", -1, "Data odliczenia VAT:", 120, 510, 1850, 255},
    {Kind::TextBox, "Data", 0, "", 2000, 480, 1100, 285, 10, "data"},
    {Kind::CommandButton, "cmdKalendarz", 0, "Kalendarz", 3160, 480, 1000, 285},
    {Kind::Label, "Label3", -1, "Data wyst. dok. zakupu:", 4250, 510, 1800, 255},
    {Kind::TextBox, "Data", 1, "", 6100, 480, 1100, 285, 10, "data"},
    {Kind::CommandButton, "cmdKalendarz", 1, "Kalendarz", 7260, 480, 1000, 285},
    {Kind::Label, "Label4", -1, "Nr dowodu księgowego:", 120, 870, 1850, 255},
    {Kind::TextBox, "TxtNrDowodu", -1, "", 2000, 840, 3000, 285, 30},
    {Kind::Label, "Label5", -1, "Kontrahent (nazwa):", 120, 1230, 1850, 255},
    {Kind::ComboBox, "lstkontrahent", -1, "", 2000, 1200, 5300, 315},
    {Kind::CommandButton, "cmdLista", -1, "&Lista", 7360, 1200, 900, 315},
    {Kind::Label, "Label6", -1, "Zdarzenie gospodarcze:", 120, 1590, 1850, 255},
    {Kind::ComboBox, "lstzdarzenie", -1, "", 2000, 1560, 6260, 315},
    {Kind::Label, "Label7", -1, "Opis zakupu:", 120, 1950, 1850, 255},
    {Kind::ComboBox, "lstopis", -1, "", 2000, 1920, 2200, 315},
    {Kind::Label, "Label8", -1, "Przeznaczenie zakupu:", 4300, 1950, 1750, 255},
    {Kind::ComboBox, "lstprzeznaczenie", -1, "", 6100, 1920, 4900, 315},
    // Top right: the kind of turnover, the posting's number, the mark of an unsettled document.
    {Kind::ComboBox, "lstobroty", -1, "", 8450, 120, 2550, 315},
    {Kind::Label, "lblwczym", -1, "Lp. w Księdze", 8450, 510, 1450, 255},
    {Kind::Label, "lblLpwCzym", -1, "", 9950, 480, 1050, 285},
    {Kind::CheckBox, "chkRozliczony", -1, "Dokument nierozliczony", 8450, 840, 2550, 285},

    {Kind::SSTab, "ZakladkiZAPIS", -1, "Zapis|Oznaczenia", 60, 2340, 11000, 4500},

    // Tab 0: the invoice.
    {Kind::Frame, "FrmFaktura", -1, "", 60, 420, 10880, 4020, 0, "", "ZakladkiZAPIS:0"},
    {Kind::Label, "Label9", -1, "Rodzaj:", 120, 300, 700, 255, 0, "", "FrmFaktura"},
    {Kind::ComboBox, "ComboRodzaj", -1, "", 840, 270, 3300, 315, 0, "", "FrmFaktura"},
    {Kind::CheckBox, "chkCzynnosc", -1, "Czynność cyw.-prawna", 120, 660, 3300, 285, 0, "", "FrmFaktura"},
    {Kind::CheckBox, "chkWyposazenie", -1, "Wyposażenie", 120, 960, 3300, 285, 0, "", "FrmFaktura"},
    {Kind::CheckBox, "chkKierunek", -1, "Kierunek naliczania od brutto", 120, 1260, 3300, 285, 0, "", "FrmFaktura"},
    {Kind::CheckBox, "ChkKorekta", -1, "Dokument korygujący", 120, 1560, 3300, 285, 0, "", "FrmFaktura"},
    {Kind::CheckBox, "ChkZlom", -1, "Zakup złomu", 120, 1860, 3300, 285, 0, "", "FrmFaktura"},
    {Kind::CheckBox, "CHKOo", -1, "Odwrotne obciążenie", 120, 2160, 3300, 285, 0, "", "FrmFaktura"},
    {Kind::CheckBox, "chkInneStawki", -1, "Inne stawki VAT", 120, 2460, 3300, 285, 0, "", "FrmFaktura"},
    {Kind::Frame, "frmKody", -1, "Kody krajów", 120, 2800, 3300, 540, 0, "", "FrmFaktura"},
    {Kind::Label, "lblkod1", 1, "z:", 120, 230, 300, 255, 0, "", "frmKody"},
    {Kind::ComboBox, "lstKraj", 0, "", 450, 200, 900, 315, 0, "", "frmKody"},
    {Kind::Label, "lblkod2", 1, "do:", 1500, 230, 350, 255, 0, "", "frmKody"},
    {Kind::ComboBox, "lstKraj", 1, "", 1900, 200, 900, 315, 0, "", "frmKody"},
    {Kind::Frame, "Akcyza", -1, "Akcyza", 120, 3380, 5100, 600, 0, "", "FrmFaktura"},
    {Kind::Label, "Label24", -1, "Podstawa:", 90, 250, 800, 255, 0, "", "Akcyza"},
    {Kind::TextBox, "txtAkcyza", 0, "", 900, 220, 1000, 285, 0, "", "Akcyza"},
    {Kind::Label, "Label25", -1, "Stawka:", 1980, 250, 650, 255, 0, "", "Akcyza"},
    {Kind::TextBox, "txtAkcyza", 1, "", 2640, 220, 800, 285, 0, "", "Akcyza"},
    {Kind::Label, "Label26", -1, "Podatek", 3520, 250, 680, 255, 0, "", "Akcyza"},
    {Kind::TextBox, "txtAkcyza", 2, "", 4210, 220, 840, 285, 0, "", "Akcyza"},

    {Kind::Label, "lblNetto", -1, "Netto:", 6270, 270, 1400, 255, 0, "", "FrmFaktura"},
    {Kind::Label, "Label27", -1, "VAT:", 7770, 270, 1400, 255, 0, "", "FrmFaktura"},
    {Kind::Label, "lblBrutto", -1, "Brutto:", 9270, 270, 1400, 255, 0, "", "FrmFaktura"},
    {Kind::Label, "Lblvat_23", -1, "23%", 5400, 540, 800, 255, 0, "", "FrmFaktura"},
    {Kind::TextBox, "TxtKwota", 25, "", 6270, 510, 1400, 285, 0, "cur", "FrmFaktura"},
    {Kind::TextBox, "TxtKwota", 26, "", 7770, 510, 1400, 285, 0, "cur", "FrmFaktura"},
    {Kind::TextBox, "TxtKwota", 27, "", 9270, 510, 1400, 285, 0, "cur", "FrmFaktura"},
    {Kind::Label, "Lblvat_8", -1, "8%", 5400, 840, 800, 255, 0, "", "FrmFaktura"},
    {Kind::TextBox, "TxtKwota", 28, "", 6270, 810, 1400, 285, 0, "cur", "FrmFaktura"},
    {Kind::TextBox, "TxtKwota", 29, "", 7770, 810, 1400, 285, 0, "cur", "FrmFaktura"},
    {Kind::TextBox, "TxtKwota", 30, "", 9270, 810, 1400, 285, 0, "cur", "FrmFaktura"},
    {Kind::Label, "Lblvat_5", -1, "5%", 5400, 1140, 800, 255, 0, "", "FrmFaktura"},
    {Kind::TextBox, "TxtKwota", 31, "", 6270, 1110, 1400, 285, 0, "cur", "FrmFaktura"},
    {Kind::TextBox, "TxtKwota", 32, "", 7770, 1110, 1400, 285, 0, "cur", "FrmFaktura"},
    {Kind::TextBox, "TxtKwota", 33, "", 9270, 1110, 1400, 285, 0, "cur", "FrmFaktura"},
    {Kind::Label, "Label37", -1, "0%", 5400, 1440, 800, 255, 0, "", "FrmFaktura"},
    {Kind::TextBox, "TxtKwota", 4, "", 6270, 1410, 1400, 285, 0, "cur", "FrmFaktura"},
    {Kind::Label, "lblkwota", 0, "", 9270, 1410, 1400, 285, 0, "", "FrmFaktura"},
    {Kind::Label, "Label38", -1, "zw.", 5400, 1740, 800, 255, 0, "", "FrmFaktura"},
    {Kind::TextBox, "TxtKwota", 5, "", 6270, 1710, 1400, 285, 0, "cur", "FrmFaktura"},
    {Kind::Label, "lblkwota", 1, "", 9270, 1710, 1400, 285, 0, "", "FrmFaktura"},
    {Kind::Label, "Label39", -1, "Razem:", 5400, 2040, 800, 255, 0, "", "FrmFaktura"},
    {Kind::Label, "LblRazemNetto", -1, "", 6270, 2010, 1400, 285, 0, "", "FrmFaktura"},
    {Kind::Label, "LblRazemVat", -1, "", 7770, 2010, 1400, 285, 0, "", "FrmFaktura"},
    {Kind::Label, "LblRazemBrutto", -1, "", 9270, 2010, 1400, 285, 0, "", "FrmFaktura"},
    {Kind::Label, "Label10", -1, "VAT odliczony:", 6270, 2370, 1450, 255, 0, "", "FrmFaktura"},
    {Kind::TextBox, "txtVat_Odliczony", -1, "", 7770, 2340, 1400, 285, 0, "", "FrmFaktura"},
    {Kind::Frame, "frmInneStawki", -1, "", 5300, 2680, 5500, 1320, 0, "", "FrmFaktura"},
    {Kind::Label, "lblvat1", -1, "", 100, 120, 800, 255, 0, "", "frmInneStawki"},
    {Kind::TextBox, "TxtKwota", 0, "", 970, 90, 1400, 285, 0, "cur", "frmInneStawki"},
    {Kind::TextBox, "TxtKwota", 6, "", 2470, 90, 1400, 285, 0, "cur", "frmInneStawki"},
    {Kind::TextBox, "TxtKwota", 10, "", 3970, 90, 1400, 285, 0, "cur", "frmInneStawki"},
    {Kind::Label, "lblvat2", -1, "", 100, 420, 800, 255, 0, "", "frmInneStawki"},
    {Kind::TextBox, "TxtKwota", 1, "", 970, 390, 1400, 285, 0, "cur", "frmInneStawki"},
    {Kind::TextBox, "TxtKwota", 7, "", 2470, 390, 1400, 285, 0, "cur", "frmInneStawki"},
    {Kind::TextBox, "TxtKwota", 11, "", 3970, 390, 1400, 285, 0, "cur", "frmInneStawki"},
    {Kind::Label, "lblvat3", -1, "", 100, 720, 800, 255, 0, "", "frmInneStawki"},
    {Kind::TextBox, "TxtKwota", 2, "", 970, 690, 1400, 285, 0, "cur", "frmInneStawki"},
    {Kind::TextBox, "TxtKwota", 8, "", 2470, 690, 1400, 285, 0, "cur", "frmInneStawki"},
    {Kind::TextBox, "TxtKwota", 12, "", 3970, 690, 1400, 285, 0, "cur", "frmInneStawki"},
    {Kind::TextBox, "txtvat4", -1, "", 100, 990, 500, 285, 2, "cur", "frmInneStawki"},
    {Kind::Label, "Label28", -1, "%", 640, 1020, 250, 255, 0, "", "frmInneStawki"},
    {Kind::TextBox, "TxtKwota", 3, "", 970, 990, 1400, 285, 0, "cur", "frmInneStawki"},
    {Kind::TextBox, "TxtKwota", 9, "", 2470, 990, 1400, 285, 0, "cur", "frmInneStawki"},
    {Kind::TextBox, "TxtKwota", 13, "", 3970, 990, 1400, 285, 0, "cur", "frmInneStawki"},

    // Tab 0: the bill without deduction and its split by sales rates.
    {Kind::Frame, "FrmRachunek", -1, "", 60, 420, 6400, 4020, 0, "", "ZakladkiZAPIS:0"},
    {Kind::Label, "Label11", -1, "Kwota brutto:", 120, 330, 2100, 255, 0, "", "FrmRachunek"},
    {Kind::TextBox, "txtrachunekrazem", -1, "", 2300, 300, 1600, 285, 0, "", "FrmRachunek"},
    {Kind::Label, "Label12", -1, "Nieodliczony podatek VAT:", 120, 690, 2100, 255, 0, "", "FrmRachunek"},
    {Kind::TextBox, "txtVat_Nieodliczony", -1, "", 2300, 660, 1600, 285, 0, "", "FrmRachunek"},
    {Kind::Frame, "Frame2", -1, "", 120, 1080, 6160, 1200, 0, "", "FrmRachunek"},
    {Kind::CheckBox, "chkCzyPaliwa", -1, "Paliwa/import", 120, 150, 2000, 285, 0, "", "Frame2"},
    {Kind::OptionButton, "optPaliwa", 0, "podatek naliczony od paliw, oleju, gazu (art.88 ust.1 pkt 3)", 120, 480, 5960,
     285, 0, "", "Frame2"},
    {Kind::OptionButton, "optPaliwa", 1, "VAT zapłacony przy nabyciu, imporcie, najmie lub leasingu pojazdów", 120, 810,
     5960, 285, 0, "", "Frame2"},
    {Kind::Frame, "Frame1", -1, "Akcyza", 120, 2400, 5100, 600, 0, "", "FrmRachunek"},
    {Kind::Label, "Label29", -1, "Podstawa:", 90, 250, 800, 255, 0, "", "Frame1"},
    {Kind::TextBox, "txtAkcyza", 3, "", 900, 220, 1000, 285, 0, "", "Frame1"},
    {Kind::Label, "Label30", -1, "Stawka:", 1980, 250, 650, 255, 0, "", "Frame1"},
    {Kind::TextBox, "txtAkcyza", 4, "", 2640, 220, 800, 285, 0, "", "Frame1"},
    {Kind::Label, "Label31", -1, "Podatek", 3520, 250, 680, 255, 0, "", "Frame1"},
    {Kind::TextBox, "txtAkcyza", 5, "", 4210, 220, 840, 285, 0, "", "Frame1"},

    {Kind::Frame, "FrmRachunekStawki", -1, "Stawki sprzedaży dla towarów handlowych nie odliczanych", 6470, 420, 4470,
     4020, 0, "", "ZakladkiZAPIS:0"},
    {Kind::Label, "lblvat1s", -1, "", 240, 330, 1100, 255, 0, "", "FrmRachunekStawki"},
    {Kind::TextBox, "TxtKwotaS", 0, "", 1400, 300, 1700, 285, 0, "cur", "FrmRachunekStawki"},
    {Kind::Label, "lblvat2s", -1, "", 240, 660, 1100, 255, 0, "", "FrmRachunekStawki"},
    {Kind::TextBox, "TxtKwotaS", 1, "", 1400, 630, 1700, 285, 0, "cur", "FrmRachunekStawki"},
    {Kind::Label, "lblvat3s", -1, "", 240, 990, 1100, 255, 0, "", "FrmRachunekStawki"},
    {Kind::TextBox, "TxtKwotaS", 2, "", 1400, 960, 1700, 285, 0, "cur", "FrmRachunekStawki"},
    {Kind::TextBox, "txtvat4s", -1, "", 240, 1290, 500, 285, 2, "cur", "FrmRachunekStawki"},
    {Kind::Label, "Label32", -1, "%", 780, 1320, 250, 255, 0, "", "FrmRachunekStawki"},
    {Kind::TextBox, "TxtKwotaS", 3, "", 1400, 1290, 1700, 285, 0, "cur", "FrmRachunekStawki"},
    {Kind::Label, "Label33", -1, "0% - kraj", 240, 1650, 1100, 255, 0, "", "FrmRachunekStawki"},
    {Kind::TextBox, "TxtKwotaS", 4, "", 1400, 1620, 1700, 285, 0, "cur", "FrmRachunekStawki"},
    {Kind::Label, "Label34", -1, "0% - eksp.", 240, 1980, 1100, 255, 0, "", "FrmRachunekStawki"},
    {Kind::TextBox, "TxtKwotaS", 5, "", 1400, 1950, 1700, 285, 0, "cur", "FrmRachunekStawki"},
    {Kind::Label, "Label35", -1, "zw.", 240, 2310, 1100, 255, 0, "", "FrmRachunekStawki"},
    {Kind::TextBox, "TxtKwotaS", 6, "", 1400, 2280, 1700, 285, 0, "cur", "FrmRachunekStawki"},

    // Tab 0: the civil-law transaction panel, over the invoice while it is open.
    {Kind::Frame, "frmCzynnosc", -1, "Czynność cywilno prawna", 60, 420, 6400, 4020, 0, "", "ZakladkiZAPIS:0"},
    {Kind::Label, "Label40", -1, "Nr dokumentu:", 240, 390, 1500, 255, 0, "", "frmCzynnosc"},
    {Kind::TextBox, "txtCCPnumer", -1, "", 1800, 360, 4300, 285, 0, "", "frmCzynnosc"},
    {Kind::Label, "Label41", -1, "Opis:", 240, 750, 1500, 255, 0, "", "frmCzynnosc"},
    {Kind::TextBox, "txtCCPopis", -1, "", 1800, 720, 4300, 285, 0, "", "frmCzynnosc"},
    {Kind::Label, "Label42", -1, "Data:", 240, 1110, 1500, 255, 0, "", "frmCzynnosc"},
    {Kind::TextBox, "txtCCPdata", -1, "", 1800, 1080, 1300, 285, 0, "", "frmCzynnosc"},
    {Kind::Label, "Label43", -1, "Kontrahent:", 240, 1470, 1500, 255, 0, "", "frmCzynnosc"},
    {Kind::TextBox, "txtCCPkontrahent", -1, "", 1800, 1440, 4300, 285, 0, "", "frmCzynnosc"},
    {Kind::Label, "Label44", -1, "Adres:", 240, 1830, 1500, 255, 0, "", "frmCzynnosc"},
    {Kind::TextBox, "txtCCPadres", -1, "", 1800, 1800, 4300, 285, 0, "", "frmCzynnosc"},
    {Kind::Label, "Label45", -1, "Kwota:", 240, 2190, 1500, 255, 0, "", "frmCzynnosc"},
    {Kind::TextBox, "txtCCPkwota", -1, "", 1800, 2160, 1500, 285, 0, "", "frmCzynnosc"},
    {Kind::Label, "Label46", -1, "Stawka [%]:", 240, 2550, 1500, 255, 0, "", "frmCzynnosc"},
    {Kind::TextBox, "txtCCPstawka", -1, "", 1800, 2520, 1500, 285, 0, "", "frmCzynnosc"},
    {Kind::Label, "Label47", -1, "Podatek:", 240, 2910, 1500, 255, 0, "", "frmCzynnosc"},
    {Kind::TextBox, "txtCCPpodatek", -1, "", 1800, 2880, 1500, 285, 0, "", "frmCzynnosc"},
    {Kind::CommandButton, "cmdCzynnoscZapisz", -1, "Zapisz", 1800, 3360, 1200, 375, 0, "", "frmCzynnosc"},
    {Kind::CommandButton, "cmdCCPanuluj", -1, "Anuluj", 3150, 3360, 1200, 375, 0, "", "frmCzynnosc"},

    // Tab 1: the marks of the JPK file.
    {Kind::Label, "Label20", -1, "Typ dokumentu w JPK_V7M/K:", 240, 630, 2400, 255, 0, "", "ZakladkiZAPIS:1"},
    {Kind::ComboBox, "lstTYP", -1, "", 2700, 600, 1500, 315, 0, "", "ZakladkiZAPIS:1"},
    {Kind::Label, "Label21", -1, "Oznaczenia VAT:", 240, 1110, 2400, 255, 0, "", "ZakladkiZAPIS:1"},
    {Kind::CheckBox, "chkMPP", -1, "MPP Transakcja objęta mechanizmem podzielonej płatności", 240, 1440, 8000, 285, 0, "",
     "ZakladkiZAPIS:1"},
    {Kind::CheckBox, "chkIMP", -1, "IMP Oznaczenie dotyczące podatku naliczonego z tytułu importu towarów", 240, 1800, 8000,
     285, 0, "", "ZakladkiZAPIS:1"},

    // The page of intra-Community and import kinds, over the tab while it is up.
    {Kind::Frame, "FrmWNT", -1, "", 60, 2340, 11000, 4500},
    {Kind::OptionButton, "OptWNT", 0, "", 600, 420, 7000, 285, 0, "", "FrmWNT"},
    {Kind::OptionButton, "OptWNT", 1, "", 600, 780, 7000, 285, 0, "", "FrmWNT"},
    {Kind::OptionButton, "OptWNT", 2, "", 600, 1140, 7000, 285, 0, "", "FrmWNT"},
    {Kind::OptionButton, "OptWNT", 3, "", 600, 1500, 7000, 285, 0, "", "FrmWNT"},
    {Kind::OptionButton, "OptWNT", 4, "", 600, 1860, 7000, 285, 0, "", "FrmWNT"},
    {Kind::OptionButton, "OptWNT", 5, "", 600, 2220, 7000, 285, 0, "", "FrmWNT"},
    {Kind::OptionButton, "OptWNT", 6, "", 600, 2580, 7000, 285, 0, "", "FrmWNT"},
    {Kind::CommandButton, "CmdDalej", -1, "Dalej", 600, 3120, 1200, 375, 0, "", "FrmWNT"},

    // The posting and the payment.
    {Kind::Label, "Label13", -1, "Uwagi:", 120, 6930, 700, 255},
    {Kind::TextBox, "txtuwagi", -1, "", 900, 6900, 5000, 285},
    {Kind::PictureBox, "picksiega", -1, "", 60, 7260, 5840, 1120},
    {Kind::CheckBox, "ChkWpisDoKsiegi", -1, "Wpis do Księgi:", 60, 40, 2000, 285, 0, "", "picksiega"},
    {Kind::Label, "Label14", -1, "Poz. w Ksiedze:", 60, 420, 1300, 255, 0, "", "picksiega"},
    {Kind::ComboBox, "lstpozycje", -1, "", 1400, 390, 2700, 315, 0, "", "picksiega"},
    {Kind::Label, "Label15", -1, "Data w Księdze:", 60, 780, 1300, 255, 0, "", "picksiega"},
    {Kind::TextBox, "txtDataDoKPiR", -1, "", 1400, 750, 1100, 285, 10, "data", "picksiega"},
    {Kind::Label, "Label16", -1, "Kwota:", 2650, 780, 650, 255, 0, "", "picksiega"},
    {Kind::TextBox, "txtkwotadoksiegi", -1, "", 3350, 750, 1400, 285, 0, "cur", "picksiega"},
    {Kind::PictureBox, "picryczalt", -1, "", 60, 7260, 5840, 1120},
    {Kind::CheckBox, "ChkWpisDoRyczaltu", -1, "Wpis do Ryczałtu", 60, 40, 2000, 285, 0, "", "picryczalt"},
    {Kind::Label, "Label17", -1, "Kwota:", 60, 420, 650, 255, 0, "", "picryczalt"},
    {Kind::TextBox, "txtkwotadoryczaltu", -1, "", 1400, 390, 1400, 285, 0, "cur", "picryczalt"},
    {Kind::Frame, "Frame3", -1, "Płatność", 6000, 6860, 5060, 1540},
    {Kind::Label, "Label18", -1, "Data płatności:", 120, 270, 1600, 255, 0, "", "Frame3"},
    {Kind::TextBox, "Data", 2, "", 1800, 240, 1200, 285, 10, "", "Frame3"},
    {Kind::Label, "Label19", -1, "Kwota do zapłaty:", 120, 570, 1600, 255, 0, "", "Frame3"},
    {Kind::Label, "lblDoZaplaty", -1, "", 1800, 540, 1400, 285, 0, "", "Frame3"},
    {Kind::Label, "Label22", -1, "Kwota zapłacona:", 120, 870, 1600, 255, 0, "", "Frame3"},
    {Kind::TextBox, "txtZaplaconaKwota", -1, "", 1800, 840, 1400, 285, 0, "", "Frame3"},
    {Kind::Label, "Label23", -1, "Pozostało:", 120, 1170, 1600, 255, 0, "", "Frame3"},
    {Kind::Label, "lblPozostalo", -1, "", 1800, 1140, 1400, 285, 0, "", "Frame3"},

    {Kind::PictureBox, "Picture1", -1, "", 11160, 120, 1420, 2460},
    {Kind::CommandButton, "cmdok", -1, "", 60, 60, 1280, 800, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdanuluj", -1, "", 60, 960, 1280, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdpomoc", -1, "", 60, 1440, 1280, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdkoniec", -1, "", 60, 1920, 1280, 375, 0, "", "Picture1"},
};

template <class T>
void bindTo(forms::Form &f, T *&member, const char *name)
{
    f.bind(member, QString::fromLatin1(name));
}

void fill(forms::ComboBox &box, const QStringList &items)
{
    box.Clear();
    for (const QString &item : items)
        box.AddItem(item);
}

} // namespace

void FrmEwidZakWpis::bindControls()
{
    createControls(kZakupWpisControls, int(std::size(kZakupWpisControls)));
    bindTo(*this, lbllp, "lbllp");
    bindTo(*this, lblwczym, "lblwczym");
    bindTo(*this, lblLpwCzym, "lblLpwCzym");
    bind(Data, QStringLiteral("Data"));
    bind(cmdKalendarz, QStringLiteral("cmdKalendarz"));
    bindTo(*this, TxtNrDowodu, "TxtNrDowodu");
    bindTo(*this, txtuwagi, "txtuwagi");
    bindTo(*this, lstkontrahent, "lstkontrahent");
    bindTo(*this, lstzdarzenie, "lstzdarzenie");
    bindTo(*this, lstopis, "lstopis");
    bindTo(*this, lstprzeznaczenie, "lstprzeznaczenie");
    bindTo(*this, lstobroty, "lstobroty");
    bindTo(*this, cmdLista, "cmdLista");
    bindTo(*this, chkRozliczony, "chkRozliczony");
    bindTo(*this, ZakladkiZAPIS, "ZakladkiZAPIS");

    bindTo(*this, FrmFaktura, "FrmFaktura");
    bindTo(*this, frmInneStawki, "frmInneStawki");
    bindTo(*this, frmKody, "frmKody");
    bindTo(*this, Akcyza, "Akcyza");
    bindTo(*this, ComboRodzaj, "ComboRodzaj");
    bind(TxtKwota, QStringLiteral("TxtKwota"));
    bind(lblkwota, QStringLiteral("lblkwota"));
    bindTo(*this, lblNetto, "lblNetto");
    bindTo(*this, lblBrutto, "lblBrutto");
    bindTo(*this, Label37, "Label37");
    bindTo(*this, Label38, "Label38");
    bindTo(*this, Label39, "Label39");
    bindTo(*this, Lblvat_23, "Lblvat_23");
    bindTo(*this, Lblvat_8, "Lblvat_8");
    bindTo(*this, Lblvat_5, "Lblvat_5");
    bindTo(*this, lblvat1, "lblvat1");
    bindTo(*this, lblvat2, "lblvat2");
    bindTo(*this, lblvat3, "lblvat3");
    bindTo(*this, LblRazemNetto, "LblRazemNetto");
    bindTo(*this, LblRazemVat, "LblRazemVat");
    bindTo(*this, LblRazemBrutto, "LblRazemBrutto");
    bindTo(*this, txtvat4, "txtvat4");
    bindTo(*this, txtVat_Odliczony, "txtVat_Odliczony");
    bindTo(*this, chkCzynnosc, "chkCzynnosc");
    bindTo(*this, chkWyposazenie, "chkWyposazenie");
    bindTo(*this, chkKierunek, "chkKierunek");
    bindTo(*this, ChkKorekta, "ChkKorekta");
    bindTo(*this, ChkZlom, "ChkZlom");
    bindTo(*this, CHKOo, "CHKOo");
    bindTo(*this, chkInneStawki, "chkInneStawki");
    bind(lstKraj, QStringLiteral("lstKraj"));
    bind(lblkod1, QStringLiteral("lblkod1"));
    bind(lblkod2, QStringLiteral("lblkod2"));
    bind(txtAkcyza, QStringLiteral("txtAkcyza"));

    bindTo(*this, FrmRachunek, "FrmRachunek");
    bindTo(*this, FrmRachunekStawki, "FrmRachunekStawki");
    bindTo(*this, Frame1, "Frame1");
    bindTo(*this, txtrachunekrazem, "txtrachunekrazem");
    bindTo(*this, txtVat_Nieodliczony, "txtVat_Nieodliczony");
    bindTo(*this, txtvat4s, "txtvat4s");
    bindTo(*this, chkCzyPaliwa, "chkCzyPaliwa");
    bind(optPaliwa, QStringLiteral("optPaliwa"));
    bind(TxtKwotaS, QStringLiteral("TxtKwotaS"));
    bindTo(*this, lblvat1s, "lblvat1s");
    bindTo(*this, lblvat2s, "lblvat2s");
    bindTo(*this, lblvat3s, "lblvat3s");

    bindTo(*this, frmCzynnosc, "frmCzynnosc");
    bindTo(*this, txtCCPnumer, "txtCCPnumer");
    bindTo(*this, txtCCPopis, "txtCCPopis");
    bindTo(*this, txtCCPdata, "txtCCPdata");
    bindTo(*this, txtCCPkontrahent, "txtCCPkontrahent");
    bindTo(*this, txtCCPadres, "txtCCPadres");
    bindTo(*this, txtCCPkwota, "txtCCPkwota");
    bindTo(*this, txtCCPstawka, "txtCCPstawka");
    bindTo(*this, txtCCPpodatek, "txtCCPpodatek");
    bindTo(*this, cmdCzynnoscZapisz, "cmdCzynnoscZapisz");
    bindTo(*this, cmdCCPanuluj, "cmdCCPanuluj");

    bindTo(*this, lstTYP, "lstTYP");
    bindTo(*this, chkMPP, "chkMPP");
    bindTo(*this, chkIMP, "chkIMP");

    bindTo(*this, FrmWNT, "FrmWNT");
    bind(OptWNT, QStringLiteral("OptWNT"));
    bindTo(*this, CmdDalej, "CmdDalej");

    bindTo(*this, picksiega, "picksiega");
    bindTo(*this, picryczalt, "picryczalt");
    bindTo(*this, Picture1, "Picture1");
    bindTo(*this, ChkWpisDoKsiegi, "ChkWpisDoKsiegi");
    bindTo(*this, ChkWpisDoRyczaltu, "ChkWpisDoRyczaltu");
    bindTo(*this, lstpozycje, "lstpozycje");
    bindTo(*this, txtDataDoKPiR, "txtDataDoKPiR");
    bindTo(*this, txtkwotadoksiegi, "txtkwotadoksiegi");
    bindTo(*this, txtkwotadoryczaltu, "txtkwotadoryczaltu");
    bindTo(*this, txtZaplaconaKwota, "txtZaplaconaKwota");
    bindTo(*this, Frame3, "Frame3");
    bindTo(*this, lblDoZaplaty, "lblDoZaplaty");
    bindTo(*this, lblPozostalo, "lblPozostalo");
    bindTo(*this, cmdok, "cmdok");
    bindTo(*this, cmdanuluj, "cmdanuluj");
    bindTo(*this, cmdpomoc, "cmdpomoc");
    bindTo(*this, cmdkoniec, "cmdkoniec");

    // The design look.
    for (forms::Label *framed : {lbllp, lblLpwCzym}) {
        framed->SetBorderStyle(1);
        framed->SetAlignment(forms::vbCenter);
    }
    for (forms::Label *amount : {LblRazemNetto, LblRazemVat, LblRazemBrutto, lblDoZaplaty, lblPozostalo}) {
        amount->SetBorderStyle(1);
        amount->SetAlignment(forms::vbRightJustify);
    }
    for (int i : lblkwota.Indexes()) {
        lblkwota[i].SetBorderStyle(1);
        lblkwota[i].SetAlignment(forms::vbRightJustify);
    }
    for (forms::Label *heading : {lblNetto, ctl<forms::Label>(QStringLiteral("Label27")), lblBrutto})
        heading->SetAlignment(forms::vbCenter);
    for (const auto *array : {&TxtKwota, &TxtKwotaS, &txtAkcyza})
        for (int i : array->Indexes())
            (*array)[i].SetAlignment(forms::vbRightJustify);
    for (forms::TextBox *amount : {txtVat_Odliczony, txtrachunekrazem, txtVat_Nieodliczony, txtkwotadoksiegi,
                                   txtkwotadoryczaltu, txtZaplaconaKwota, txtCCPkwota, txtCCPpodatek})
        amount->SetAlignment(forms::vbRightJustify);
    for (forms::TextBox *centred : {txtvat4, txtvat4s, txtCCPstawka, txtDataDoKPiR})
        centred->SetAlignment(forms::vbCenter);
    for (int i : Data.Indexes())
        Data[i].SetAlignment(forms::vbCenter);
    // The pages laid over others hide what lies under them.
    for (forms::Frame *over : {FrmWNT, frmCzynnosc})
        over->SetBackColor(forms::vbButtonFace);
    for (forms::TextBox *box : {txtCCPnumer, txtCCPopis, txtCCPdata, txtCCPkontrahent, txtCCPadres, txtCCPkwota,
                                txtCCPstawka, txtCCPpodatek})
        box->SetBackColor(forms::vbWindowBackground);
    lstobroty->SetBackColor(forms::vbYellow);
    chkRozliczony->SetForeColor(forms::vbRed);
    // Kept for the next document by the reset: they stand out while ticked.
    for (forms::CheckBox *kept : {ChkKorekta, chkKierunek})
        common::HighlightKeptMark(*kept);
    for (forms::ComboBox *list : {lstopis, lstprzeznaczenie, lstobroty, ComboRodzaj, lstpozycje, &lstKraj[0], &lstKraj[1]})
        list->SetStyle(forms::vbComboDropdownList);
    lblwczym->SetVisible(false);
    lblLpwCzym->SetVisible(false);
    for (forms::Control *hidden : std::initializer_list<forms::Control *>{
             picryczalt, FrmWNT, frmInneStawki, frmKody, &lstKraj[1], &lblkod1[1], &lblkod2[1], FrmRachunek,
             FrmRachunekStawki, frmCzynnosc, Akcyza, Frame1})
        hidden->SetVisible(false);
    ChkWpisDoKsiegi->SetValue(forms::vbChecked);
    ChkWpisDoRyczaltu->SetValue(forms::vbChecked);
    for (int i : optPaliwa.Indexes())
        optPaliwa[i].SetEnabled(false);
    optPaliwa[0].SetValue(true);
    // The buttons beside the boxes are reached by their access keys: Enter goes from box to box.
    for (int i : cmdKalendarz.Indexes())
        cmdKalendarz[i].SetTabStop(false);
    cmdLista->SetTabStop(false);
}

void FrmEwidZakWpis::fillLists()
{
    fill(*lstopis, ZakupOpisy());
    fill(*lstprzeznaczenie, ZakupPrzeznaczenia());
    fill(*lstpozycje, ZakupPozycje());
    fill(*ComboRodzaj, ZakupRodzaje());
    fill(*lstTYP, ZakupTypy());
    fill(lstKraj[0], ZakupKraje());
    fill(lstKraj[1], ZakupKraje());
    const QStringList &opcje = WntOpcje();
    for (int i = 0; i < opcje.size(); ++i)
        OptWNT[i].SetCaption(opcje[i]);
    OptWNT[0].SetValue(true);
}

} // namespace lidrano
