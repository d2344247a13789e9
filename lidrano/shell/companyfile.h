#pragma once
// Opening and closing a company file, as data functions the main window calls: the checks of the
// file, the upgrade of its schema and the loading of the company session, with everything that
// went wrong put in words for the user.
#include "common/progress.h"
#include <QString>
#include <QStringList>

namespace vb {
class VbError;
}

namespace lidrano {

struct CompanyOpening {
    bool opened = false;
    QString path;          // the file as opened (absolute)
    // Why the company is not open, naming the file and the reason; empty when there was nothing
    // to open (an empty path: a cancelled choice).
    QString error;
    // The company is open, but: it is read-only, or some of its values could not be read.
    QStringList warnings;
    bool readOnly = false;
    // The file is too large for its pages to be checked before the window shows: the caller
    // runs CheckOpenCompanyFile() once the company is on the screen.
    bool checkLater = false;
};

// Opens a company: the path (absolute, relative to the data folder, or a bare file name of the
// databases folder), in this order:
//  - a missing file, a folder, a file that cannot be read, a file that is no database or is
//    damaged, a file another program holds: not opened, with the reason;
//  - a company database of a newer version than LatestVersion(): not opened, the file left
//    exactly as it was;
//  - a file that cannot be written (read-only): opened for reading when its schema is current,
//    refused when it would need the upgrade;
//  - otherwise the settings section is selected, the working year read, the schema upgraded in
//    one transaction, and the company session loaded; what could not be read is in warnings.
// The company session is reset first; after a failure it stays reset and CompanyDb is unset.
// ReadOnly opens any file as a file the program may not write is opened.
enum class CompanyAccess { AsTheFileAllows, ReadOnly };
CompanyOpening OpenCompanyFile(const QString &path, const common::Progress &progress = {},
                               CompanyAccess access = CompanyAccess::AsTheFileAllows);

// Checks the pages of the open company's file (the check an opening leaves for later on a large
// file): the one message about its damage, empty for a sound file. A damaged file takes no save
// from then on.
QString CheckOpenCompanyFile();

// The size of file above which an opening leaves the check of its pages for later (the check
// reads the whole file: about 0.2 s for a company of 60,000 rows). Tests set it.
qint64 OpeningCheckLimit();
void SetOpeningCheckLimit(qint64 bytes);

// Closes the open company's connection (when there is one) and resets the company session.
void CloseCompanyFile();

// The user's message of a failed opening: the file, then the reason.
QString OpeningFailureText(const QString &path, const QString &reason);
// The reason, in words, of a database error met while opening a file.
QString OpeningErrorReason(const vb::VbError &error);

} // namespace lidrano
