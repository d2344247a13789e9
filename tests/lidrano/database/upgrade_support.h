/*
 * Builds company database files, runs the first upgrade stage over them and reads the result back
 * as maps of strings, so that a test can compare whole databases with one equality check.
 * ReadSchema tells what the file holds and SchemaV71 what it should hold; both must spell names in
 * upper case and types in the same words. The expectation starts from the golden list of version 1
 * and adds the columns and tables of the stage in their order. The working year travels through
 * the shared session, not through the database.
 */
#pragma once
// Shared by the upgrade tests: a new company database, its schema and contents read back as
// plain data, and the schema expected at version 71 for a working year.
#include "common/programstate.h"
#include "common/session.h"
#include "golden_v1.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/upgrade.h"
#include "platform/dao/dao.h"
#include "platform/vb/app.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <map>
#include <vector>

namespace upgradetest {

// Creates a new company database file (version 1) and returns its path.
inline QString NewCompany(const QString &name)
{
    QDir().mkpath(vb::App::DataHome() + QStringLiteral("/bazy"));
    const QString path = vb::App::DataHome() + QStringLiteral("/bazy/") + name + QStringLiteral(".db");
    // A file left by an earlier run goes first, so the creation starts from nothing. Tests that
    // share a name would therefore delete each other's company.
    QFile::remove(path);
    // A fixed day of creation: what a new company seeds (the mileage rates in force) must not
    // follow the machine's clock.
    lidrano::clsStrukturaBazy({}, [] { return vb::Date::fromQDate(QDate(2024, 3, 1)); })
        .CreateDatabase(path, QStringLiteral("Firma testowa"), vb::Variant(1));
    return path;
}

// The caller closes the database, and does so before a helper that takes a path opens the same
// file again.
inline dao::Database Open(const QString &path) { return dao::DBEngine::Workspaces(0).OpenDatabase(path); }

// Opens the company as the company open does (working year, then the upgrade), with the
// first stage of the chain alone: these tests look at the schema as that stage leaves it.
inline int OpenAndUpgrade(const QString &path, int taxYear)
{
    // RunSteps receives only the database and the steps, so the year has to be in the session
    // before it starts. It stays set there after the call.
    common::Session().TaxYear = std::int16_t(taxYear);
    dao::Database db = Open(path);
    // Gives the version reached, 71 after the whole stage. A step that fails comes out as an
    // UpgradeError, not as a lower number.
    const int v = lidrano::upgrade::RunSteps(db, lidrano::UpgradeStage1Steps());
    db.Close();
    return v;
}

// Reads the first column of the first row as text. A Null and a result without rows both give
// "Null", while a zero-length text gives "", so a test can tell a filled column from an unfilled
// one.
inline QString Scalar(dao::Database &db, const QString &sql)
{
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    const vb::Variant v = rs.EOF() ? vb::Variant(vb::Null) : rs.Fields()[0].Value();
    rs.Close();
    return v.isNull() ? QStringLiteral("Null") : v.toString();
}

// Without a version row Scalar gives "Null", which toInt turns into 0.
inline int Version(dao::Database &db) { return Scalar(db, QStringLiteral("SELECT Wersja FROM tWersja")).toInt(); }

// Changes the number alone and leaves the tables as upgraded, so that the next OpenAndUpgrade runs
// the later steps again over columns and rows that already exist.
inline void SetVersion(const QString &path, int v)
{
    dao::Database db = Open(path);
    db.Execute(QStringLiteral("UPDATE tWersja SET Wersja=?"), dao::dbFailOnError, {vb::Variant(v)});
    db.Close();
}

inline bool IsUserTable(const QString &n)
{
    // The engine's own tables stay out of both schema and contents, since no expected schema lists
    // them.
    return !n.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) && !n.startsWith(QLatin1String("MSys"));
}

// "NAME Type" per column, "NAME Text size" for text; tables by upper-case name.
using Schema = std::map<QString, QStringList>;

// These words must match the type words of the golden list and of Cols. A type not listed here
// reads as its number, so it shows up in a failed comparison.
inline QString TypeName(int t)
{
    switch (t) {
    case dao::dbBoolean: return QStringLiteral("Boolean");
    case dao::dbInteger: return QStringLiteral("Integer");
    case dao::dbLong: return QStringLiteral("Long");
    case dao::dbCurrency: return QStringLiteral("Currency");
    case dao::dbDate: return QStringLiteral("Date");
    case dao::dbText: return QStringLiteral("Text");
    default: return QStringLiteral("type%1").arg(t);
    }
}

