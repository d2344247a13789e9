#pragma once
// The company databases of the suite's two partner programs that go with the open company:
// vostira's (transfers) and domelta's (cash desk). The company keeps a path for each in its
// parameters (columns Baza_Vostira and Baza_Domelta); an empty one, or the default path that
// the parameters start with and no program makes, stands for the partner's own company of the
// same name, else the company the partner has open last.
#include <QString>

namespace lidrano {

enum class Partner { Vostira, Domelta };

// The path the company's parameters hold when nothing was chosen (absolute).
QString DefaultPartnerDatabase(Partner partner);

// The database the partner opens for the company whose parameter holds `stored` (as stored:
// relative to the data folder, or absolute): that file when it is there; for an empty or the
// default path the partner's company of the name `companyName`, else its current company ("" when
// the partner has no company yet); any other path as it is, for the partner to report.
QString PartnerDatabase(Partner partner, const QString &stored, const QString &companyName);

// The open company's name (FIRMA), "" without its row.
QString OpenCompanyName();

// The same for the open company: its parameter as loaded and its name.
QString PartnerDatabaseOfCompany(Partner partner);

} // namespace lidrano
