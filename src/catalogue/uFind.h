#pragma once
// The find window: parts by number or name, groups by name, found by the
// beginning of the text as the user types. Built once from struct_find.txt;
// rows and text stay between showings.

#include "SkinControl/skEditBox.h"
#include "SkinControl/skForm.h"
#include "SkinControl/skListView.h"
#include "SkinControl/skProgressBar.h"
#include "catalogue/FindIndex.h"
#include "catalogue/ForgivingFind.h"
#include "utils/skCommand.h"

#include <QPointer>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class TCatalogueNavigator;
class TSkStract;

class TfrmFind : public TSkForm {
    Q_OBJECT
public:
    // owner is the window's Qt parent; navigator gives the catalogue and
    // shows a chosen group.
    TfrmFind(QWidget* owner, TCatalogueNavigator& navigator);
    ~TfrmFind() override;

    // The window's host handler: set_find, set_fast_find, enter_find.
    void HandleCommand(const RHelpAction& action);
    // The factory hook: the find list for "list_view".
    void MakeHostObject(QWidget* parent, const QString& name, const QStringList& values, const QString& type);

    void SetFindMode(int mode, const QString& columnFile, const QString& caption);
    // x_find_mode: a forgiving mode by its name (number, part_words,
    // group_words, where_used); false for an unknown name.
    bool SetForgivingMode(const QString& name, const QString& columnFile, const QString& caption);
    // Where-used in the window: the where_used mode as the description
    // gives it (or plain columns), the number typed and searched.
    void PrepareWhereUsed(const QString& number);
    // The parts whose number equals number (dashes, blanks, dots and letter
    // case aside), in catalogue order.
    // With inside, the parts whose number holds it anywhere.
    std::vector<pugi::xml_node> WhereUsed(const QString& number, bool inside = false);
    // Whether the description uses a forgiving mode or where-used, so their
    // indexes are built after start-up.
    bool ForgivingOn() const { return forgivingOn; }
    bool ForgivingReady(int mode) const;
    void SetFastFind();
    void RunFind();
    void ChooseFound();
    // A key pressed in the search box: the arrow and page keys move through
    // the results, Enter opens the selected result (the first when none is)
    // once the list holds the results of the box's text; true when used.
    bool SearchBoxKey(int key, Qt::KeyboardModifiers modifiers);

    // Verbs the window hands to its owner (x_order_add with the chosen
    // part's number).
    std::function<void(const QString& action)> OnHostVerb;

    // The line the result list shows after a search that found nothing.
    static QString NothingFoundText() { return QStringLiteral("Ничего не найдено"); }

    TSkStract* Runtime() const { return runtime.get(); }
    TSkListView* FindList() const { return findList; }
    TSkEditBox* EditBox() const { return editBox; }
    TSkProgressBar* Progress() const { return progress; }
    int SearchMode() const { return searchMode; }
    bool FastFind() const { return fastFind; }
    QString LastQuery() const { return lastQuery; }
    // The flat lists, once the worker has filled them.
    const TFindLists& Lists() const;
    // Waits for the indexes built after start-up (tests and benchmarks).
    void WaitForIndexes();
    // Starts making the lists and indexes on a worker thread, once: on first
    // use (the window shown, a search, where-used), not at start-up.
    void StartIndexing();
    bool IndexReady(int mode) const;

private:
    void FormCreate();
    void startIndexing(pugi::xml_node resultRoot, size_t budget);
    void showRows(int mode, std::vector<uint32_t> positions);
    std::vector<uint32_t> fullSearch(const QString& query);
    // The forgiving search of a query, narrowed from rows when narrowing.
    std::vector<uint32_t> forgivingSearch(const QString& query, bool narrowing);
    const TForgivingIndex* forgivingIndex(int mode) const;

    TCatalogueNavigator& navigator;
    std::unique_ptr<TSkStract> runtime;
    QPointer<TSkListView> findList;
    QPointer<TSkEditBox> editBox;
    QPointer<TSkProgressBar> progress;
    int searchMode = FindByNumber;
    bool fastFind = true;
    QString lastQuery;

    // Filled by the worker thread before it builds the indexes; listsReady
    // tells the UI thread the lists are complete and no longer written.
    void waitForLists() const;
    TFindLists lists;
    std::atomic<bool> listsReady = false;
    mutable std::mutex listsMutex;
    mutable std::condition_variable listsFilled;
    // Shown rows: positions into the entries of rowsMode.
    std::vector<uint32_t> rows;
    int rowsMode = FindByNumber;

    // One index per mode, built by a worker thread; ready[m] tells the UI
    // thread that indexes[m] is complete and no longer written.
    TFindIndex indexes[3];
    std::atomic<bool> ready[3] = {false, false, false};
    // The forgiving indexes: part numbers (also where-used), part-name
    // words, group-name words; built after the literal ones when on.
    bool forgivingOn = false;
    TForgivingIndex forgiving[3];
    std::atomic<bool> forgivingReady[3] = {false, false, false};
    std::atomic<bool> stopIndexing = false;
    // Memory ran out while the lists or an index were made: searches go on
    // with what was made (the lists may then be empty), and the first one
    // tells the user.
    std::atomic<bool> indexFailed = false;
    bool indexingStarted = false;
    bool indexFailureTold = false;
    std::thread indexer;
};
