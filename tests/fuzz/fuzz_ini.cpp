// The INI reader on any bytes, as a decoded text and as a file read from disk.

#include "FuzzSupport.h"
#include "archive/gPack.h"
#include "archive/uIniFiles.h"

#include <QFile>

namespace {
void walk(const TPakIniFile& ini) {
    for (const QString& section : ini.ReadSections()) {
        for (const QString& key : ini.ReadKeys(section))
            ini.ReadString(section, key);
        ini.ReadSection(section);
        ini.ReadSectionValues(section);
        ini.SectionExists(section);
        ini.ValueExists(section, "type");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const QByteArray bytes = fuzz::Bytes(data, size);
    walk(TPakIniFile::FromText(QString::fromUtf8(bytes)));
    {
        QFile file(fuzz::Folder() + "fuzz.txt");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(bytes);
    }
    TArchive none;
    walk(TPakIniFile(none, "fuzz.txt"));
    return 0;
}
