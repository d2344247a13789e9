#include "vostira/shell/ustawienia.h"

#include "common/formhelpers.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "platform/registry/registry.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include "vostira/shell/firma.h"
#include "vostira/shell/state.h"
#include <limits>

namespace vostira {

namespace {

QString app() { return QString::fromLatin1(ProductApp); }
QString load() { return QString::fromLatin1(common::LoadSection); }
QString get(const char *key, const QString &def = {})
{
    return vb::GetSetting(app(), load(), QString::fromLatin1(key), def);
}
void save(const char *key, const QString &value) { vb::SaveSetting(app(), load(), QString::fromLatin1(key), value); }

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::int16_t margin(const QString &caption, const QString &text)
{
    const auto v = wholeNumber(text.trimmed().isEmpty() ? QStringLiteral("0") : text);
    if (!v || *v < 0 || *v > std::numeric_limits<std::int16_t>::max())
        throw FieldRefused(caption, QStringLiteral("Pole \u201E%1\u201D: '%2' nie jest liczbą milimetrów.").arg(caption, text));
    return std::int16_t(*v);
}

bool checked(dao::Recordset &rs, const char *column)
{
    const vb::Variant v = rs[column].Value();
    return !v.isNull() && v.toBool();
}

} // namespace

QString WithCeName(const QString &font, bool listFont)
{
    if (listFont)
        return font;
    if (font == QStringLiteral("Arial"))
        return QStringLiteral("Arial CE");
    if (font == QStringLiteral("Times New Roman"))
        return QStringLiteral("Times New Roman CE");
    if (font == QStringLiteral("Courier New"))
        return QStringLiteral("Courier New CE");
    return font;
}

void LoadProgramSettings()
{
    // The preview and print fonts take their CE names; so does the list font for Courier New.
    for (const char *key : {"NazwaFontuScreen", "NazwaFontuPrinter"}) {
        const QString f = get(key);
        if (f == QStringLiteral("Arial") || f == QStringLiteral("Times New Roman"))
            save(key, WithCeName(f, false));
    }
    if (get("NazwaFontuLista") == QStringLiteral("Courier New"))
        save("NazwaFontuLista", QStringLiteral("Courier New CE"));
    if (get("NazwaFontuScreen").isEmpty()) {
        vb::SaveSettings(app(), {{load(), QStringLiteral("NazwaFontuScreen"), QStringLiteral("Arial CE")},
                                 {load(), QStringLiteral("NazwaFontuPrinter"), QStringLiteral("Arial CE")},
                                 {load(), QStringLiteral("NazwaFontuLista"), QStringLiteral("Courier New CE")},
                                 {load(), QStringLiteral("DrukZlGr"), QString::number(State().AmountFormat)}});
    }
    common::print::PrintSession &s = common::print::Session();
    s.FontPodglad = get("NazwaFontuScreen");
    s.FontDruk = get("NazwaFontuPrinter");
    State().ListFont = get("NazwaFontuLista");
    const auto format = wholeNumber(get("DrukZlGr"));
    State().AmountFormat = (format && *format >= 0 && *format <= 2) ? std::int16_t(*format) : std::int16_t(0);
    const auto date = wholeNumber(get("DrukDaty"));
    if (date)
        State().Flags.PrintDateFlag = std::int16_t(*date);
    else
        save("DrukDaty", QStringLiteral("1"));
}

SettingsValue ReadSettings(dao::Database &db)
{
    SettingsValue v;
    const common::print::PrintSession &s = common::print::Session();
    v.drukujNa = s.WydrukCel == 1 ? 1 : 0;
    v.fontPodglad = s.FontPodglad;
    v.fontDruk = s.FontDruk;
    v.fontLista = State().ListFont;
    v.dataDzis = common::FormatDate(vb::Today());
    const auto format = wholeNumber(get("DrukZlGr"));
    v.amountFormat = (format && *format >= 0 && *format <= 2) ? std::int16_t(*format) : State().AmountFormat;
    const auto printer = wholeNumber(get("Drukarka", QStringLiteral("-1")));
    v.drukarka = printer ? *printer : -1;
    dao::Recordset u = db.OpenRecordset(QStringLiteral("Ustawienia"), dao::dbOpenSnapshot);
    if (!u.EOF()) {
        v.data = checked(u, "Data");
        v.wstawiany = checked(u, "Wstawiany");
        v.nowe = checked(u, "Nowe");
        v.czteryOdcinki = checked(u, "CzteryOdcinki");
        v.czteryNaStronie = checked(u, "CzteryNaStronie");
        v.szary = checked(u, "Szary");
        const vb::Variant e = u["Eliksir"].Value();
        v.eliksir = !e.isNull() && e.toLong() != 0;
    }
    dao::Recordset m = db.OpenRecordset(QStringLiteral("Ustawienia2"), dao::dbOpenSnapshot);
    if (!m.EOF()) {
        const vb::Variant l = m["MargLewy"].Value(), t = m["MargPrawy"].Value();
        v.margLewy = QString::number(l.isNull() ? 0 : l.toLong());
        v.margGorny = QString::number(t.isNull() ? 0 : t.toLong());
    } else {
        v.margLewy = v.margGorny = QStringLiteral("0");
    }
    return v;
}

void SaveSettings(dao::Database &db, const SettingsValue &v)
{
    const std::int16_t left = margin(QStringLiteral("Lewy"), v.margLewy);
    const std::int16_t top = margin(QStringLiteral("Górny"), v.margGorny);
    vb::Date workDate;
    try {
        workDate = vb::CDate(vb::Variant(v.dataDzis.trimmed()));
    } catch (const vb::VbError &) {
        throw FieldRefused(QStringLiteral("Data \"Dziś\""), QStringLiteral("'%1' nie jest datą.").arg(v.dataDzis));
    }
    {
        dao::Transaction tx(db);
        dao::Recordset u = db.OpenRecordset(QStringLiteral("Ustawienia"), dao::dbOpenTable);
        if (u.EOF())
            u.AddNew();
        else
            u.Edit();
        u["Data"] = vb::Variant(v.data);
        u["Wstawiany"] = vb::Variant(v.wstawiany);
        u["Nowe"] = vb::Variant(v.nowe);
        u["CzteryOdcinki"] = vb::Variant(v.czteryOdcinki);
        u["CzteryNaStronie"] = vb::Variant(v.czteryNaStronie);
        u["Szary"] = vb::Variant(v.szary);
        u["Eliksir"] = vb::Variant(std::int16_t(v.eliksir ? -1 : 0));
        u.Update();
        u.Close();
        dao::Recordset m = db.OpenRecordset(QStringLiteral("Ustawienia2"), dao::dbOpenTable);
        if (m.EOF())
            m.AddNew();
        else
            m.Edit();
        m["MargLewy"] = vb::Variant(left);
        m["MargPrawy"] = vb::Variant(top);
        m.Update();
        m.Close();
        tx.Commit();
    }
    const QString fontDruk = WithCeName(v.fontDruk, false);
    const QString fontPodglad = WithCeName(v.fontPodglad, false);
    vb::SaveSettings(app(), {{load(), QStringLiteral("DrukujNa"), QString::number(v.drukujNa)},
                             {load(), QStringLiteral("NazwaFontuScreen"), fontPodglad},
                             {load(), QStringLiteral("NazwaFontuPrinter"), fontDruk},
                             {load(), QStringLiteral("NazwaFontuLista"), v.fontLista},
                             {load(), QStringLiteral("Drukarka"), QString::number(v.drukarka)},
                             {load(), QStringLiteral("DrukZlGr"), QString::number(v.amountFormat)},
                             {load(), QStringLiteral("Eliksir"), v.eliksir ? QStringLiteral("1") : QStringLiteral("0")}});
    common::print::PrintSession &s = common::print::Session();
    s.WydrukCel = v.drukujNa;
    s.FontDruk = fontDruk;
    s.FontPodglad = fontPodglad;
    s.MarginesDruku = {left, top};
    State().ListFont = v.fontLista;
    State().AmountFormat = v.amountFormat;
    common::WorkDate = workDate;
    PrintFlags &f = State().Flags;
    f.PrintDateFlag = v.data ? 1 : 0;
    f.InsertPrintFlag = v.wstawiany ? 1 : 0;
    f.NewLayoutsFlag = v.nowe ? 1 : 0;
    f.FourPartsFlag = v.czteryOdcinki ? 1 : 0;
    f.FourPerPageFlag = v.czteryNaStronie ? 1 : 0;
    f.GreyPrintFlag = v.szary ? 1 : 0;
    f.EliksirFlag = v.eliksir ? 1 : 0;
}

QString ElixirFileName()
{
    return vb::GetSetting(app(), QStringLiteral("frmUstawienia"), QStringLiteral("PlikElixir"), QStringLiteral("Przelew.pli"));
}

} // namespace vostira
