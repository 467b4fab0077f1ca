#pragma once
// What the catalogue windows' factory hooks do alike for an object they make:
// the section's common keys through a runtime, its anchor and, for a list,
// its selection colour.

#include <QStringList>

class QWidget;
class TSkListView;
class TSkStract;

// The value of key among a section's key=value lines; empty when absent.
QString SectionValue(const QStringList& values, const QString& key);
// Common keys through runtime (when there is one), then the "anchor" value,
// then a list view's "color_select" when present.
void ApplyHostObjectKeys(TSkStract* runtime, QWidget* made, const QString& name, const QStringList& values,
                         const QString& type);
// The list view a window that makes lists only makes for a section, named
// for it; null, after "Неизвестный контрол:" and the name are said, for a
// section of any other type.
TSkListView* MakeHostListView(QWidget* parent, const QString& name, const QString& type);