// The size counts for text only: POWIAT of 50 gives "POWIAT Text 50", but GRUPA gives "GRUPA
// Integer" whatever size the engine reports.
inline QString ColumnText(const QString &name, const QString &type, int size)
{
    return type == QLatin1String("Text") ? QStringLiteral("%1 Text %2").arg(name).arg(size)
                                         : QStringLiteral("%1 %2").arg(name, type);
}

// Columns keep their position in the table, so a column added in another order counts as a
// difference. Defaults and indexes are not read.
inline Schema ReadSchema(dao::Database &db)
{
    Schema out;
    dao::TableDefs tds = db.TableDefs();
    for (int i = 0; i < tds.Count(); ++i) {
        dao::TableDef td = tds[i];
        if (!IsUserTable(td.Name()))
            continue;
        QStringList cols;
        dao::Fields fs = td.Fields();
        for (int j = 0; j < fs.Count(); ++j)
            cols << ColumnText(fs[j].Name().toUpper(), TypeName(fs[j].Type()), fs[j].Size());
        out[td.Name().toUpper()] = cols;
    }
    return out;
}

// Every row of every table as text, in stored order, for before-and-after comparisons.
inline std::map<QString, QStringList> ReadContents(dao::Database &db)
{
    std::map<QString, QStringList> out;
    dao::TableDefs tds = db.TableDefs();
    QStringList names;
    for (int i = 0; i < tds.Count(); ++i)
        if (IsUserTable(tds[i].Name()))
            names << tds[i].Name();
    for (const QString &n : names) {
        QStringList rows;
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + n, dao::dbOpenSnapshot);
        for (; !rs.EOF(); rs.MoveNext()) {
            QStringList cells;
            for (int j = 0; j < rs.Fields().Count(); ++j) {
                const vb::Variant v = rs.Fields()[j].Value();
                // A Null and an empty text stay distinct: 1, Null and '' become "1|Null|".
                cells << (v.isNull() ? QStringLiteral("Null") : v.toString());
            }
            rows << cells.join(u'|');
        }
        rs.Close();
        // A table without rows still gets its entry, so losing an empty table is noticed too.
        out[n.toUpper()] = rows;
    }
    return out;
}

// The tables of a new database at version 1, from the golden list of the creation.
inline Schema SchemaV1()
{
    Schema out;
    QString table;
    for (const QString &raw : QString::fromUtf8(kGoldenSchemaV1).split(u'\n')) {
        const QStringList w = raw.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (w.isEmpty() || w[0].startsWith(u'#') || w[0] == QLatin1String("index"))
            continue;
        // A table line only sets the name for the column lines after it. Each column line needs
        // three words, name, type and size, because w[2] is read for numbers as well.
        if (w[0] == QLatin1String("table"))
            table = w[1].toUpper();
        else
            out[table] << ColumnText(w[0].toUpper(), w[1], w[2].toInt());
    }
    return out;
}

// Unlike in the golden list, the size may be left out for types other than Text.
inline QStringList Cols(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *c : list) {
        const QStringList w = QString::fromLatin1(c).split(u' ');
        out << ColumnText(w[0].toUpper(), w[1], w.size() > 2 ? w[2].toInt() : 0);
    }
    return out;
}

