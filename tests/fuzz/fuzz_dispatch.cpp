// Action strings through the dispatcher on a small built window: every
// verb with any arguments, against objects of every common kind.

#include "FuzzSupport.h"
#include "SkinControl/uFORM.h"
#include "runtime/skUseStract.h"

#include <QFile>

namespace {
const char* const Window = "[main]\ntype=form\ncaption=Fuzz\nwidth=400\nheight=300\nreg_dat=Software\\Fuzz\n"
                           "[pan]\ntype=panel\nalign=top\nheight=40\n"
                           "[but]\ntype=button\nmaster=pan\naction=test*a*b\n"
                           "[sp]\ntype=sp_button\nmaster=pan\nleft=60\n"
                           "[ed]\ntype=edit_box\ntop=50\n"
                           "[tree]\ntype=tree\ntop=80\nheight=100\n"
                           "[html]\ntype=html\ntop=180\nheight=100\n"
                           "[menu]\ntype=pop_menu\nitem1=Первый*test*1\n";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    // Never destroyed at exit: the application they need is gone by then.
    static TfrmFORM* form = nullptr;
    static TSkStract* rt = nullptr;
    static int runs = 0;
    // A fresh window now and then, so state the actions leave cannot pile up.
    if (!rt || ++runs % 200 == 0) {
        delete rt;
        delete form;
        QFile file(fuzz::Folder() + "window.txt");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(Window);
        file.close();
        form = new TfrmFORM;
        rt = new TSkStract(form, "window.txt");
        rt->Build();
        rt->ActivatePage();
    }
    const QString action = QString::fromUtf8(fuzz::Bytes(data, size));
    fuzz::Guarded([&] { rt->RunAction(action); });
    return 0;
}
