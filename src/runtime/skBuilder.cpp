#include "runtime/skBuilder.h"

#include "SkinControl/skControl.h"
#include "SkinControl/skForm.h"
#include "SkinControl/skPanel.h"
#include "SkinControl/skParPanel.h"
#include "archive/uIniFiles.h"
#include "platform/ControlLayout.h"
#include "platform/Cursors.h"
#include "platform/Errors.h"
#include "platform/Platform.h"
#include "platform/ReportGate.h"
#include "runtime/skObjectRegistry.h"
#include "runtime/skPopMenu.h"
#include "runtime/skProperty.h"
#include "runtime/skTypeRegistry.h"
#include "runtime/skUseStract.h"
#include "utils/uUtils.h"

#include <algorithm>
#include <optional>

namespace {

// Keeps a parent's alignment suspended for a scope, also when a key fails.
class AlignSuspension {
public:
    explicit AlignSuspension(QWidget* parent) : parent(parent) {
        if (parent) ControlLayout::DisableAlign(parent);
    }
    ~AlignSuspension() {
        if (parent) ControlLayout::EnableAlign(parent);
    }

private:
    QWidget* parent;
};

QCursor cursorFromText(const QString& text) {
    if (const auto n = CursorNumberFromName(text)) return CursorFromNumber(*n);
    return CursorFromNumber(StrToInt(text));
}

// The window's own geometry for the form's common keys.
void setFormBound(TSkForm* w, const QString& key, int value) {
    const int v = ClampCoordinate(value);
    QRect r = w->geometry();
    if (key == "top")
        r.moveTop(v);
    else if (key == "left")
        r.moveLeft(v);
    else if (key == "width")
        r.setWidth(v);
    else if (key == "height")
        r.setHeight(v);
    w->setGeometry(r);
    w->UpdateFrameLayout();
}

} // namespace

TSkBuilder::TSkBuilder(TSkStract& runtime, TSkObjectRegistry& objects) : rt(runtime), objects(objects) {}

TSkBuilder::~TSkBuilder() = default;

void TSkBuilder::CloseIni() {
    ini.reset();
}

QWidget* TSkBuilder::Page() const {
    TSkNotebook* nb = rt.Window()->Notebook();
    return nb ? nb->Page(pageIndex) : nullptr;
}

void TSkBuilder::FinishSplash() {
    if (closeSplash)
        splash.Close();
    else
        splash.Finish();
}

bool TSkBuilder::Build(const QString& descriptionFile) {
    TSkForm* window = rt.Window();
    // The hint font needs no character set: Qt's fonts show Cyrillic as
    // they are.
    // A file with thousands of faults shows a few and then one summary.
    TReportGate gate(descriptionFile);
    // Sections past the limit are only counted: they are never built, so
    // they need not be held either.
    ini = std::make_unique<TPakIniFile>(descriptionFile, MaxSections);
    RegisterCursors();

    const QStringList sections = ini->ReadSections();
    if (sections.isEmpty()) {
        platform().messageBox("Нету данных в " + descriptionFile + ". Это безусловно End...");
        return false;
    }
    if (ini->SectionCount() > MaxSections) {
        rt.ShowError("Build. В файле " + QString::number(ini->SectionCount()) + " разделов, больше предела " +
                     QString::number(MaxSections) + ": построены первые " + QString::number(MaxSections) +
                     ", остальные пропущены");
    }
    // Every section is looked at a fixed number of times and each object's
    // children are found through an index, so even a file of a hundred
    // thousand sections builds in time proportional to its size.
    workList.clear();
    workList.reserve(static_cast<size_t>(sections.size()));
    childIndex.clear();
    for (const QString& s : sections) {
        const QString master = ini->ReadString(s, "master");
        workList.push_back({s, master, master.toLower(), ini->ReadString(s, "type").toLower()});
        if (!master.isEmpty()) childIndex[workList.back().masterLower].push_back(workList.size() - 1);
    }

    // Pass 1: forms configure the window and make or extend the notebook.
    int lastPage = -1;
    for (WorkEntry& e : workList) {
        if (e.type != "form") continue;
        e.done = true;
        const QString color = ini->ReadString(e.name, "color");
        formName = e.name.toLower();
        MakeObject(window, e.name, "form");
        if (!color.isEmpty()) window->PageColor = ColorFromText(color);
        if (!window->Notebook()) {
            TSkNotebook* nb = window->CreateNotebook();
            if (window->Moving) window->InstallDragHandler(nb);
            lastPage = window->Notebook()->ActivePage();
        } else {
            // The new page becomes current once, after the last form: making
            // each one current in turn costs a walk over all pages.
            lastPage =
                window->Notebook()->AddPage("p" + QString::number(window->Notebook()->PageCount()), false);
        }
    }
    if (lastPage >= 0) {
        window->Notebook()->setCurrentIndex(lastPage);
        pageIndex = window->Notebook()->ActivePage();
    }

    // Pass 2: pop-up menus, so that later keys can name them.
    for (WorkEntry& e : workList) {
        if (e.done || e.type != "pop_menu") continue;
        e.done = true;
        MakeObject(window, e.name, "pop_menu");
    }

    // Pass 3: top-level objects on the page, each followed by its children.
    QWidget* page = Page();
    std::optional<AlignSuspension> suspended(std::in_place, page);
    for (size_t i = 0; i < workList.size(); ++i) {
        WorkEntry& e = workList[i];
        if (e.done || !(e.master.isEmpty() || e.masterLower == formName)) continue;
        e.done = true;
        const QString name = e.name;
        QWidget* control = page ? MakeObject(page, name, ini->ReadString(name, "type")) : nullptr;
        if (page && window->PageColor.isValid() && window->PageColor != QColor(Qt::black)) {
            page->setAutoFillBackground(true);
            QPalette pal = page->palette();
            pal.setColor(QPalette::Window, window->PageColor);
            page->setPalette(pal);
        }
        if (control) createChildren(control, name, 1);
    }
    suspended.reset();
    workList.clear();
    childIndex.clear();
    return true;
}

