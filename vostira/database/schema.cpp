#include "vostira/database/schema.h"

#include "platform/dao/dao.h"

namespace vostira::schema {

namespace {

using dao::dbBoolean;
using dao::dbCurrency;
using dao::dbDate;
using dao::dbInteger;
using dao::dbLong;
using dao::dbText;

vb::Variant zero() { return vb::Variant(std::int16_t(0)); }
vb::Variant empty() { return vb::Variant(QString()); }

Column id() { return Column{QStringLiteral("ID"), dbLong, 0, std::nullopt, true}; }
Column text(const char *name, int size, std::optional<vb::Variant> def = std::nullopt)
{
    return Column{QString::fromLatin1(name), dbText, size, std::move(def), false};
}
Column number(const char *name, int type, std::optional<vb::Variant> def = std::nullopt)
{
    return Column{QString::fromLatin1(name), type, 0, std::move(def), false};
}

void append(std::vector<Column> &to, const std::vector<Column> &more) { to.insert(to.end(), more.begin(), more.end()); }

std::vector<Column> cykliczne()
{
    std::vector<Column> c = {
        id(),
        text("NAZWA", 25),
        number("RODZAJ", dbInteger, zero()),
        text("BANK_FIRMY", 50),
        text("KONTO_FIRMY", 40),
        text("KLIENT_NAZWA", 50),
        text("KLIENT_NAZWA1", 50),
        text("KLIENT_ULICA", 40),
        text("KLIENT_KOD", 6),
        text("KLIENT_MIASTO", 30),
        text("KLIENT_BANK", 50),
        text("KLIENT_KONTO", 40),
        text("Klient_NIP", 13),
        text("ZA_DOKUMENT_NAZWA", 150),
        number("WARTOSC", dbCurrency, zero()),
    };
    for (int m = 1; m <= 12; ++m)
        c.push_back(Column{QStringLiteral("M%1").arg(m), dbBoolean, 0, std::nullopt, false});
    append(c, {number("DZIEN_PLATNOSCI", dbInteger, zero()), number("DZIEN_ALARMU", dbInteger, zero()),
               number("LASTWYSTAWM", dbInteger, zero())});
    return c;
}

std::vector<Column> firmaCreated()
{
    std::vector<Column> c = {text("NAZWA", 50), text("NAZWA1", 50), text("ULICA", 40), text("NR_DOMU", 10),
                             text("NR_LOKALU", 10), text("KOD", 6), text("MIASTO", 30)};
    for (int n = 1; n <= 3; ++n)
        append(c, AccountSlot(n));
    c.push_back(text("firma_NIP", 13));
    return c;
}

std::vector<Column> kontrahenci()
{
    return {id(),
            text("NAZWA", 50),
            text("NAZWA1", 50),
            text("ULICA", 40),
            text("KOD", 6),
            text("MIASTO", 30),
            text("BANK_NAZWA", 50, empty()),
            text("BANK_KONTO", 40, empty()),
            text("NIP", 13),
            number("WYBRANY", dbBoolean, vb::Variant(false))};
}

std::vector<Column> przelewyCreated()
{
    return {id(),
            number("RODZAJ", dbInteger, zero()),
            number("BANKNR", dbInteger, zero()),
            text("BANK_FIRMY", 50),
            text("KONTO_FIRMY", 40),
            number("DATA_DOKUMENTU", dbDate),
            number("KLIENT_ID", dbLong, zero()),
            text("KLIENT_NAZWA", 50),
            text("KLIENT_NAZWA1", 50),
            text("KLIENT_ULICA", 40),
            text("KLIENT_KOD", 6),
            text("KLIENT_MIASTO", 30),
            text("KLIENT_BANK", 50),
            text("KLIENT_KONTO", 40),
            text("Klient_NIP", 13),
            text("ZA_DOKUMENT_NAZWA", 150),
            number("WARTOSC", dbCurrency, zero()),
            number("DATA_SESJI", dbDate)};
}

std::vector<IndexSpec> plain(std::initializer_list<const char *> names)
{
    std::vector<IndexSpec> out;
    for (const char *n : names)
        out.push_back(IndexSpec{QString::fromLatin1(n), QString::fromLatin1(n), false});
    return out;
}

IndexSpec primary(const char *column) { return IndexSpec{QStringLiteral("PrimaryKey"), QString::fromLatin1(column), true}; }

} // namespace

std::vector<Column> AccountSlot(int n)
{
    const bool named = n > 10;
    return {Column{QStringLiteral("BANK_NAZWA%1").arg(n), dbText, 50,
                   vb::Variant(named ? QStringLiteral("nazwa banku") : QString()), false},
            Column{QStringLiteral("BANK_KONTO%1").arg(n), dbText, 40,
                   vb::Variant(named ? QStringLiteral("numer konta") : QString()), false},
            Column{QStringLiteral("STAN_KONTA%1").arg(n), dbCurrency, 0, zero(), false}};
}

const std::vector<Table> &CreatedTables()
{
    static const std::vector<Table> tables = [] {
        std::vector<IndexSpec> cyk = plain({"DZIEN_ALARMU", "DZIEN_PLATNOSCI", "LASTWYSTAWM"});
        cyk.push_back(primary("NAZWA"));
        std::vector<IndexSpec> kon = plain({"NAZWA"});
        kon.push_back(primary("ID"));
        kon.push_back(IndexSpec{QStringLiteral("WYBRANY"), QStringLiteral("WYBRANY"), false});
        std::vector<IndexSpec> prz = plain({"BANK_FIRMY", "DATA_DOKUMENTU", "DATA_SESJI", "KLIENT_ID"});
        prz.push_back(primary("ID"));
        prz.push_back(IndexSpec{QStringLiteral("RODZAJ"), QStringLiteral("RODZAJ"), false});
        return std::vector<Table>{{QStringLiteral("CYKLICZNE"), cykliczne(), cyk},
                                  {QStringLiteral("FIRMA"), firmaCreated(), {}},
                                  {QStringLiteral("KONTRAHENCI"), kontrahenci(), kon},
                                  {QStringLiteral("PRZELEWY"), przelewyCreated(), prz}};
    }();
    return tables;
}

const std::vector<Table> &FullSchema()
{
    static const std::vector<Table> tables = [] {
        std::vector<Table> t = CreatedTables();
        // FIRMA: slots 4-10, the short names and payer identifiers, slots 11-40.
        std::vector<Column> &firma = t[1].columns;
        for (int n = 4; n <= 10; ++n)
            append(firma, AccountSlot(n));
        append(firma, {text("NAZWA_SKROCONA", 50, empty()), text("NAZWA_SKROCONACD", 50, empty()),
                       number("TYPIDENTZUS", dbInteger, zero()), text("IDENTZUS", 14, empty()),
                       number("TYPIDENTPOD", dbInteger, zero()), text("IDENTPOD", 14, empty())});
        for (int n = 11; n <= AccountSlots; ++n)
            append(firma, AccountSlot(n));
        append(t[3].columns,
               {number("ZUS_NrRachunku", dbInteger, zero()), number("ZUS_TypWplaty", dbInteger, zero()),
                number("ZUS_Rok", dbInteger, zero()), number("ZUS_Miesiac", dbInteger, zero()),
                text("ZUS_NrDeklaracji", 2, empty()), number("ZUS_CzyZus", dbInteger, zero()),
                number("POD_Rok", dbInteger, zero()), number("POD_TypOkresu", dbInteger, zero()),
                text("POD_NrOkresu", 4, empty()), text("POD_Symbol", 10, empty()),
                text("POD_Identyfikacja", 50, empty()), number("POD_CzyPodatki", dbInteger, zero())});
        t.push_back(Table{QStringLiteral("Ustawienia"),
                          {number("Data", dbBoolean), number("Wstawiany", dbBoolean), number("Nowe", dbBoolean),
                           number("CzteryOdcinki", dbBoolean), number("CzteryNaStronie", dbBoolean),
                           number("Szary", dbBoolean), number("Eliksir", dbInteger)},
                          {}});
        t.push_back(Table{QStringLiteral("Ustawienia2"),
                          {number("MargLewy", dbInteger, zero()), number("MargPrawy", dbInteger, zero())},
                          {}});
        t.push_back(Table{QString::fromLatin1(HandledCallsTable),
                          {text("ID_ZLECENIA", HandledCallIdLength), number("PRZELEW_ID", dbLong), number("DATA_SESJI", dbDate)},
                          {primary("ID_ZLECENIA")}});
        return t;
    }();
    return tables;
}

clsStrukturaBazy::clsStrukturaBazy()
    : clsStrukturaBazy([] { return std::make_unique<components::clsBudowaBazy>(); })
{
}

clsStrukturaBazy::clsStrukturaBazy(BuilderFactory builder) : builder_(std::move(builder)) {}

void clsStrukturaBazy::CreateDatabase(const QString &PlikBazy, const QString &, const vb::Variant &)
{
    std::unique_ptr<components::IBudowaBazy> b = builder_();
    if (!b->OtworzPlik(PlikBazy))
        return;
    for (const Table &t : CreatedTables()) {
        if (!b->NowaTabela(t.name))
            continue;
        for (const Column &c : t.columns)
            b->DodajPole(c.name, c.type, c.size,
                         c.autoIncrement ? std::optional<vb::Variant>(vb::Variant(true)) : std::nullopt, c.def);
        for (const IndexSpec &x : t.indexes)
            b->DodajIndeks(x.name, x.column, x.primary ? -1 : 0, x.primary ? -1 : 0);
        b->ZakonczTabele();
    }
    b->ZamknijPlik();
}

} // namespace vostira::schema
