#include "lidrano/analysis/analiza.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/strings.h"
#include "platform/forms/grid.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using K = KsiegaCellKind;
using G = forms::MSFlexGrid;

constexpr int Left = G::flexAlignLeftCenter;
constexpr int Right = G::flexAlignRightCenter;

// The columns the ranges bound, 7 to 16.
const char *const kKwotaColumns[AnalizaKwoty] = {
    "sprzedaz_towarow", "sprzedaz_pozostale", "sprzedaz_razem", "zakup_towarow", "koszty_uboczne",
    "reprezentacja",    "wynagrodzenia",      "pozostale_wydatki", "koszty_razem", "kol_16",
};

// The grid shows the ledger's columns as kept before 2007, whatever the year; a date shows as
// stored (an entry without one shows nothing), in a column wide enough for the program's font.
const KsiegaGridColumn kGrid[] = {
    {"Lp.", 500, G::flexAlignGeneral, K::Text, "lp"},
    {"Data", 1000, Left, K::Text, "data_zdarzenia"},
    {"Nr dowodu", 1200, Left, K::Text, "nr_dowodu"},
    {"Imię i nazwisko (firma)", 4500, Left, K::Text, "kontrahent_nazwa"},
    {"Adres", 4500, Left, K::Address, nullptr},
    {"Opis zdarzenia", 1500, Left, K::Text, "opis_zdarzenia"},
    {"Kol.7", 1000, Right, K::Amount, "sprzedaz_towarow"},
    {"Kol.8", 1000, Right, K::Amount, "sprzedaz_pozostale"},
    {"Kol.9 [7+8]", 1000, Right, K::Amount, "sprzedaz_razem"},
    {"Kol.10", 1000, Right, K::Amount, "zakup_towarow"},
    {"Kol.11", 1000, Right, K::Amount, "koszty_uboczne"},
    {"Kol.12", 1000, Right, K::Amount, "reprezentacja"},
    {"Kol.13", 1000, Right, K::Amount, "wynagrodzenia"},
    {"Kol.14", 1000, Right, K::Amount, "pozostale_wydatki"},
    {"Kol.15", 1000, Right, K::Amount, "koszty_razem"},
    {"Kol.16", 1000, Right, K::Amount, "kol_16"},
    {"Uwagi", 2000, Left, K::Text, "uwagi"},
};

class Clauses {
public:
    void add(const QString &clause, const vb::Variant &value)
    {
        where_ << clause;
        params_.push_back(value);
    }
    // Equality with the whole text, when there is one.
    void text(const char *column, const QString &value)
    {
        if (!value.isEmpty())
            add(QString::fromLatin1(column) + QStringLiteral(" = ?"), value);
    }
    AnalizaWarunek done() { return {where_.join(QStringLiteral(" AND ")), std::move(params_)}; }

private:
    QStringList where_;
    dao::Params params_;
};

void refuse(AnalizaBlad *blad, AnalizaPole pole, const common::FieldVerdict &verdict)
{
    if (!blad)
        return;
    blad->pole = pole;
    if (verdict.message.isEmpty()) {
        blad->message = common::LoadResString(common::res::MustNotBeEmpty);
        blad->title = common::LoadResString(common::res::TitleNoData);
    } else {
        blad->message = verdict.message;
        blad->title = verdict.title;
    }
}

std::optional<std::int32_t> wholeNumber(const QString &text, AnalizaPole pole, AnalizaBlad *blad)
{
    common::FieldVerdict v = common::CheckIntegerText(text);
    if (v.ok) {
        QString digits = text;
        try {
            return vb::CLng(vb::Variant(common::ParseAmount(digits)));
        } catch (const vb::VbError &) {
            // Beyond the range of an entry number.
            v.message = u'\'' + vb::Trim(text) + common::LoadResString(common::res::NotInteger);
            v.title = common::LoadResString(common::res::TitleError);
        }
    }
    refuse(blad, pole, v);
    return std::nullopt;
}