void TSkBuilder::createChildren(QWidget* control, const QString& name, int depth) {
    QWidget* target = control;
    if (TSkControl* c = AsSkControl(control)) target = c->ChildParent();
    AlignSuspension suspended(target);
    // The children of this object, in file order, leave the work list at
    // once; each is then built with its own children before the next.
    std::vector<QString> children;
    const auto found = childIndex.constFind(name.toLower());
    if (found == childIndex.constEnd()) return;
    for (size_t at : found.value()) {
        if (workList[at].done) continue;
        workList[at].done = true;
        children.push_back(workList[at].name);
    }
    for (const QString& child : children) {
        // Real windows nest a few levels; a chain of thousands would only
        // exhaust the stack.
        if (depth >= MaxNesting) {
            rt.ShowError("MakeObject. Объект " + child + " вложен глубже " + QString::number(MaxNesting) +
                         " уровней и не создан");
            continue;
        }
        QWidget* made = MakeObject(target, child, ini->ReadString(child, "type"));
        if (made) createChildren(made, child, depth + 1);
    }
}

QWidget* TSkBuilder::MakeObject(QWidget* parent, const QString& name, const QString& rawType) {
    const QString type = rawType.toLower();
    TSkForm* window = rt.Window();
    const TTypeEntry* entry = FindObjectType(type);
    if (!entry) {
        if (rt.OnMakeHostObject)
            rt.OnMakeHostObject(parent, name, ini->ReadSectionValues(name), type);
        else
            rt.ShowError("MakeObject. Объект " + name + " имеет неизвестный тип " + type);
        return nullptr;
    }
    switch (entry->kind) {
    case TBuildKind::Window:
        SetProperty(window, name, false, type);
        return nullptr;
    case TBuildKind::Menu: {
        auto* menu = new TSkPopMenu(window);
        menu->setObjectName(name);
        menu->OnItemClick = [r = &rt](QObject* item) { r->ControlAction(item); };
        BuildMenu(rt, menu, name);
        objects.Add(menu, entry->list);
        return nullptr;
    }
    case TBuildKind::HotKeys:
        makeHotKeys(name);
        return nullptr;
    case TBuildKind::Nothing:
        return nullptr;
    case TBuildKind::Control:
        break;
    }

    const TTypeFlags& flags = entry->flags;
    QObject* object = entry->create(parent, window);
    object->setObjectName(name);
    TSkControl* control = AsSkControl(object);
    QWidget* widget = qobject_cast<QWidget*>(object);
    // Showing polishes the widget, and a widget polished already evaluates
    // the whole style sheet again whenever its skin object changes: the
    // skin it will end with is set first.
    if (control)
        if (const QString skin = initialSkin(*entry, name); !skin.isEmpty()) control->SetSkinObject(skin);
    if (widget && !flags.hidden) widget->show();
    if (entry->setUp) entry->setUp(object, name);

    TSkStract* r = &rt;
    if (control) {
        if (flags.actionEvent && !flags.actionAfterKeys)
            control->OnAction = [r](QObject* c) { r->ControlAction(c); };
        if (flags.keyEvent) control->OnKey = [r](QObject* c, int key) { r->ControlKey(c, key); };
        if (flags.dispatchEvent) control->OnDispatch = [r](const RHelpAction& a) { r->Dispatch(a); };
    }
    // The object joins its lists before its keys, so that a failing key
    // (conversion error) cannot leave it unowned.
    objects.Add(object, entry->list);
    SetProperty(object, name, false, type);
    if (control && flags.actionEvent && flags.actionAfterKeys)
        control->OnAction = [r](QObject* c) { r->ControlAction(c); };
    if (entry->afterKeys) entry->afterKeys(object, name);
    if (widget && flags.dragsWindow && window->Moving) window->InstallDragHandler(widget);
    return flags.container ? widget : nullptr;
}

