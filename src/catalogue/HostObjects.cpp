/*
 * Shared steps of the catalogue windows' factory hooks: section lines of the form key=value are
 * searched by key, and a made widget gets the runtime's common keys, then its anchor and, for a
 * list view, its selection colour. Only list views are made.
 */
#include "catalogue/HostObjects.h"

#include "SkinControl/skListView.h"
#include "platform/Platform.h"
#include "runtime/skUseStract.h"
#include "utils/uUtils.h"

// The first line whose text before "=" equals the key, with case and surrounding blanks ignored,
// wins; everything after that first "=" is the value, so " a = b=c " gives "b=c" for key "a".
QString SectionValue(const QStringList& values, const QString& key) {
    for (const QString& line : values)
        if (line.section('=', 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.section('=', 1).trimmed();
    return {};
}

void ApplyHostObjectKeys(TSkStract* runtime, QWidget* made, const QString& name, const QStringList& values,
                         const QString& type) {
    if (runtime) runtime->SetProperty(made, name, true, type);
    const QString anchor = SectionValue(values, "anchor");
    if (!anchor.isEmpty()) PositionFromText(made, anchor);
    if (auto* list = qobject_cast<TSkListView*>(made)) {
        const QString color = SectionValue(values, "color_select");
        if (!color.isEmpty()) list->SetSelectColor(ColorFromText(color));
    }
}

TSkListView* MakeHostListView(QWidget* parent, const QString& name, const QString& type) {
    if (type != "list_view") {
        platform().messageBox("Неизвестный контрол:" + name);
        return nullptr;
    }
    auto* list = new TSkListView(parent);
    list->setObjectName(name);
    return list;
}
