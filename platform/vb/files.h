#pragma once
// Durability of whole files written by replacing another (write a copy, rename it into place).
#include <QString>

namespace vb {

// Writes the folder holding `file` to the disk, so that a rename into it done just before
// survives a power cut. Returns false when the folder could not be synced.
bool SyncFolderOf(const QString &file);

} // namespace vb
