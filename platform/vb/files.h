#pragma once
// Durability of whole files written by replacing another (write a copy, rename it into place),
// and folders that only their owner may read.
#include <QString>

namespace vb {

// Writes the folder holding `file` to the disk, so that a rename into it done just before
// survives a power cut. Returns false when the folder could not be synced.
bool SyncFolderOf(const QString &file);

// Makes the folder (with the folders above it that are missing) and leaves it readable and
// writable by its owner alone: the data folder holds the companies' books and JPK files.
// The folders made here get the same rights; an existing folder keeps its own unless
// `restrictExisting` (the program's own folders, which an earlier version left open to all).
// False when the folder cannot be made.
bool MakePrivateFolder(const QString &folder, bool restrictExisting = false);

// The rights of the files the programs write into their data folder: the owner's only.
constexpr unsigned PrivateFileMode = 0600;

} // namespace vb
