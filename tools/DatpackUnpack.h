#pragma once
// The archive tool's unpack command: every entry of an archive to its file
// under a folder, folders made, scrambled entries unscrambled. It never
// writes outside the folder: an entry whose name is absolute, holds a drive
// letter, "..", an empty part, or differs from an earlier one only in
// letter case is reported and skipped, and no link inside the folder is
// followed. Of several records of one name the one the program reads (the
// last) is written; an entry reaching past the end of the archive is
// written as the program reads it, cut, and reported.

#include <QString>
#include <functional>

class TArchive;

// 0 when every entry was written whole, 1 when some were skipped or
// damaged (each told through report), 2 when the folder cannot be made.
int UnpackArchive(const TArchive& archive, const QString& folder,
                  const std::function<void(const QString&)>& report);
