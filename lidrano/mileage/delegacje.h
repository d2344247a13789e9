#pragma once
// Business-trip orders (DEL_ewid) with the dictionaries their choice lists come from: persons
// with their job titles, routes with their km and purpose, purposes and means of transport.
// Saving an order writes the dictionaries and the order in one transaction.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace lidrano::mileage {

// Widths of the stored texts.
constexpr int OsobaWidth = 20;          // a person's name wherever it is stored
constexpr int DelTrasaWidth = 30;       // the route (dictionary and order)
constexpr int DelTrasaCelWidth = 20;    // the purpose a route remembers
constexpr int DelTekstWidth = 30;       // purpose and means in the order
constexpr int DelSlownikWidth = 50;     // job title, purpose and means in their dictionaries
constexpr int NumerWidth = 20;

struct Osoba {
    QString nazwisko, stanowisko;
};
struct DelTrasa {
    QString trasa;
    vb::Currency km;
    QString cel;
};

struct Delegacja {
    QString nazwisko, stanowisko, numer;
    std::optional<vb::Date> data;
    QString dokad;                      // DO: the destination (route)
    vb::Currency km;
    std::optional<vb::Date> od, doDnia;
    QString cel, srodek;
    bool operator==(const Delegacja &) const = default;
};

std::vector<Osoba> ReadPersons(dao::Database db);
std::vector<DelTrasa> ReadDelRoutes(dao::Database db);
QStringList ReadDelPurposes(dao::Database db);
QStringList ReadMeans(dao::Database db);

// The person's orders, by date (NAZWISKO compared as its first 20 characters).
std::vector<Delegacja> ReadOrders(dao::Database db, const QString &nazwisko);
// The first order with that number of that person (what the print-out prints).
std::optional<Delegacja> FindOrder(dao::Database db, const QString &numer, const QString &nazwisko);

// The first thing that keeps the order from being saved: the route, km or purpose missing, a
// date that is no date, a return before the departure, a text too long for its column; empty
// when it can be saved.
QString OrderProblem(const Delegacja &d);

// What the user decided about a listed person whose boxes were changed.
enum class PersonChange { None, Rewrite, Restore };

// Saves the order: the person (added when the pair of name and job title is not listed), the
// route, purpose and means in their dictionaries, and the order, in one transaction. Returns the
// message of a failure (nothing stored), empty on success.
QString SaveOrder(dao::Database db, const Delegacja &d);
// Whether the pair of name and job title is listed.
bool PersonListed(dao::Database db, const QString &nazwisko, const QString &stanowisko);

// Deletes the one stored order that holds exactly these values (one of two equal orders); false
// when there is none.
bool DeleteOrder(dao::Database db, const Delegacja &d);
// Removes the person's entries with that job title; the orders stay.
void DeletePerson(dao::Database db, const QString &nazwisko, const QString &stanowisko);

} // namespace lidrano::mileage
