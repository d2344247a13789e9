#include "lidrano/reports/serwery.h"
#include "components/serwerdomelta.h"
#include "components/serwervostira.h"
#include "lidrano/shell/okna.h"
#include <memory>

namespace lidrano::reports {

namespace {

class Vostira : public ISerwer {
public:
    void UruchomZBaza(const QString &NazwaBazy) override { serwer_.UruchomZBaza(NazwaBazy); }

private:
    components::SerwerVostira serwer_;   // made (and vostira started) with this object
};

class Domelta : public ISerwer {
public:
    void UruchomZBaza(const QString &NazwaBazy) override { serwer_.UruchomZBaza(NazwaBazy); }

private:
    components::SerwerDomelta serwer_;   // made (and domelta started) with this object
};

} // namespace

void InstallSerwery()
{
    SetSerwerFactory([](const QString &program) -> std::unique_ptr<ISerwer> {
        if (program.compare(QStringLiteral("Vostira"), Qt::CaseInsensitive) == 0)
            return std::make_unique<Vostira>();
        if (program.compare(QStringLiteral("Domelta"), Qt::CaseInsensitive) == 0)
            return std::make_unique<Domelta>();
        return nullptr;
    });
}

} // namespace lidrano::reports
