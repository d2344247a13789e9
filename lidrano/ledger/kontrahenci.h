#pragma once
// The contractors (partners) dictionary, table KONTRAHENCI: the list, one partner, its save
// with the cap on permanent partners, its removal. The windows that need a partner offer the
// permanent ones in their partner box and come to the dictionary for the rest (partnerpick.h).
#include "common/idname.h"
#include "common/programstate.h"
#include "lidrano/books/columntable.h"
#include "lidrano/books/savedialog.h"
#include "platform/dao/dao.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace lidrano {

struct Kontrahent {
    std::int32_t id = 0;
    QString nazwa;
    QString nazwa1;
    QString ulica;
    QString kod;
    QString miasto;
    QString nip;
    bool staly = false;   // a permanent partner, offered in the entry windows' partner boxes

    // NAZWA .. NIP, then STALY.
    static std::span<const TableColumn<Kontrahent>> Columns();
};

// Every partner by name (equal names by ID), as the dictionary lists them.
std::vector<common::IdName> LoadKontrahenciList();
// One partner of CompanyDb, or of the database given; nothing when no row has that ID.
std::optional<Kontrahent> LoadKontrahent(std::int32_t id);
std::optional<Kontrahent> LoadKontrahent(dao::Database &db, std::int32_t id);
// The partner of an entry being saved: the picked one (id not 0), or the one partner whose name
// is `name` (compared as the database compares text; the name is bound as a parameter), whose ID
// then goes into `id`. Saved with the partner in `partner`; PartnerNotResolved when the name
// names none or several (the dialog has told the user and taken them to the dictionary);
// Refused when the picked partner is gone (the dialog has said so, and `id` is 0 again, so that
// the next save looks the name up).
SaveStatus ResolvePartner(dao::Database db, std::int32_t &id, const QString &name, SaveDialog &dialog, Kontrahent &partner);
// "Kontrahenta "..." nie ma już w słowniku kontrahentów. ...": the picked partner is gone.
QString PartnerGoneText(const QString &name);

// How many partners are marked permanent.
int CountStaliKontrahenci();

enum class KontrahentSave { Saved, NameMissing, TooManyPermanent, DoesNotFit };

struct KontrahentSaveResult {
    KontrahentSave status = KontrahentSave::Saved;
    QString message;      // what the user is told when the partner was not saved
    std::int32_t id = 0;  // the partner written
};

// Adds the partner (id 0) or rewrites the one with its ID, in one transaction. A partner that
// becomes permanent (wasStaly false, staly true) is refused while FixedPartnerCount partners are
// permanent already, and its mark is taken off (k.staly false); one that was permanent keeps its
// mark whatever the count. A value longer than its column is refused with a message naming the
// field. After a save that touched a permanent partner the entry windows' list of permanent
// partners is loaded again. A database error is raised.
KontrahentSaveResult SaveKontrahent(Kontrahent &k, bool wasStaly);
// Removes the partner; entry rows that name it keep their copy of its name and address.
void DeleteKontrahent(std::int32_t id);

// The name a new partner starts with, from the text of the asking window's partner box: empty
// for the box's own words "Nowy" and "Lista" (exact), else the text.
QString CoWpisacwNowy(const QString &tekst);

} // namespace lidrano
