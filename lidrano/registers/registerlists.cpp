#include "lidrano/registers/registerlists.h"
#include "lidrano/ledger/ryczaltstawki.h"

namespace lidrano {

namespace {

constexpr MarkInfo Marks[] = {
    {"SW", "chkSW", u"SW Dostawa w ramach sprzedaży wysyłkowej z terytorium kraju", 0, 2021, 0},
    {"EE", "chkEE", u"EE Świadczenie usług telekomunikacyjnych, nadawczych i elektron.", 0, 2021, 0},
    {"TP", "chkTP", u"TP Istniejące powiązania między nabywcą a dokonującym dostawy", 0, 9999, 0},
    {"TTWNT", "chkTTWNT", u"TT_WNT Wewnątrzwspólnotowe nabycie towarów", 0, 9999, 0},
    {"TTD", "chkTTD", u"TT_D Dostawa towarów poza terytorium kraju", 0, 9999, 0},
    {"MRT", "chkMRT", u"MR_T Świadczenie usług turystyki na zasadach marży", 0, 9999, 0},
    {"MRUZ", "chkMRUZ", u"MR_UZ Dostawa towarów używanych, dzieł sztuki", 0, 9999, 0},
    {"I42", "chkI42", u"I_42 Wewnątrzwspólnotowa dostawa towarów (import)", 0, 9999, 0},
    {"I63", "chkI63", u"I_63 Wewnątrzwspólnotowa dostawa towarów w ramach proc. celnej 63", 0, 9999, 0},
    {"BSPV", "chkBSPV", u"B_SPV Transfer bonu jednego przeznaczenia", 0, 9999, 0},
    {"BSPVDOSTAWA", "chkBSPVDOSTAWA", u"B_SPV_DOSTAWA Dostawa towarów oraz świadczenie usług (bon)", 0, 9999, 0},
    {"BMPVPROWIZJA", "chkBMPVPROWIZJA", u"B_MPV_PROWIZJA Świadczenie usług pośrednictwa (bon)", 0, 9999, 0},
    {"MPP", "chkMPP", u"MPP Transakcja objęta mechanizmem podzielonej płatności (>15000zł)", 0, 2021, 0},
    {"WSTOEE", "chkWSTOEE", u"WSTO_EE Wewnątrzwspólnotowa sprzedaz towarów na odległość", 2022, 9999, 2022},
    {"IED", "chkIED", u"IED Dostawa towarów za pomocą interfejsu elektronicznego", 2022, 9999, 2022},
};
static_assert(std::size(Marks) == SprzedazMarkCount);

QStringList list(std::initializer_list<const char16_t *> items)
{
    QStringList l;
    for (const char16_t *s : items)
        l << QString::fromUtf16(s);
    return l;
}

} // namespace

const QStringList &SprzedazPozycje()
{
    static const QStringList l = list({u"Sprzedaz towarow i uslug", u"Przychody pozostale", u"Kol. 15"});
    return l;
}

const QStringList &SprzedazTypy()
{
    static const QStringList l = list({u"---", u"RO", u"FP", u"WEW"});
    return l;
}

const QStringList &SprzedazKraje()
{
    static const QStringList l = ZakupKraje().mid(0, 27);
    return l;
}

std::span<const MarkInfo> SprzedazMarks() { return Marks; }
const MarkInfo &SprzedazMarkInfo(SprzedazMark m) { return Marks[std::size_t(m)]; }
bool MarkShown(const MarkInfo &m, int taxYear) { return taxYear >= m.shownFrom && taxYear <= m.shownTo; }
bool MarkStored(const MarkInfo &m, int taxYear) { return taxYear >= m.storedFrom; }

const QStringList &GtuCaptions()
{
    static const QStringList l = list({
        u"GTU 01 - Dostawa napojów alkoholowych",
        u"GTU 02 - Dostawa towarów, o których mowa w art. 103 ust. 5aa",
        u"GTU 03 - Dostawa oleju opałowego",
        u"GTU 04 - Dostawa wyrobów tytoniowych",
        u"GTU 05 - Dostawa odpadów",
        u"GTU 06 - Dostawa urządzeń elektronicznych",
        u"GTU 07 - Dostawa pojazdów oraz części samochodowych",
        u"GTU 08 - Dostawa metali szlachetnych oraz nieszlachetnych",
        u"GTU 09 - Dostawa leków oraz wyrobów medycznych",
        u"GTU 10 - Dostawa budynków, budowli i gruntów.",
        u"GTU 11 - Przenoszenie uprawnień do emisji gazów cieplarnianych",
        u"GTU 12 - Świadczenie usług o charakterze niematerialnym",
        u"GTU 13 - Świadczenie usług transportowych",
    });
    return l;
}

QString GtuColumn(int i) { return QStringLiteral("GTU%1").arg(i + 1, 2, 10, QLatin1Char('0')); }

const QStringList &ZakupOpisy()
{
    static const QStringList l = list({u"Towary handlowe", u"Towary pozostałe", u"Towary inwestycyjne"});
    return l;
}

const QStringList &ZakupPrzeznaczenia()
{
    static const QStringList l = list({
        u"Zakupy opod. służące sprzedaży, od której przysługuje prawo odliczenia VAT",
        u"Zakupy opod. służące sprzedaży, od której przysługuje i nie przysługuje prawo odliczenia VAT",
        u"Zakupy nie opodatkowane, od których nie przysługuje odliczenie podatku VAT",
    });
    return l;
}

const QStringList &ZakupPozycje()
{
    static const QStringList l = list({u"Zakup towarow handlowych", u"Koszty uboczne zakupu", u"", u"Wynagrodzenia ",
                                       u"Wydatki pozostale", u"Kol. 15"});
    return l;
}

std::int16_t PozycjaForOpis(std::int16_t opisZakupu)
{
    switch (opisZakupu) {
    case 0: return PozZakupTowarow;
    case 1: return PozWydatkiPozostale;
    case 2: return PozKol15Zakup;
    default: return -1;
    }
}

const QStringList &ZakupRodzaje()
{
    static const QStringList l = list({
        u"Zakup VAT", u"Wewnątrzwsp. nabycie tow.", u"Transakcja trójstronna", u"Import usług",
        u"Nab. tow.-podatn. jest nabywca", u"Wewnątrzwsp. nab.(art.103)", u"Import tow. art 33a ustawy",
        u"Import usług (UE) art 28b ustawy", u"Zakup złomu", u"Zakupy VAT - 50%/50%",
        u"Zakupy eksploatacyjne 75% / 50% VAT", u"Zakupy eksploatacyjne 20% / 50% VAT",
    });
    return l;
}

QString ZakupRodzajZnak(int rodzajWnt)
{
    static const QStringList marks = list({u"", u"WNT", u"Trans. trój.", u"Imp usł.", u"Nab. tow"});
    return marks.value(rodzajWnt);
}

bool HalfDeduction(std::int16_t rodzajWnt)
{
    return rodzajWnt == Zakup50 || rodzajWnt == Eksploatacja75 || rodzajWnt == Eksploatacja20;
}

std::array<int, 2> LedgerCostShare(std::int16_t rodzajWnt)
{
    if (rodzajWnt == Eksploatacja75)
        return {3, 4};
    if (rodzajWnt == Eksploatacja20)
        return {1, 5};
    return {1, 1};
}

const QStringList &WntOpcje()
{
    static const QStringList l = list({
        u"Wewnątrzwspólnotowe nabycie towarów", u"Transakcja trójstronna (W.N.T. i W.D.T.) ", u"Import usług",
        u"Nabycie towarów - podatnikiem jest nabywca", u"Wewnątrzwspólnotowe nabycie towarów (art. 103 ust. 4)",
        u"Import towarów rozliczanych wg art. 33a ustawy", u"Import usług (UE) - art. 28b ustawy",
    });
    return l;
}

const QStringList &ZakupTypy()
{
    static const QStringList l = list({u"---", u"MK", u"VAT_RR", u"WEW"});
    return l;
}

const QStringList &ZakupKraje()
{
    static const QStringList l = list({u"AT", u"BE", u"CY", u"CZ", u"DK", u"EE", u"FI", u"FR", u"EL", u"ES",
                                       u"NL", u"IE", u"LT", u"LU", u"LV", u"MT", u"DE", u"PL", u"PT", u"SK",
                                       u"SI", u"SE", u"HU", u"GB", u"IT", u"RO", u"GB", u"HR"});
    return l;
}

const QStringList &RachunekStawkiBezVat()
{
    static const QStringList l = list({u"0% - kraj", u"0% - eksp.", u"zw."});
    return l;
}

std::vector<RyczaltStawkaItem> RyczaltStawkiItems(int taxYear, const RyczaltRateTexts &ryczaltRates, int kept)
{
    std::vector<RyczaltStawkaItem> items;
    for (int n = 1; n <= RyczaltRateCountOf(taxYear); ++n) {
        const QString &rate = ryczaltRates[std::size_t(n)];
        if (!RyczaltColumnOffered(taxYear, n, rate) && n - 1 != kept)
            continue;
        const QString end = n == 2 && RyczaltRentExcessInColumn2(taxYear) ? QStringLiteral(" /12,5%") : QStringLiteral(" %");
        items.push_back({QStringLiteral("Stawka ") + RyczaltRateShown(taxYear, n, rate) + end, std::int16_t(n - 1)});
    }
    return items;
}

} // namespace lidrano
