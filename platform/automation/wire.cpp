#include "platform/automation/wire.h"
#include <QCborArray>
#include <QCborMap>
#include <QtEndian>
#include <limits>

namespace automation {

namespace {

const QString kV = QStringLiteral("v");
const QString kClass = QStringLiteral("class");
const QString kMethod = QStringLiteral("method");
const QString kParams = QStringLiteral("params");
const QString kResult = QStringLiteral("result");
const QString kError = QStringLiteral("error");
const QString kNumber = QStringLiteral("number");
const QString kDescription = QStringLiteral("description");
const QString kProgress = QStringLiteral("progress");
const QString kWaitsOnUser = QStringLiteral("user");
const QString kWorking = QStringLiteral("work");

QByteArray frame(const QCborMap &map)
{
    const QByteArray body = map.toCborValue().toCbor();
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(body.size()), out.data());
    return out + body;
}

std::optional<QCborMap> message(const QByteArray &body)
{
    QCborParserError error;
    const QCborValue v = QCborValue::fromCbor(body, &error);
    if (error.error != QCborError::NoError || !v.isMap())
        return std::nullopt;
    const QCborMap map = v.toMap();
    if (map.value(kV).toInteger(-1) != ProtocolVersion)
        return std::nullopt;
    return map;
}

template <class T>
std::optional<vb::Variant> integerOf(const QCborValue &payload)
{
    if (!payload.isInteger())
        return std::nullopt;
    const qint64 i = payload.toInteger();
    if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
        return std::nullopt;
    return vb::Variant(static_cast<T>(i));
}

} // namespace

QCborValue EncodeValue(const vb::Variant &value)
{
    const int type = static_cast<int>(value.type());
    QCborArray a{type};
    switch (value.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: break;
    case vb::VarType::Integer: a.append(value.get<std::int16_t>()); break;
    case vb::VarType::Long: a.append(value.get<std::int32_t>()); break;
    case vb::VarType::Byte: a.append(value.get<std::uint8_t>()); break;
    case vb::VarType::Single: a.append(static_cast<double>(value.get<float>())); break;
    case vb::VarType::Double: a.append(value.get<double>()); break;
    case vb::VarType::Currency: a.append(static_cast<qint64>(value.get<vb::Currency>().raw())); break;
    case vb::VarType::Date: a.append(value.get<vb::Date>().serial()); break;
    case vb::VarType::String: a.append(value.get<QString>()); break;
    case vb::VarType::Boolean: a.append(value.get<bool>()); break;
    }
    return a;
}

std::optional<vb::Variant> DecodeValue(const QCborValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    const QCborArray a = value.toArray();
    if (a.isEmpty() || !a.at(0).isInteger())
        return std::nullopt;
    const auto type = static_cast<vb::VarType>(a.at(0).toInteger());
    const bool bare = type == vb::VarType::Empty || type == vb::VarType::Null;
    if (a.size() != (bare ? 1 : 2))
        return std::nullopt;
    const QCborValue p = bare ? QCborValue() : a.at(1);
    switch (type) {
    case vb::VarType::Empty: return vb::Variant();
    case vb::VarType::Null: return vb::Variant(vb::Null);
    case vb::VarType::Integer: return integerOf<std::int16_t>(p);
    case vb::VarType::Long: return integerOf<std::int32_t>(p);
    case vb::VarType::Byte: return integerOf<std::uint8_t>(p);
    case vb::VarType::Single:
        if (!p.isDouble() && !p.isInteger())
            return std::nullopt;
        return vb::Variant(static_cast<float>(p.toDouble()));
    case vb::VarType::Double:
        if (!p.isDouble() && !p.isInteger())
            return std::nullopt;
        return vb::Variant(p.toDouble());
    case vb::VarType::Currency:
        if (!p.isInteger())
            return std::nullopt;
        return vb::Variant(vb::Currency::fromRaw(p.toInteger()));
    case vb::VarType::Date: {
        if (!p.isDouble() && !p.isInteger())
            return std::nullopt;
        const vb::Date d = vb::Date::fromSerial(p.toDouble());
        if (!d.isInRange())
            return std::nullopt;
        return vb::Variant(d);
    }
    case vb::VarType::String:
        if (!p.isString())
            return std::nullopt;
        return vb::Variant(p.toString());
    case vb::VarType::Boolean:
        if (!p.isBool())
            return std::nullopt;
        return vb::Variant(p.toBool());
    }
    return std::nullopt;
}