QString TSkBuilder::initialSkin(const TTypeEntry& entry, const QString& section) const {
    // Only where the type's skin key names the skin object (some types
    // read and ignore the key).
    const auto key = entry.keys.constFind(QStringLiteral("skin"));
    if (key != entry.keys.constEnd()) {
        using Setter = void (*)(TPropertyContext&, const QString&);
        const Setter* setter = key.value().target<Setter>();
        if (setter && (*setter == &SharedKeys::SetSkinObject || *setter == &SharedKeys::SetSkinWithFile)) {
            const QString named = FieldOf(ini->ReadString(section, QStringLiteral("skin")), 1);
            if (!named.isEmpty()) return named;
        }
    }
    return entry.flags.defaultSkin ? QStringLiteral("default") : QString();
}

void TSkBuilder::makeHotKeys(const QString& section) {
    const QStringList values = ini->ReadSectionValues(section);
    for (const QString& line : values) {
        const QString key = line.section('=', 0, 0).trimmed().toLower();
        if (key == "type") continue;
        rt.Window()->AddHotKey(line.section('=', 1).trimmed());
    }
}

void TSkBuilder::SetProperty(QObject* object, const QString& section, bool commonOnly,
                             const QString& rawType) {
    splash.Step();
    const QString type = rawType.toLower();
    // Each key once, with its first value (a second visible_ex would toggle
    // the panel back).
    const QStringList keys = ini->ReadKeys(section);
    if (keys.isEmpty()) return;
    QWidget* widget = qobject_cast<QWidget*>(object);
    const bool isForm = object == rt.Window();
    const TAnchors anchorsBefore = (widget && !isForm) ? ControlLayout::Anchors(widget) : 0;

    if (widget) SetCommonProperties(widget, keys, section);

    if (!commonOnly) {
        const TTypeEntry* entry = FindObjectType(type);
        if (!entry || entry->keys.isEmpty()) {
            platform().messageBox("SetProperty. Объект " + section + " имеет неизвестный тип " + type);
        } else {
            const TPropertyTable& table = entry->keys;
            TPropertyContext ctx{rt, object, section, type};
            for (const QString& rawKey : keys) {
                const QString key = rawKey.toLower();
                auto it = table.constFind(key);
                if (it == table.constEnd()) continue;
                it.value()(ctx, ini->ReadString(section, key));
            }
        }
    }
    if (widget && !isForm && anchorsBefore != 0 && ControlLayout::Anchors(widget) == 0)
        ControlLayout::SetAnchors(widget, anchorsBefore);
}

void TSkBuilder::SetCommonProperties(QWidget* object, const QStringList& keys, const QString& section) {
    TSkForm* window = rt.Window();
    const bool isForm = object == window;
    if (!isForm) ControlLayout::SetAnchors(object, 0);
    auto* panel = dynamic_cast<TSkPanel*>(object);
    auto* parentPanel = dynamic_cast<TParentPanel*>(object);
    for (int i = keys.size() - 1; i >= 0; --i) {
        const QString key = keys[i].toLower();
        const QString value = ini->ReadString(section, key);
        if (key == "top" || key == "left" || key == "width" || key == "height") {
            if (isForm) {
                setFormBound(window, key, StrToInt(value));
            } else if ((key == "width" || key == "height") && (panel || parentPanel)) {
                if (panel)
                    key == "width" ? panel->SetWidthText(value) : panel->SetHeightText(value);
                else
                    key == "width" ? parentPanel->SetWidthText(value) : parentPanel->SetHeightText(value);
            } else {
                const int v = StrToInt(value);
                if (key == "top")
                    ControlLayout::SetTop(object, v);
                else if (key == "left")
                    ControlLayout::SetLeft(object, v);
                else if (key == "width")
                    ControlLayout::SetWidth(object, v);
                else
                    ControlLayout::SetHeight(object, v);
            }
        } else if (key == "enabled") {
            object->setEnabled(TextToBool(value, true));
        } else if (key == "cursor") {
            object->setCursor(cursorFromText(value));
        } else if (key == "visible") {
            const bool visible = TextToBool(value, true);
            // The window itself is shown by its owner once it is built.
            if (isForm) {
                if (!visible) object->hide();
            } else {
                ControlLayout::SetVisible(object, visible);
            }
        } else if (key == "align") {
            if (!isForm) ControlLayout::SetAlign(object, AlignFromText(value));
        } else if (key == "show_on_page") {
            // An extension key: "group" or "index"; the catalogue's work page
            // shows the control on that kind of page only.
            object->setProperty("skShowOnPage", value.trimmed().toLower());
        }
    }
}
