#pragma once
// The objects a runtime has made, by name and by type list: it owns them,
// finds them silently (Find...) or with a report of a miss (Get...).

#include "runtime/skTypeRegistry.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class TSkButton;
class TSkSpeedButton;
class TSkPanel;
class TParentPanel;
class TSkHtml;
class TSkSplitter;
class TSkLabel;
class TSkTrackBar;
class TSkTree;
class TSkTreeEx;
class TSkFlash;
class TSkMedia;
class TSkScrollBox;
class TSkImage;
class TSkPopMenu;
class TSkEditBox;
class TSkCheckBox;
class TSkProgressBar;
class TSkComboBox;
class TSkGrid;

// The list that holds the objects of a class.
template <typename T> struct TListOf;
#define SK_LIST_OF(Class, List)                                                                              \
    template <> struct TListOf<Class> { static constexpr TObjectList value = TObjectList::List; };
SK_LIST_OF(TSkButton, Button)
SK_LIST_OF(TSkSpeedButton, SpButton)
SK_LIST_OF(TSkPanel, Panel)
SK_LIST_OF(TParentPanel, ParentPanel)
SK_LIST_OF(TSkHtml, Html)
SK_LIST_OF(TSkSplitter, Split)
SK_LIST_OF(TSkLabel, Label)
SK_LIST_OF(TSkTrackBar, TrackBar)
SK_LIST_OF(TSkTree, Tree)
SK_LIST_OF(TSkTreeEx, TreeEx)
SK_LIST_OF(TSkFlash, Flash)
SK_LIST_OF(TSkMedia, Media)
SK_LIST_OF(TSkScrollBox, ScrollBox)
SK_LIST_OF(TSkImage, Image)
SK_LIST_OF(TSkPopMenu, PopMenu)
SK_LIST_OF(TSkEditBox, EditBox)
SK_LIST_OF(TSkCheckBox, CheckBox)
SK_LIST_OF(TSkProgressBar, ProgressBar)
SK_LIST_OF(TSkComboBox, ComboBox)
SK_LIST_OF(TSkGrid, Grid)
#undef SK_LIST_OF

class TSkObjectRegistry {
public:
    // Shows the message of a lookup that found nothing.
    using Reporter = std::function<void(const QString& message)>;
    explicit TSkObjectRegistry(Reporter report) : report(std::move(report)) {}
    ~TSkObjectRegistry() { DestroyAll(); }
    TSkObjectRegistry(const TSkObjectRegistry&) = delete;
    TSkObjectRegistry& operator=(const TSkObjectRegistry&) = delete;

    // Takes ownership; the object joins the list and the list of all.
    void Add(QObject* object, TObjectList list);
    // Destroys every object, the newest first.
    void DestroyAll();

    // Silent lookups: null when no object of that name (case-insensitive).
    QObject* FindControl(const QString& name) const;
    QObject* FindComponent(const QString& name, TObjectList list) const;
    template <typename T> T* Find(const QString& name) const {
        return dynamic_cast<T*>(FindComponent(name, TListOf<T>::value));
    }

    // The same lookups reporting a miss.
    QObject* GetControl(const QString& name) const;
    QObject* GetComponent(const QString& name, TObjectList list) const;
    template <typename T> T* Get(const QString& name) const {
        return dynamic_cast<T*>(GetComponent(name, TListOf<T>::value));
    }

    // Every object of one list, in creation order (destroyed ones left out).
    QList<QObject*> Objects(TObjectList list) const;
    QList<QObject*> AllObjects() const;

private:
    Reporter report;
    std::vector<QPointer<QObject>> all; // owning, in creation order
    std::vector<QPointer<QObject>> lists[static_cast<int>(TObjectList::Count)];
};
