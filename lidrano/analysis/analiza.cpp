#include "lidrano/analysis/analiza.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/strings.h"
#include "common/programstate.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

// The columns the ranges bound, 7 to 16.
const char *const kKwotaColumns[AnalizaKwoty] = {
    "sprzedaz_towarow", "sprzedaz_pozostale", "sprzedaz_razem", "zakup_towarow", "koszty_uboczne",
    "reprezentacja",    "wynagrodzenia",      "pozostale_wydatki", "koszty_razem", "kol_16",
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

// The ledger's columns as kept up to 2008, whatever the year (the filter's columns). Every entry
// listed has a date: the date range leaves out the others.
std::span<const KsiegaGridColumn> AnalizaGridLayout() { return KsiegaGridLayout(2008); }

common::KeysetQuery AnalizaQuery(const QString &table, const AnalizaFilter &filter)
{
    AnalizaWarunek w = AnalizaWhere(filter);
    common::KeysetQuery q;
    q.table = table;
    q.columns = KsiegaLayoutColumns(AnalizaGridLayout());
    q.where = std::move(w.where);
    q.params = std::move(w.params);
    q.orderBy = {QStringLiteral("lp")};
    return q;
}

QStringList AnalizaCells(const dao::Recordset &row) { return KsiegaGridCells(AnalizaGridLayout(), row, common::WorkDate); }

} // namespace lidrano
