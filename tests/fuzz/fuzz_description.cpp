// A description runtime built from any description text on a headless
// window, then shown, resized and torn down.

#include "FuzzSupport.h"
#include "SkinControl/uFORM.h"
#include "runtime/skUseStract.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    {
        QFile file(fuzz::Folder() + "fuzz.txt");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    TfrmFORM form;
    {
        TSkStract rt(&form, "fuzz.txt");
        fuzz::Guarded([&] { rt.Build(); });
        fuzz::Guarded([&] {
            rt.ActivatePage();
            form.show();
            form.resize(300, 200);
            form.resize(900, 700);
        });
        rt.SetSavePos(false);
    }
    return 0;
}
