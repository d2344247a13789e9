#pragma once
// Shared by the creation tests: the golden list read into tables, and a builder that records
// the calls it gets and can be told to refuse or fail.
#include "components/budowabazy.h"
#include "golden_v1.h"
#include "platform/dao/dao.h"
#include "platform/vb/error.h"
#include "support/sqlitetool.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace golden {

struct Field {
    QString name;
    QString type;       // Boolean, Integer, Long, Currency, Date, Text
    int size = 0;
    bool autoIncrement = false;
    QString defaultValue; // -, 0, 1, True, False, ''
};

struct Index {
    QString name;
    QString field;
    bool primaryUnique = false;
};

struct Table {
    QString name;
    std::vector<Field> fields;
    std::vector<Index> indexes;
};

inline int daoType(const QString &type)
{
    if (type == QLatin1String("Boolean")) return dao::dbBoolean;
    if (type == QLatin1String("Integer")) return dao::dbInteger;
    if (type == QLatin1String("Long")) return dao::dbLong;
    if (type == QLatin1String("Currency")) return dao::dbCurrency;
    if (type == QLatin1String("Date")) return dao::dbDate;
    if (type == QLatin1String("Text")) return dao::dbText;
    return -1;
}

inline std::vector<Table> Tables()
{
    std::vector<Table> out;
    const QStringList lines = QString::fromUtf8(kGoldenSchemaV1).split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w[0] == QLatin1String("table")) {
            out.push_back(Table{w[1], {}, {}});
        } else if (w[0] == QLatin1String("index")) {
            out.back().indexes.push_back(Index{w[1], w[2], w[3] == QLatin1String("primary-unique")});
        } else {
            out.back().fields.push_back(Field{w[0], w[1], w[2].toInt(), w[3] == QLatin1String("auto"), w[4]});
        }
    }
    return out;
}

// The value a row added without values holds in the field.
inline vb::Variant RowDefault(const Field &f)
{
    const QString &d = f.defaultValue;
    if (d == QLatin1String("-"))
        return vb::Null;
    if (d == QLatin1String("''"))
        return vb::Variant(QString());
    if (f.type == QLatin1String("Boolean"))
        return vb::Variant(d == QLatin1String("True"));
    // Numbers, and the False given to a Currency column.
    const int n = d == QLatin1String("True") ? -1 : d == QLatin1String("False") ? 0 : d.toInt();
    if (f.type == QLatin1String("Currency"))
        return vb::Variant(vb::Currency::fromUnits(n));
    if (f.type == QLatin1String("Integer"))
        return vb::Variant(std::int16_t(n));
    return vb::Variant(n);
}

} // namespace golden

// A builder that passes every call to the real one and writes it down. `refuseOpen` makes
// OtworzPlik answer False without opening; `failOnTable` raises an error at that NowaTabela
// (counted from 1); `skipTables` answers False for the named tables as if they existed.
class RecordingBuilder : public components::IBudowaBazy {
public:
    struct Shared {
        QStringList calls;
        bool refuseOpen = false;
        int failOnTable = 0;
        QStringList skipTables;
    };

    explicit RecordingBuilder(std::shared_ptr<Shared> s) : s_(std::move(s)) {}

    static QString arg(const std::optional<vb::Variant> &v)
    {
        if (!v)
            return QStringLiteral("-");
        switch (v->type()) {
        case vb::VarType::Integer: return QStringLiteral("Integer:%1").arg(v->toInt());
        case vb::VarType::Long: return QStringLiteral("Long:%1").arg(v->toLong());
        case vb::VarType::Boolean: return v->toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case vb::VarType::String: return QStringLiteral("String:'%1'").arg(v->toString());
        default: return QStringLiteral("other");
        }
    }

    bool OtworzPlik(const QString &path) override
    {
        s_->calls << QStringLiteral("OtworzPlik");
        if (s_->refuseOpen)
            return false;
        return real_.OtworzPlik(path);
    }
    bool NowaTabela(const QString &name) override
    {
        s_->calls << QStringLiteral("NowaTabela %1").arg(name);
        ++tables_;
        if (s_->failOnTable == tables_)
            throw vb::VbError(3000, QStringLiteral("builder failed on purpose"));
        if (s_->skipTables.contains(name))
            return false;
        return real_.NowaTabela(name);
    }
    bool DodajPole(const QString &name, int type, int size, const std::optional<vb::Variant> &autoIncrement,
                   const std::optional<vb::Variant> &defaultValue, const QString &text) override
    {
        s_->calls << QStringLiteral("DodajPole %1 %2 %3 %4 %5 [%6]")
                         .arg(name).arg(type).arg(size).arg(arg(autoIncrement), arg(defaultValue), text);
        return real_.DodajPole(name, type, size, autoIncrement, defaultValue, text);
    }
    bool DodajIndeks(const QString &name, const QString &field, int primary, int unique) override
    {
        s_->calls << QStringLiteral("DodajIndeks %1 %2 %3 %4").arg(name, field).arg(primary).arg(unique);
        return real_.DodajIndeks(name, field, primary, unique);
    }
    bool ZakonczTabele() override
    {
        s_->calls << QStringLiteral("ZakonczTabele");
        return real_.ZakonczTabele();
    }
    void ZamknijPlik() override
    {
        s_->calls << QStringLiteral("ZamknijPlik");
        real_.ZamknijPlik();
    }

private:
    std::shared_ptr<Shared> s_;
    components::clsBudowaBazy real_;
    int tables_ = 0;
};