// Two digits with a leading zero: 2005 gives "05", 2010 gives "10".
inline QString YY(int year) { return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')); }

// The schema after the first stage of the upgrade on a new database, for a working year.
inline Schema SchemaV71(int taxYear)
{
    // Stays unchanged as the source of the year tables. The WYPOSAZENIE added to EWIDZAK_VAT99 in
    // s below must not reach them through the copy.
    const Schema v1 = SchemaV1();
    Schema s = v1;
    s[QStringLiteral("REMANENTY")] << Cols({"GRUPA Integer"});
    s[QStringLiteral("WSPOLNICY")] << Cols({"POWIAT Text 50"});
    s[QStringLiteral("EWIDZAK_VAT99")] << Cols({"WYPOSAZENIE Integer"});
    s[QStringLiteral("USTAWIENIA")] =
        Cols({"UBRUTTOWIENIE_Z Integer", "CALA_SPRZEDAZ Integer", "DRUK_ZER Integer", "OBROTY Integer", "FIRSTLOAD Integer"});
    s[QStringLiteral("DEKLARACJE")] = Cols({"ID Long", "MIESIAC Integer", "ROK Integer", "TYP Integer", "NR_POLA Integer",
                                            "KWOTA Currency", "TEKST Text 200", "PIT5_NAZWISKO Text 50", "PIT5_IMIE Text 50"});
    // Shared by AMORTYZACJA and the yearly AMOR tables, which differ in the type of STAWKA between
    // head and tail: Integer in the first, Currency in the others.
    const QStringList assetHead = Cols({"ID Long", "MIESIAC Integer", "ROK Integer", "NAZWA Text 50", "NR_EWID Text 10",
                                        "NR_KRST Text 10", "OPIS Text 50", "DATA_WPROWADZENIA Date", "DATA_POCZATKU Date"});
    const QStringList assetTail = Cols({"METODA Integer", "WSPOLCZYNNIK Integer", "WARTOSC Currency", "UMORZENIE Currency",
                                        "GRUPA Integer"});
    QStringList amortyzacja = assetHead + Cols({"STAWKA Integer"}) + assetTail + Cols({"WARTOSC_PODAT Currency"});
    // Fourteen columns for each of eleven years, 154 in all, grouped by year: M1_2000 to M12_2000,
    // the two year values, then M1_2001.
    for (int year = 2000; year <= 2010; ++year) {
        for (int m = 1; m <= 12; ++m)
            amortyzacja << QStringLiteral("M%1_%2 Currency").arg(m).arg(year);
        amortyzacja << QStringLiteral("WARTOSC_POCZ_%1 Currency").arg(year)
                    << QStringLiteral("WARTOSC_KONC_%1 Currency").arg(year);
    }
    amortyzacja << Cols({"STATUS Integer", "NR_EWID_2 Text 20"});
    s[QStringLiteral("AMORTYZACJA")] = amortyzacja;
    s[QStringLiteral("TPARAMETRY")] = Cols({"KSIEGA Integer", "VAT Integer", "OBROTY Integer", "AKCYZA Integer",
                                            "BAZA_VOSTIRA Text 255", "BAZA_DOMELTA Text 255", "WYSTAW_VOSTIRA Integer",
                                            "WYSTAW_DOMELTA Integer"});
    QStringList amor = assetHead + Cols({"STAWKA Currency"}) + assetTail;
    for (int m = 1; m <= 12; ++m)
        amor << QStringLiteral("M%1 Currency").arg(m);
    amor << Cols({"WARTOSC_POCZ Currency", "WARTOSC_KONC Currency"});
    s[QStringLiteral("AMOR99")] = amor;
    s[QStringLiteral("STALE99")] = v1.at(QStringLiteral("STALE"));

    for (int year = 2000; year <= 2010; ++year) {
        const QString yy = YY(year);
        // True for one pass at most: 2005 marks the 05 registers, 2023 marks none.
        const bool working = year == taxYear;
        s[QStringLiteral("AMOR") + yy] = amor;
        s[QStringLiteral("STALE") + yy] = v1.at(QStringLiteral("STALE"));
        s[QStringLiteral("KSIEGA") + yy] = v1.at(QStringLiteral("KSIEGA99"));
        s[QStringLiteral("BR") + yy] = v1.at(QStringLiteral("BR99"));
        QStringList ryczalt = v1.at(QStringLiteral("RYCZALT99"));
        if (year <= 2009)
            ryczalt << Cols({"SPRZEDAZ_4 Currency", "SPRZEDAZ_5 Currency", "SPRZEDAZ_6 Currency"});
        s[QStringLiteral("RYCZALT") + yy] = ryczalt;

        QStringList sales = v1.at(QStringLiteral("EWIDSPRZ_VAT99"));
        // RAPFISK stands before RAPORT_FISK, so the working year's column cannot be added at the
        // end.
        if (working)
            sales << Cols({"RAPFISK Integer"});
        sales << Cols({"RAPORT_FISK Integer"});
        if (year <= 2009)
            sales << Cols({"ROZLICZONY Integer", "ZAPLACONO Currency", "POZOSTALO Currency"});
        s[QStringLiteral("EWIDSPRZ_VAT") + yy] = sales;

        QStringList purchases = v1.at(QStringLiteral("EWIDZAK_VAT99"));
        // The order of these blocks is the column order. With working year 2005, table 05 gains 1
        // + 7 + 6 + 1 = 15 columns and table 03 gains 7; with 2023, table 10 equals its template.
        if (working)
            purchases << Cols({"AKCYZA_STAWKA Integer"});
        if (year <= 2009)
            purchases << Cols({"WYPOSAZENIE Integer", "ROZLICZONY Integer", "CZYNNOSC Integer", "STAWKA Currency",
                               "PODATEK Currency", "ZAPLACONO Currency", "POZOSTALO Currency"});
        if (working)
            purchases << Cols({"VAT_ODLICZONY Currency", "VAT_PALIWA Currency", "VAT_NABYCIE Currency",
                               "CZY_VAT_ODLICZONY Integer", "CZY_VAT_PALIWA Integer", "CZY_VAT_NABYCIE Integer"});
        if (year >= 2004 && year <= 2009)
            purchases << Cols({"RODZAJ_WNT Currency"});
        s[QStringLiteral("EWIDZAK_VAT") + yy] = purchases;
    }
    return s;
}

} // namespace upgradetest
