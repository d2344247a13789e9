#include "lidrano/printouts/amordane.h"
#include "platform/vb/vbfunc.h"
#include <map>

namespace lidrano::printouts {

vb::Currency PozycjaSrodka::OdpisyDo(int miesiac) const
{
    vb::Currency s;
    for (int m = 1; m <= miesiac && m <= 12; ++m)
        s += odpisy[static_cast<size_t>(m - 1)];
    return s;
}

bool PozycjaSrodka::ZlikwidowanyWRoku() const
{
    return srodek.status == assets::StatusKasacja && srodek.dataLikwidacji && srodek.dataLikwidacji->year() == rok;
}

bool PozycjaSrodka::ZlikwidowanyPrzed() const
{
    return srodek.status == assets::StatusKasacja && (!srodek.dataLikwidacji || srodek.dataLikwidacji->year() < rok);
}

std::vector<PozycjaSrodka> WczytajPozycje(dao::Database db, int rok)
{
    std::vector<std::int32_t> order;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ID FROM amortyzacja21 WHERE ROK <= ? ORDER BY NR_EWID_2"),
                                         dao::dbOpenSnapshot, dao::dbReadOnly, {rok});
    while (!rs.EOF()) {
        order.push_back(vb::CLng(rs["ID"].Value()));
        rs.MoveNext();
    }
    rs.Close();

    std::map<std::int32_t, assets::WierszPrzegladu> rows;
    for (assets::WierszPrzegladu &w : assets::WczytajPrzeglad(db, rok, {}))
        rows.emplace(w.srodek.id, std::move(w));

    std::vector<PozycjaSrodka> out;
    out.reserve(order.size());
    for (std::int32_t id : order) {
        auto it = rows.find(id);
        if (it == rows.end())
            continue;
        PozycjaSrodka p;
        p.srodek = std::move(it->second.srodek);
        p.odpisy = it->second.odpisy;
        p.umorzenieBO = it->second.umorzenie;
        p.rok = rok;
        out.push_back(std::move(p));
    }
    return out;
}

PozycjaSrodka WczytajPozycje(dao::Database db, int rok, const assets::Srodek &s)
{
    PozycjaSrodka p;
    p.srodek = s;
    p.rok = rok;
    p.umorzenieBO = s.umorzenie;
    for (assets::WierszPrzegladu &w : assets::WczytajPrzeglad(db, rok, {}))
        if (w.srodek.id == s.id) {
            p.odpisy = w.odpisy;
            p.umorzenieBO = w.umorzenie;
        }
    return p;
}

Obroty WartosciInwentarzowe(const PozycjaSrodka &p)
{
    Obroty o;
    if (p.ZlikwidowanyPrzed())
        return o;
    const vb::Currency v = p.srodek.wartosc;
    (p.WprowadzonyWRoku() ? o.zwiekszenia : o.bo) = v;
    if (p.ZlikwidowanyWRoku())
        o.zmniejszenia = v;
    o.bz = o.bo + o.zwiekszenia - o.zmniejszenia;
    return o;
}

Obroty WartosciUmorzen(const PozycjaSrodka &p)
{
    Obroty o;
    if (p.ZlikwidowanyPrzed())
        return o;
    o.rocznie = p.Roczne();
    if (p.WprowadzonyWRoku())
        o.zwiekszenia = p.umorzenieBO + o.rocznie;
    else {
        o.bo = p.umorzenieBO;
        o.zwiekszenia = o.rocznie;
    }
    if (p.ZlikwidowanyWRoku())
        o.zmniejszenia = o.bo + o.zwiekszenia;
    o.bz = o.bo + o.zwiekszenia - o.zmniejszenia;
    return o;
}

Obroty Suma(const std::vector<Obroty> &lines)
{
    Obroty s;
    for (const Obroty &o : lines) {
        s.bo += o.bo;
        s.zwiekszenia += o.zwiekszenia;
        s.zmniejszenia += o.zmniejszenia;
        s.rocznie += o.rocznie;
        s.bz += o.bz;
    }
    return s;
}

} // namespace lidrano::printouts
