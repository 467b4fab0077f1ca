/*
 * Keeps every object in one owning list in creation order, and also in at most one per-type list
 * that holds non-owning copies. Lookups walk a list in order and match names without regard to
 * case. The entries are QPointer, so an object deleted elsewhere turns into null: searches skip
 * it, and listings leave it out.
 */
#include "runtime/skObjectRegistry.h"

namespace {

// The null test covers QPointer entries whose object has already been destroyed.
bool sameName(const QObject* o, const QString& name) {
    return o && o->objectName().compare(name, Qt::CaseInsensitive) == 0;
}

// The first match in creation order wins, so when two objects share a name, the earliest one made
// is found.
QObject* findIn(const std::vector<QPointer<QObject>>& objects, const QString& name) {
    for (const auto& o : objects)
        if (sameName(o, name)) return o;
    return nullptr;
}

QList<QObject*> living(const std::vector<QPointer<QObject>>& objects) {
    QList<QObject*> out;
    for (const auto& o : objects)
        if (o) out << o.data();
    return out;
}

} // namespace

void TSkObjectRegistry::Add(QObject* object, TObjectList list) {
    all.emplace_back(object);
    // Count is not a real list. Passing it records the object only in all, so only FindControl and
    // AllObjects can see it.
    if (list != TObjectList::Count) lists[static_cast<int>(list)].emplace_back(object);
}

void TSkObjectRegistry::DestroyAll() {
    // Deleting a QObject also deletes its children, and their QPointer entries then read null.
    // Deleting null does nothing, so a child that went with its parent is not deleted twice.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        delete it->data();
    all.clear();
    for (auto& list : lists)
        list.clear();
}

QObject* TSkObjectRegistry::FindControl(const QString& name) const {
    return findIn(all, name);
}

QObject* TSkObjectRegistry::FindComponent(const QString& name, TObjectList list) const {
    return findIn(lists[static_cast<int>(list)], name);
}

QObject* TSkObjectRegistry::GetControl(const QString& name) const {
    QObject* o = FindControl(name);
    if (!o) report("GetControl. Не найден контрол: " + name);
    return o;
}

QObject* TSkObjectRegistry::GetComponent(const QString& name, TObjectList list) const {
    QObject* o = FindComponent(name, list);
    if (!o) report("GetComponent. Не найден контрол: " + name);
    return o;
}

QList<QObject*> TSkObjectRegistry::Objects(TObjectList list) const {
    return living(lists[static_cast<int>(list)]);
}

QList<QObject*> TSkObjectRegistry::AllObjects() const {
    return living(all);
}
