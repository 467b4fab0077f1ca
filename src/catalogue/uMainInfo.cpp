// The information windows of the main window: the group's page and the
// catalogue's additional information with its sections.

#include "catalogue/uMain.h"

#include "SkinControl/skComboBox.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/uFORM.h"
#include "runtime/skUseStract.h"

#include <memory>

namespace {

const QString InfoDescription = QStringLiteral("struct_info.txt");
const QString AdditionalDescription = QStringLiteral("struct_add.txt");

// A described window for one modal showing: the runtime goes before the
// window, also when a load fails on the way.
struct TOneShowing {
    std::unique_ptr<TfrmFORM> form;
    std::unique_ptr<TSkStract> runtime;
    TOneShowing(QWidget* owner, const QString& description)
        : form(std::make_unique<TfrmFORM>(owner)),
          runtime(std::make_unique<TSkStract>(form.get(), description)) {}
    ~TOneShowing() { runtime.reset(); }
};

} // namespace

void TfrmMain::ShowGroupInfo() {
    const pugi::xml_node group = CurrentGroup();
    if (!GroupPageMode() || !group) return;
    // A group without a page has its button disabled; reached otherwise (a
    // hot key, a menu) its empty name is reported as any missing page.
    const QString page = XmlAttribute(group, "html");
    TOneShowing w(this, InfoDescription);
    w.runtime->Build();
    w.runtime->ActivatePage();
    if (TSkHtml* view = w.runtime->GetHtml("html")) {
        view->LoadPage(page);
        // The page has the keyboard from the start: PageDown, Home, End and
        // the arrows scroll it at once.
        view->setFocus();
    }
    w.form->ShowModal();
}

void TfrmMain::ShowAdditionalInfo() {
    TOneShowing w(this, AdditionalDescription);
    w.runtime->OnHostCommand = [this](const RHelpAction& a) { HandleCommand(a); };
    // Held only while the window is open, also when its build fails.
    struct Holder {
        TSkStract*& ref;
        ~Holder() { ref = nullptr; }
    } holder{additionalInfoRuntime};
    additionalInfoRuntime = w.runtime.get();
    w.runtime->Build();
    w.runtime->ActivatePage();
    w.form->ShowModal();
}

void TfrmMain::ShowAdditionalInfoSection() {
    TSkStract* rt = additionalInfoRuntime;
    if (!rt) return;
    TSkComboBox* box = rt->GetComboBox("cb_razdel");
    TSkHtml* view = rt->GetHtml("html");
    if (!box || !view) return;
    const QString file = box->count() > 0 ? box->SelectedValue() : QString();
    view->LoadPage(file);
}
