#include "lidrano/exchange/bladzapisu.h"
#include "common/errortexts.h"
#include "platform/dao/dao.h"
#include <QDir>
#include <QRegularExpression>
#include <cerrno>

namespace lidrano::exchange {

namespace {

QString brakMiejsca() { return QStringLiteral("za mało miejsca na dysku"); }

} // namespace

QString NieZapisanoPliku(const QString &path, const QString &powod)
{
    QString text = QStringLiteral("Nie można zapisać pliku '%1': %2").arg(QDir::toNativeSeparators(path), powod);
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

QString PowodBleduZapisu(const QString &systemText)
{
    // Qt words a failure with qt_error_string of its error number: the same words name it here.
    bool bezMiejsca = systemText == qt_error_string(ENOSPC) || systemText == qt_error_string(EFBIG);
#ifdef EDQUOT
    bezMiejsca = bezMiejsca || systemText == qt_error_string(EDQUOT);
#endif
    return bezMiejsca ? brakMiejsca() : systemText;
}

QString OpisBleduWymiany(const vb::VbError &e)
{
    if (e.Number() != dao::err::DiskFull)
        return e.Description();
    // The database layer quotes the file it could not write; the company file's own full disk
    // quotes none and is said as every full disk is.
    static const QRegularExpression quoted(QStringLiteral("'(.+)'"));
    const QRegularExpressionMatch m = quoted.match(e.Description());
    if (!m.hasMatch())
        return common::PolishErrorText(e.Number(), e.Description());
    return NieZapisanoPliku(m.captured(1), brakMiejsca());
}

} // namespace lidrano::exchange
