#pragma once
// Builds one description file onto a skinned window: the form sections
// configure the window and its page, then the pop-up menus, then every other
// object under its master, each followed by its children; applies each
// section's keys through its type's key table.

#include "runtime/skSplash.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QObject;
class QWidget;
class TPakIniFile;
class TSkObjectRegistry;
class TSkStract;
struct TTypeEntry;

class TSkBuilder {
public:
    TSkBuilder(TSkStract& runtime, TSkObjectRegistry& objects);
    ~TSkBuilder();
    TSkBuilder(const TSkBuilder&) = delete;
    TSkBuilder& operator=(const TSkBuilder&) = delete;

    // Reads the description and builds it; false when it holds no sections
    // (the message is shown and nothing is built).
    bool Build(const QString& descriptionFile);
    // Makes one object of the section; returns it when its children are
    // built inside it, else null.
    QWidget* MakeObject(QWidget* parent, const QString& name, const QString& type);
    void SetProperty(QObject* object, const QString& section, bool commonOnly, const QString& type);
    void SetCommonProperties(QWidget* object, const QStringList& keys, const QString& section);

    TPakIniFile* Ini() const { return ini.get(); }
    void CloseIni();
    int PageIndex() const { return pageIndex; }
    QWidget* Page() const;
    QString FormName() const { return formName; }

    TSkSplash& Splash() { return splash; }
    const TSkSplash& Splash() const { return splash; }
    void SetCloseSplash(bool on) { closeSplash = on; }
    // At the end of the build: closes the splash, or fills its progress bar
    // when the form keeps it open.
    void FinishSplash();

    // Sections of one description file that are built: the largest real
    // window has about 150, so authors have room to spare. Each object is a
    // widget of about 12 KB, so this keeps a window within a few times the
    // size of its file; a file of a hundred thousand sections would take
    // gigabytes and minutes. The sections beyond are reported once, counted
    // and neither read nor built.
    static constexpr int MaxSections = 1000;
    // Objects nested deeper than this under the page are reported, not built.
    static constexpr int MaxNesting = 64;

private:
    void createChildren(QWidget* control, const QString& name, int depth);
    void makeHotKeys(const QString& section);
    // The skin object a control of the type ends its keys with: the one its
    // `skin` key names, else "default" for types that start with it.
    QString initialSkin(const TTypeEntry& entry, const QString& section) const;

    TSkStract& rt;
    TSkObjectRegistry& objects;
    std::unique_ptr<TPakIniFile> ini;
    int pageIndex = 0;
    QString formName;
    TSkSplash splash;
    bool closeSplash = true;
    struct WorkEntry {
        QString name;
        QString master;
        QString masterLower;
        QString type; // lower case
        bool done = false;
    };
    std::vector<WorkEntry> workList;                // the sections, during Build; done once built
    QHash<QString, std::vector<size_t>> childIndex; // lower master -> work list places
};