QByteArray EncodeCall(const Call &call)
{
    QCborArray params;
    for (const vb::Variant &v : call.params)
        params.append(EncodeValue(v));
    QCborMap m;
    m.insert(kV, ProtocolVersion);
    m.insert(kClass, call.className);
    m.insert(kMethod, call.method);
    m.insert(kParams, params);
    if (call.progress)
        m.insert(kProgress, true);
    return frame(m);
}

QByteArray EncodeReply(const Reply &reply)
{
    QCborMap m;
    m.insert(kV, ProtocolVersion);
    if (reply.failed()) {
        QCborMap e;
        e.insert(kNumber, reply.errorNumber);
        e.insert(kDescription, reply.errorDescription);
        m.insert(kError, e);
    } else {
        m.insert(kResult, EncodeValue(reply.result));
    }
    return frame(m);
}

std::optional<Call> DecodeCall(const QByteArray &body)
{
    const std::optional<QCborMap> m = message(body);
    if (!m || !m->value(kClass).isString() || !m->value(kMethod).isString() || !m->value(kParams).isArray())
        return std::nullopt;
    Call call;
    call.className = m->value(kClass).toString();
    call.method = m->value(kMethod).toString();
    call.progress = m->value(kProgress).isTrue();
    for (const QCborValue &p : m->value(kParams).toArray()) {
        const std::optional<vb::Variant> v = DecodeValue(p);
        if (!v)
            return std::nullopt;
        call.params.push_back(*v);
    }
    return call;
}

std::optional<Reply> DecodeReply(const QByteArray &body)
{
    const std::optional<QCborMap> m = message(body);
    if (!m)
        return std::nullopt;
    Reply reply;
    if (m->contains(kError)) {
        const QCborMap e = m->value(kError).toMap();
        reply.errorNumber = static_cast<int>(e.value(kNumber).toInteger(0));
        reply.errorDescription = e.value(kDescription).toString();
        if (reply.errorNumber == 0)
            return std::nullopt;
        return reply;
    }
    if (!m->contains(kResult))
        return std::nullopt;
    const std::optional<vb::Variant> v = DecodeValue(m->value(kResult));
    if (!v)
        return std::nullopt;
    reply.result = *v;
    return reply;
}

QByteArray EncodeProgress(bool waitsOnUser)
{
    QCborMap m;
    m.insert(kV, ProtocolVersion);
    m.insert(kProgress, waitsOnUser ? kWaitsOnUser : kWorking);
    return frame(m);
}

std::optional<bool> DecodeProgress(const QByteArray &body)
{
    const std::optional<QCborMap> m = message(body);
    if (!m || m->contains(kResult) || m->contains(kError))
        return std::nullopt;
    const QCborValue p = m->value(kProgress);
    if (p == QCborValue(kWaitsOnUser))
        return true;
    if (p == QCborValue(kWorking))
        return false;
    return std::nullopt;
}

std::optional<QByteArray> FrameReader::Next()
{
    if (broken_ || buffer_.size() < 4)
        return std::nullopt;
    const quint32 n = qFromBigEndian<quint32>(buffer_.constData());
    if (n > MaxFrameBytes) {
        broken_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    if (static_cast<quint64>(buffer_.size()) < 4u + n)
        return std::nullopt;
    QByteArray body = buffer_.mid(4, static_cast<qsizetype>(n));
    buffer_.remove(0, static_cast<qsizetype>(4 + n));
    return body;
}

} // namespace automation
