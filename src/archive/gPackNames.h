#pragma once
// Which archive entry names can be written into a folder and packed again
// unchanged: a relative path of ordinary file names. Shared by the packer
// (which refuses the rest) and the unpacker (which skips them).

#include <QString>

// Why an entry name cannot stand for a file inside a folder, in a few
// words; empty when it can. "\" and "/" both separate folders.
QString UnsafeEntryName(const QString& name);
