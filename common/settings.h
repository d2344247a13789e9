#pragma once
// The settings store of the programs: the per-user settings (application / section / key ->
// text, Booleans as "True"/"False") and the company parameters kept in the one-row table
// tParametry of the company database.
//
// Areas:
//   <registry app> "Load"              the program's own settings (first-run values below)
//   <registry app> "USER_" + user      rights of a user, one Boolean key per rights area
//   <registry app> "Secur"             password hashes, one key per user name
//   <product name> "PRINT"             "KOPIE": number of print copies
//   <exe name>     "Load"              "show_picture"
//   "Halvik"       "ListaFirm"         program code + company name -> the company's number
//   "Halvik"       section prefix + n  settings of company n (each program writes its creation values)
//
// The three programs share this code; they differ in their names (ProgramInfo).
#include "platform/vb/variant.h"
#include <QList>
#include <QStringList>
#include <QString>
#include <utility>

namespace common {

enum class ProgramKind { Lidrano, Vostira, Domelta };

struct ProgramInfo {
    ProgramKind kind;
    QString registryApp;           // "Lidrano2", "Vostira", "Domelta"
    QString productName;           // "Lidrano", "Vostira", "Domelta": titles, the "PRINT" area
    QString exeName;               // "lidrano", "vostira", "domelta"
    QString companyKeyPrefix;      // "Ld", "Vs", "Dm": keys of "ListaFirm"
    QString companySectionPrefix;  // "Sld", "Svs", "Sdm": the company's section
};

// The program this process is; lidrano unless start-up says otherwise.
const ProgramInfo &CurrentProgram();
void SetCurrentProgram(ProgramKind kind);
const ProgramInfo &ProgramInfoOf(ProgramKind kind);

inline constexpr const char *SharedApp = "Halvik";
inline constexpr const char *CompanyListSection = "ListaFirm";
inline constexpr const char *LoadSection = "Load";
inline constexpr const char *PrintSection = "PRINT";
inline constexpr const char *SecuritySection = "Secur";
inline constexpr const char *RightsSectionPrefix = "USER_";
inline constexpr const char *AdministratorName = "Administrator";

// The keys of section "Load" with the values the first run writes, in the order it writes them.
QList<std::pair<QString, QString>> FirstRunLoadSettings();
// The rights areas the first run grants the Administrator, in the order it writes them after "Admin".
QStringList AdminRightsAreas();

// Writes the first-run values of section "Load" and those of InitAdminRights, all in one write
// of the settings file.
void InitProgramSettings();
// Start-up's first-run step: when "FirstLoad" of section "Load" reads True (or is missing, or
// is no Boolean), InitProgramSettings; true when it wrote them. Otherwise, when no password of
// the Administrator is stored, InitAdminRights (nobody could log in without it).
bool InitProgramSettingsOnFirstRun();
// The Administrator's rights ("USER_Administrator": Admin, Dokumenty, ... all "True") and
// initial password: the hash of the installation's default password (passwords.h), never the
// password itself; the users component asks for a new one at the first login with it.
void InitAdminRights();

// CompanySection = the section prefix followed by the company's number from "ListaFirm"
// (the section prefix alone when the company has no entry).
void SelectCompanySection(const QString &companyName);
// The company's section name for a company name, without selecting it.
QString CompanySectionOf(const QString &companyName);

// The text stored under the key in the open company's section, "0" when there is none.
QString GetCompanySetting(const QString &key);
// Stores the value as text in the open company's section.
void SaveCompanySetting(const QString &key, const vb::Variant &value);
// Several settings of the open company in one write of the file: a reader never sees half of them.
void SaveCompanySettings(const QList<std::pair<QString, QString>> &keysAndValues);

// A column of the first row of tParametry in CompanyDb. No open database or no such table
// raises the database's error; a Null value is an empty text; a missing column or an empty
// table give an empty result; an empty result gives the default when one is passed.
vb::Variant GetParametr(const QString &column, const vb::Variant &def = vb::Variant());

} // namespace common