std::optional<vb::Date> date(const QString &text, AnalizaPole pole, AnalizaBlad *blad)
{
    const common::FieldVerdict v = common::CheckDateText(text);
    if (v.ok) {
        try {
            return vb::CDate(vb::Variant(vb::Trim(text))).dateOnly();
        } catch (const vb::VbError &) {
        }
    }
    refuse(blad, pole, v);
    return std::nullopt;
}

vb::Currency amount(QString text) { return common::ParseAmount(text); }

} // namespace

const char *AnalizaKwotaColumn(int i) { return kKwotaColumns[i - AnalizaFirstKwota]; }

AnalizaWarunek AnalizaWhere(const AnalizaFilter &f)
{
    Clauses c;
    c.add(QStringLiteral("rok = ?"), f.rok);
    c.add(QStringLiteral("lp >= ?"), f.lpOd);
    c.add(QStringLiteral("lp <= ?"), f.lpDo);
    c.add(QStringLiteral("data_zdarzenia >= ?"), f.dataOd);
    c.add(QStringLiteral("data_zdarzenia <= ?"), f.dataDo);
    c.text("nr_dowodu", f.nrDowodu);
    c.text("kontrahent_nazwa", f.kontrahent);
    c.text("opis_zdarzenia", f.zdarzenie);
    for (int i = AnalizaFirstKwota; i <= AnalizaLastKwota; ++i) {
        const AnalizaZakresKwot &k = f.Kwota(i);
        if (!k.Active())
            continue;
        const QString column = QString::fromLatin1(AnalizaKwotaColumn(i));
        c.add(column + QStringLiteral(" >= ?"), k.od);
        c.add(column + QStringLiteral(" <= ?"), k.doKwoty);
    }
    c.text("uwagi", f.uwagi);
    if (f.grupa >= 0)
        c.add(QStringLiteral("grupa = ?"), f.grupa);
    return c.done();
}

std::optional<AnalizaFilter> CzytajFiltrAnalizy(const AnalizaTeksty &t, int rok, AnalizaBlad *blad)
{
    AnalizaFilter f;
    f.rok = rok;
    const std::optional<std::int32_t> lpOd = wholeNumber(t.lpOd, AnalizaPole::LpOd, blad);
    if (!lpOd)
        return std::nullopt;
    const std::optional<std::int32_t> lpDo = wholeNumber(t.lpDo, AnalizaPole::LpDo, blad);
    if (!lpDo)
        return std::nullopt;
    const std::optional<vb::Date> dataOd = date(t.dataOd, AnalizaPole::DataOd, blad);
    if (!dataOd)
        return std::nullopt;
    const std::optional<vb::Date> dataDo = date(t.dataDo, AnalizaPole::DataDo, blad);
    if (!dataDo)
        return std::nullopt;
    f.lpOd = *lpOd;
    f.lpDo = *lpDo;
    f.dataOd = *dataOd;
    f.dataDo = *dataDo;
    f.nrDowodu = t.nrDowodu;
    f.kontrahent = t.kontrahent;
    f.zdarzenie = t.zdarzenie;
    f.uwagi = t.uwagi;
    for (std::size_t k = 0; k < f.kwoty.size(); ++k)
        f.kwoty[k] = {amount(t.kwotaOd[k]), amount(t.kwotaDo[k])};
    f.grupa = t.grupa;
    f.grupaNazwa = t.grupa >= 0 ? t.grupaNazwa : QString();
    return f;
}

std::span<const KsiegaGridColumn> AnalizaGridLayout() { return kGrid; }

common::KeysetQuery AnalizaQuery(const QString &table, const AnalizaFilter &filter)
{
    AnalizaWarunek w = AnalizaWhere(filter);
    common::KeysetQuery q;
    q.table = table;
    q.columns = KsiegaLayoutColumns(kGrid);
    q.where = std::move(w.where);
    q.params = std::move(w.params);
    q.orderBy = {QStringLiteral("lp")};
    return q;
}

QStringList AnalizaCells(const dao::Recordset &row) { return KsiegaGridCells(kGrid, row, vb::Date()); }

} // namespace lidrano
