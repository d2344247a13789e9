#include "lidrano/registers/columnmap.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

StoredRow StoredRow::FromRecordset(const dao::Recordset &rs)
{
    StoredRow row;
    const dao::Fields fields = rs.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const dao::Field f = fields[i];
        row.values_.insert(f.Name().toUpper(), f.Value());
    }
    return row;
}

vb::Variant StoredRow::value(const char *column) const
{
    return values_.value(QString::fromLatin1(column).toUpper(), vb::Variant(vb::Null));
}

bool StoredRow::has(const char *column) const { return values_.contains(QString::fromLatin1(column).toUpper()); }

void StoredRow::set(const char *column, const vb::Variant &v) { values_.insert(QString::fromLatin1(column).toUpper(), v); }

namespace colmap {

void fromVariant(QString &out, const vb::Variant &v) { out = vb::CStr(v); }
void fromVariant(vb::Currency &out, const vb::Variant &v) { out = vb::CCur(v); }
void fromVariant(std::int16_t &out, const vb::Variant &v) { out = vb::CInt(v); }
void fromVariant(std::int32_t &out, const vb::Variant &v) { out = vb::CLng(v); }
void fromVariant(bool &out, const vb::Variant &v) { out = vb::CInt(v) != 0; }
void fromVariant(std::optional<vb::Date> &out, const vb::Variant &v) { out = vb::CDate(v); }
void fromVariant(vb::Date &out, const vb::Variant &v) { out = vb::CDate(v); }

} // namespace colmap

} // namespace lidrano
