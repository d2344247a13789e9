#include "domelta/server/clsserwer.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "domelta/database/upgrade.h"
#include "domelta/shell/company.h"
#include "domelta/shell/state.h"
#include "platform/registry/registry.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QFileInfo>
#include <QCryptographicHash>

namespace domelta {

namespace {

// NUMER_R of KPKW.
constexpr int NumerRMax = 30;

QString &lastNumerR()
{
    static QString s;
    return s;
}

// Payments stored but not printed, kept in the program's settings so that a retry reaches them
// from a new server process too: key the digest of the call's values, value "number|NUMER_R".
const char *const NiewydrukowaneSection = "SerwerNiewydrukowane";

struct Niewydrukowany {
    std::int32_t numer = 0;
    QString numerR;
};

QString niewydrukowaneApp() { return QString::fromLatin1(ProductApp); }

QString niewydrukowanyKey(const QString &values)
{
    return QString::fromLatin1(QCryptographicHash::hash(values.toUtf8(), QCryptographicHash::Sha256).toHex());
}

std::optional<Niewydrukowany> niewydrukowany(const QString &values)
{
    const QString stored = vb::GetSetting(niewydrukowaneApp(), QString::fromLatin1(NiewydrukowaneSection), niewydrukowanyKey(values));
    const qsizetype bar = stored.indexOf(u'|');
    if (bar <= 0)
        return std::nullopt;
    bool ok = false;
    const std::int32_t numer = stored.left(bar).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return Niewydrukowany{numer, stored.mid(bar + 1)};
}

// The call's values as one text, types included: the same payment sent again gives the same.
QString platnoscKey(const std::vector<vb::Variant> &items)
{
    QStringList parts;
    for (const vb::Variant &v : items) {
        QString t;
        if (v.isEmpty())
            t = QStringLiteral("E");
        else if (v.isNull())
            t = QStringLiteral("N");
        else if (v.holds<vb::Date>())
            t = QStringLiteral("D") + QString::number(v.get<vb::Date>().serial(), 'g', 17);
        else if (v.holds<vb::Currency>())
            t = QStringLiteral("C") + QString::number(v.get<vb::Currency>().raw());
        else
            t = QString::number(int(v.type())) + QLatin1Char(':') + v.toString();
        parts << t;
    }
    return parts.join(QChar(0x1f));
}

// Raises and lowers the busy cursor around a call.
class PlatnoscBusy {
public:
    PlatnoscBusy() { common::SetBusyCursor(0); }
    ~PlatnoscBusy() { common::SetBusyCursor(-1); }
    PlatnoscBusy(const PlatnoscBusy &) = delete;
    PlatnoscBusy &operator=(const PlatnoscBusy &) = delete;
};

} // namespace

const QString &LastNumerR() { return lastNumerR(); }

void ZapomnijNiewydrukowane()
{
    vb::DeleteSetting(niewydrukowaneApp(), QString::fromLatin1(NiewydrukowaneSection));
}

clsSerwer::clsSerwer(Drukarz drukarz, Otwieracz otwieracz, Dziennik dziennik)
    : drukarz_(std::move(drukarz)), otwieracz_(std::move(otwieracz)), dziennik_(std::move(dziennik))
{
}

void clsSerwer::note(const QString &line) const
{
    if (dziennik_)
        dziennik_(line);
}

void clsSerwer::print(dao::Database *firma, const QString &numerR)
{
    DokumentSerwera d = dokument_;
    d.numerR = numerR;
    if (!drukarz_)
        vb::raise(482, QStringLiteral("Brak drukarki"));
    drukarz_(d, firma);
}

// A document printed on its own carries the number text of the process's last payment call.
void clsSerwer::DrukujKpKw() { print(common::CompanyDb.IsOpen() ? &common::CompanyDb : nullptr, lastNumerR()); }

void clsSerwer::ZwiekszStanKasyS(std::int16_t Kasa, vb::Currency Kwota)
{
    if (!common::CompanyDb.IsOpen())
        vb::raise(3420, QStringLiteral("Nie otwarto bazy firmy"));
    common::CompanyDb.Execute(QStringLiteral("UPDATE KASY SET STAN = STAN + ? WHERE ID = ?"), dao::dbFailOnError,
                              {vb::Variant(Kwota), vb::Variant(std::int32_t(Kasa))});
    if (CompanyOpen())
        LoadKasy(common::CompanyDb);
}

void clsSerwer::UruchomZBaza(const QString &NazwaBazy)
{
    if (!otwieracz_)
        vb::raise(429, QStringLiteral("Okno programu niedostępne"));
    otwieracz_(NazwaBazy);
}

bool clsSerwer::WystawPlatnosc(const std::vector<vb::Variant> &Parametry)
{
    PlatnoscBusy busy;
    QString blad;
    const std::optional<ParametryPlatnosci> p = CzytajParametryPlatnosci(Parametry, blad);
    if (!p) {
        note(QStringLiteral("WystawPlatnosc odrzucone: %1").arg(blad));
        return false;
    }
    // A connection of the call's own: the main window's company is never closed or replaced.
    dao::Database db;
    try {
        db = dao::DBEngine::Workspaces(0).OpenDatabase(p->baza);
        if (!JestBazaDomelty(db)) {
            // A file that no opening has raised yet lacks the setting columns.
            if (!(db.TableDefs().Contains(QStringLiteral("KASY")) && db.TableDefs().Contains(QStringLiteral("tWersja"))))
                vb::raise(3343, QStringLiteral("Plik %1 nie jest bazą firmy programu Domelta").arg(p->baza));
            UpgradeDb(db);
            if (!JestBazaDomelty(db))
                vb::raise(3343, QStringLiteral("Plik %1 nie jest bazą firmy programu Domelta").arg(p->baza));
        }
        lastNumerR() = NumerRKasy(db, p->dokument.kasa, vb::Today().year());
    } catch (const vb::VbError &e) {
        note(QStringLiteral("WystawPlatnosc: %1: %2").arg(p->baza, e.Description()));
        if (db.IsOpen())
            db.Close();
        return false;
    }
    dokument_ = p->dokument;
    dokument_.numerR = lastNumerR();

    const QString key = platnoscKey(Parametry);
    const std::optional<Niewydrukowany> retry = p->zapisz && p->drukuj ? niewydrukowany(key) : std::nullopt;
    const bool again = retry.has_value();
    bool stored = false;
    if (again) {
        dokument_.numer = retry->numer;
        dokument_.numerR = retry->numerR;
        lastNumerR() = retry->numerR;
        note(QStringLiteral("WystawPlatnosc: dokument %1 %2/%3 już zapisany, tylko wydruk")
                 .arg(dokument_.rodzaj)
                 .arg(dokument_.numer)
                 .arg(dokument_.numerR));
    } else if (p->zapisz) {
        // Refused before the notice, so that the user is not told of a store that cannot be.
        if (dokument_.numerR.size() > NumerRMax) {
            note(QStringLiteral("WystawPlatnosc odrzucone: numer NUMER_R '%1' ma %2 znaków, mieści się %3")
                     .arg(dokument_.numerR)
                     .arg(dokument_.numerR.size())
                     .arg(NumerRMax));
            db.Close();
            return false;
        }
        if (dokument_.rodzaj == QStringLiteral("KP"))
            forms::MsgBox(QStringLiteral("Zapis dokumentu KP do kasy"), forms::vbOKOnly, common::CurrentProgram().productName);
        try {
            const ZapisanyDokument z = ZapiszDokumentKasowy(db, dokument_);
            dokument_.numer = z.numer;
            stored = true;
        } catch (const vb::VbError &e) {
            note(QStringLiteral("WystawPlatnosc: zapis nieudany: %1").arg(e.Description()));
        }
        if (!stored) {
            db.Close();
            return false;
        }
    }

    bool ok = true;
    if (p->drukuj) {
        try {
            // Its own number text: a call served while this one waited may have composed another.
            print(&db, dokument_.numerR);
            if (again)
                vb::DeleteSetting(niewydrukowaneApp(), QString::fromLatin1(NiewydrukowaneSection), niewydrukowanyKey(key));
        } catch (const std::exception &e) {
            note(QStringLiteral("WystawPlatnosc: wydruk nieudany: %1").arg(QString::fromUtf8(e.what())));
            if (stored) {
                try {
                    vb::SaveSetting(niewydrukowaneApp(), QString::fromLatin1(NiewydrukowaneSection), niewydrukowanyKey(key),
                                    QStringLiteral("%1|%2").arg(dokument_.numer).arg(dokument_.numerR));
                } catch (const vb::VbError &e) {
                    note(QStringLiteral("WystawPlatnosc: nie zapamiętano niewydrukowanego dokumentu: %1").arg(e.Description()));
                }
            }
            ok = false;
        }
    }
    db.Close();
    return ok;
}

vb::Variant clsSerwer::Invoke(const QString &method, const std::vector<vb::Variant> &params)
{
    const auto is = [&method](const char *name) { return method.compare(QString::fromLatin1(name), Qt::CaseInsensitive) == 0; };
    if (is("WystawPlatnosc"))
        return vb::Variant(WystawPlatnosc(params));
    if (is("DrukujKpKw")) {
        DrukujKpKw();
        return {};
    }
    if (is("ZwiekszStanKasyS")) {
        if (params.size() != 2 || !params[0].isNumeric() || !params[1].isNumeric() || params[0].holds<bool>() ||
            params[1].holds<bool>())
            vb::raise(vb::err::TypeMismatch, QStringLiteral("Oczekiwano numeru kasy i kwoty"));
        ZwiekszStanKasyS(params[0].toInt(), params[1].toCurrency());
        return {};
    }
    if (is("UruchomZBaza")) {
        if (params.size() != 1 || !params[0].holds<QString>())
            vb::raise(vb::err::TypeMismatch, QStringLiteral("Oczekiwano nazwy bazy"));
        UruchomZBaza(params[0].get<QString>());
        return {};
    }
    if (is("LoadRozNumeru")) {
        LoadRozNumeru();
        return {};
    }
    vb::raise(438, QStringLiteral("Obiekt nie obsługuje metody %1").arg(method));
}

} // namespace domelta
