// The thin control classes: the Qt widget each one is, the user event each
// raises, what each puts into its action, and their small own behaviours
// (item files, bounds, digits-only typing).

#include "SkinControl/skComboBox.h"
#include "SkinControl/skDiagram.h"
#include "SkinControl/skEditBox.h"
#include "SkinControl/skFlash.h"
#include "SkinControl/skGif.h"
#include "SkinControl/skImage.h"
#include "SkinControl/skListBox.h"
#include "SkinControl/skListView.h"
#include "SkinControl/skMedia.h"
#include "SkinControl/skPic.h"
#include "SkinControl/skProgressBar.h"
#include "SkinControl/skSpinEdit.h"
#include "SkinControl/skTrackBar.h"
#include "SkinControl/skTreeView.h"
#include "SkinControl/skTreeViewEx.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QCompleter>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QWheelEvent>
#include <functional>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds a mouse event at a widget-local point, with the global point taken from mapToGlobal. A
// release carries Qt::NoButton as the held buttons because the button is no longer down. sendEvent
// delivers it at once, so the control's handlers have run before the call returns.
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF local(at);
    const QPointF global(w->mapToGlobal(at));
    QMouseEvent e(type, local, global, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A click is a press followed by a release at the same point. The release tests depend on this,
// and on the press alone raising nothing.
void click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    mouse(w, QEvent::MouseButtonPress, at, button);
    mouse(w, QEvent::MouseButtonRelease, at, button);
}

// Follows Qt's own sequence for a double click: press, release, double-click, release. The
// double-click event takes the place of the second press, so a control that acts only on the
// double-click sees exactly one.
void doubleClick(QWidget* w, QPoint at) {
    click(w, at);
    mouse(w, QEvent::MouseButtonDblClick, at);
    mouse(w, QEvent::MouseButtonRelease, at);
}

// Sends a press and its release with the same key and text. The text argument matters to controls
// that read typed characters, such as the line edit of a combo box.
void key(QWidget* w, int k, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// A shown top-level window the controls live in.
struct Host {
    QWidget window;
    Host() {
        window.resize(400, 300);
        window.show();
    }
    // Every control is placed at 0,0 with size 300x200, so controls made later cover earlier ones.
    // That is why the tree test raises the view it clicks.
    template <typename T> T* make() {
        auto* c = new T(&window);
        c->setGeometry(0, 0, 300, 200);
        c->show();
        return c;
    }
};

// Counts the user events a control raises.
struct Events {
    int actions = 0;
    QList<int> keys;
    QObject* sender = nullptr;
    void watch(TSkControl* c) {
        c->OnAction = [this](QObject* s) {
            ++actions;
            sender = s;
        };
        c->OnKey = [this](QObject* s, int k) {
            keys << k;
            sender = s;
        };
    }
};

} // namespace

// Controls not built yet (HTML view, tables, strip) get their tests when
// they are built.
TEST(ThinControls, EachTypeIsItsQtWidgetAndADescribedControl) {
    // Each row pairs a control type with the Qt class it must inherit and a factory that builds it
    // under the given parent.
    struct Row {
        const char* type;
        const char* qtBase;
        std::function<QObject*(QWidget*)> make;
    } rows[] = {
        {"tree", "QTreeWidget", [](QWidget* p) { return new TSkTree(p); }},
        {"tree_ex", "QTreeWidget", [](QWidget* p) { return new TSkTreeEx(p); }},
        {"image", "QLabel", [](QWidget* p) { return new TSkImage(p); }},
        {"pic", "QWidget", [](QWidget* p) { return new TSkPic(p); }},
        {"gif", "QLabel", [](QWidget* p) { return new TSkGif(p); }},
        {"list_view", "QTreeView", [](QWidget* p) { return new TSkListView(p); }},
        {"edit_box", "QLineEdit", [](QWidget* p) { return new TSkEditBox(p); }},
        {"combo_box", "QComboBox", [](QWidget* p) { return new TSkComboBox(p); }},
        {"spin_edit", "QSpinBox", [](QWidget* p) { return new TSkSpinEdit(p); }},
        {"list_box", "QListWidget", [](QWidget* p) { return new TSkListBox(p); }},
        {"progress_bar", "QProgressBar", [](QWidget* p) { return new TSkProgressBar(p); }},
        {"track_bar", "QSlider", [](QWidget* p) { return new TSkTrackBar(p); }},
        {"diagram", "QWidget", [](QWidget* p) { return new TskDiagram(p); }},
        {"flash", "QWidget", [](QWidget* p) { return new TSkFlash(p); }},
    };
    // The parent is never shown: this test checks only construction, parenting and the skin
    // property.
    QWidget parent;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        QObject* o = row.make(&parent);
        EXPECT_TRUE(o->inherits(row.qtBase));
        // For each of these thin controls, the control interface and its widget are the same
        // object as the one built.
        TSkControl* c = AsSkControl(o);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->skWidget(), o);
        EXPECT_EQ(c->skWidget()->parentWidget(), &parent);
        // The skin name set through the control interface must appear as the widget's "skin"
        // property.
        c->SetSkinObject("default");
        EXPECT_EQ(o->property("skin").toString(), "default");
    }
    // findChild finds the single track bar made in the loop. Its defaults must be a horizontal
    // orientation and the value 0.
    auto* track = parent.findChild<TSkTrackBar*>();
    EXPECT_EQ(track->orientation(), Qt::Horizontal);
    EXPECT_EQ(track->value(), 0);
}

// Unlike the other controls, the media control is a plain object owned by the window. Its widget
// is the separate display area handed to SetDisplay. No QMediaPlayer exists among the window's
// children until one is needed. Deleting the area must clear skWidget back to nullptr.
TEST(ThinControls, MediaPlayerHasNoParentAndMakesNoDeviceWhenBuilt) {
    QWidget window;
    QWidget* area = new QWidget(&window);
    auto* media = new TSkMedia(&window);
    media->SetDisplay(area);
    EXPECT_EQ(media->parent(), &window) << "the window owns it";
    EXPECT_EQ(media->skWidget(), area);
    EXPECT_FALSE(media->HasPlayer());
    EXPECT_TRUE(window.findChildren<QMediaPlayer*>().isEmpty());
    delete area;
    EXPECT_EQ(media->skWidget(), nullptr) << "a destroyed display area is not left dangling";
}

// Both tree kinds are made in the same 300x200 rectangle. Each is raised before it is clicked so
// the click reaches the right view.
TEST(ThinControlEvents, TreesRaiseTheirActionOnAClickOnAnItem) {
    Host host;
    auto* tree = host.make<TSkTree>();
    QTreeWidgetItem* node = tree->AddItem(nullptr, "Engine", "12");
    auto* treeEx = host.make<TSkTreeEx>();
    treeEx->move(0, 0);
    QTreeWidgetItem* item = treeEx->AddItem(nullptr, "Brakes", "7");
    struct Row {
        const char* name;
        QTreeWidget* view;
        QTreeWidgetItem* item;
    } rows[] = {{"tree", tree, node}, {"tree_ex", treeEx, item}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Events ev;
        ev.watch(AsSkControl(row.view));
        row.view->raise();
        const QRect r = row.view->visualItemRect(row.item);
        ASSERT_FALSE(r.isEmpty());
        // The click lands 5 pixels inside the right edge of the item's row, on the item itself. It
        // also selects the item.
        click(row.view->viewport(), QPoint(r.right() - 5, r.center().y()));
        EXPECT_EQ(ev.actions, 1);
        EXPECT_EQ(ev.sender, row.view);
        EXPECT_TRUE(row.item->isSelected());
        ev.actions = 0;
        // Clicking 40 pixels below the last item's bottom edge hits empty viewport, which must
        // raise no action.
        click(row.view->viewport(), QPoint(5, r.bottom() + 40));
        EXPECT_EQ(ev.actions, 0) << "a click beside the items is no item click";
    }
}

// Whether an item gets a check box is decided when AddItem runs. It needs CheckBoxes on and a
// non-empty key. Turning CheckBoxes off afterwards only affects items added later.
TEST(ThinControlEvents, CheckableTreeReportsSpaceAndLeavesTheToggleToTheRuntime) {
    Host host;
    auto* tree = host.make<TSkTreeEx>();
    tree->CheckBoxes = true;
    QTreeWidgetItem* keyed = tree->AddItem(nullptr, "Keyed", "k");
    QTreeWidgetItem* plain = tree->AddItem(nullptr, "Plain", "");
    EXPECT_TRUE(TSkTreeEx::HasCheckBox(keyed));
    EXPECT_FALSE(TSkTreeEx::HasCheckBox(plain));
    EXPECT_FALSE(plain->flags() & Qt::ItemIsUserCheckable) << "an item without key cannot be checked";
    tree->CheckBoxes = false;
    EXPECT_FALSE(TSkTreeEx::HasCheckBox(tree->AddItem(nullptr, "Late", "x")));

    Events ev;
    ev.watch(tree);
    tree->setFocus();
    tree->setCurrentItem(keyed);
    // Space is reported through OnKey as code 32. The check state must stay Unchecked, so the
    // control consumes the key before Qt's own toggle.
    key(tree, Qt::Key_Space, " ");
    EXPECT_EQ(ev.keys, QList<int>{32});
    EXPECT_EQ(keyed->checkState(0), Qt::Unchecked) << "Qt must not toggle it as well";
}

// Only a left press and release both inside the control count as a click.
TEST(ThinControlEvents, ImageRaisesItsActionOnALeftClick) {
    Host host;
    auto* image = host.make<TSkImage>();
    Events ev;
    ev.watch(image);
    click(image, QPoint(10, 10), Qt::RightButton);
    EXPECT_EQ(ev.actions, 0);
    click(image, QPoint(10, 10));
    EXPECT_EQ(ev.actions, 1);
    mouse(image, QEvent::MouseButtonPress, QPoint(10, 10));
    // The release at 500,500 lies outside the 300x200 control, so this press and release pair must
    // not raise an action.
    mouse(image, QEvent::MouseButtonRelease, QPoint(500, 500));
    EXPECT_EQ(ev.actions, 1) << "released outside: no click";
}

// A single click on the item raises nothing. The double click raises exactly one action.
TEST(ThinControlEvents, ListBoxRaisesItsActionOnADoubleClick) {
    Host host;
    auto* list = host.make<TSkListBox>();
    list->AddItem("First", "1");
    Events ev;
    ev.watch(list);
    const QRect r = list->visualItemRect(list->item(0));
    click(list->viewport(), r.center());
    EXPECT_EQ(ev.actions, 0);
    doubleClick(list->viewport(), r.center());
    EXPECT_EQ(ev.actions, 1);
}

// Every key release is reported, including Return and Escape, yet none of them raises an action.
// Qt::Key_A equals 'A', which is 65. Both Key_Return and Key_Enter are reported as 13, and Escape
// as 27.
TEST(ThinControlEvents, EditBoxReportsEveryKeyRelease) {
    Host host;
    auto* edit = host.make<TSkEditBox>();
    edit->setFocus();
    Events ev;
    ev.watch(edit);
    key(edit, Qt::Key_A, "a");
    key(edit, Qt::Key_Return, "\r");
    key(edit, Qt::Key_Enter, "\r");
    key(edit, Qt::Key_Escape);
    EXPECT_EQ(ev.keys, (QList<int>{'A', 13, 13, 27}));
    EXPECT_EQ(ev.sender, edit);
    EXPECT_EQ(ev.actions, 0);
}

// Only selections the user makes raise the action. Changes made by code through setCurrentIndex
// stay silent.
TEST(ThinControlEvents, ComboBoxRaisesItsActionOnTheUsersChangesOnly) {
    Host host;
    auto* combo = host.make<TSkComboBox>();
    combo->LoadFromLines({"One;1", "Two;2"});
    Events ev;
    ev.watch(combo);

    combo->setCurrentIndex(1);
    combo->setCurrentIndex(0);
    EXPECT_EQ(ev.actions, 0) << "a selection made by code runs nothing";

    combo->setFocus();
    key(combo->lineEdit(), Qt::Key_X, "x");
    EXPECT_EQ(ev.actions, 1) << "typing in an editable box";

    // SetReadOnly is called twice in a row here and again below. A repeated switch must not watch
    // editing twice: after switching back, one typed key must still give exactly one action.
    combo->SetReadOnly(true);
    combo->SetReadOnly(true);
    combo->setCurrentIndex(0);
    ev.actions = 0;
    // With the box read-only, the Down key moves the selection from 0 to 1, and that user change
    // raises one action.
    key(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(ev.actions, 1) << "choosing another item";

    combo->SetReadOnly(false);
    combo->SetReadOnly(false);
    ev.actions = 0;
    key(combo->lineEdit(), Qt::Key_Y, "y");
    EXPECT_EQ(ev.actions, 1) << "editing is watched once after switching back";

    // The angle delta 0,-120 is one notch of the wheel turned down. It is sent straight to the
    // combo box.
    QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    const int before = combo->currentIndex();
    QApplication::sendEvent(combo, &wheel);
    EXPECT_EQ(combo->currentIndex(), before) << "the wheel never changes the selection";
}

// Each row builds a control in a given state and reads its ActionValue. The expected values show
// these patterns. Combo boxes never append. Trees and list boxes always append. The image carries
// no value at all. Dispatch is false whenever there is nothing to act on.
TEST(ThinControlActions, WhatEachKindPutsIntoItsAction) {
    struct Expect {
        bool dispatch;
        bool hasValue;
        QString value;
        bool append;
    };
    struct Row {
        const char* name;
        std::function<TActionValue(QWidget*)> actual;
        Expect expected;
    } rows[] = {
        {"editable combo, nothing selected",
         [](QWidget* p) {
             auto* c = new TSkComboBox(p);
             return c->ActionValue();
         },
         {true, true, "", false}},
        {"read-only combo, nothing selected",
         [](QWidget* p) {
             auto* c = new TSkComboBox(p);
             c->SetReadOnly(true);
             c->LoadFromLines({"A;1"});
             c->setCurrentIndex(-1);
             return c->ActionValue();
         },
         {false, true, "", false}},
        {"read-only combo, item with a value",
         [](QWidget* p) {
             auto* c = new TSkComboBox(p);
             c->SetReadOnly(true);
             c->LoadFromLines({"A;1", "B;data\\b.htm"});
             c->setCurrentIndex(1);
             return c->ActionValue();
         },
         {true, true, "data\\b.htm", false}},
        {"combo item without a value",
         [](QWidget* p) {
             auto* c = new TSkComboBox(p);
             c->LoadFromLines({"Plain"});
             c->setCurrentIndex(0);
             return c->ActionValue();
         },
         {true, true, "", false}},
        {"tree, keyed node selected",
         [](QWidget* p) {
             auto* t = new TSkTree(p);
             t->setCurrentItem(t->AddItem(nullptr, "Engine", "17"));
             return t->ActionValue();
         },
         {true, true, "17", true}},
        {"tree, node with data only",
         [](QWidget* p) {
             auto* t = new TSkTree(p);
             // The document is static, so the document owning the appended group node outlives the
             // lambda for as long as the tree made here exists.
             static pugi::xml_document doc;
             const pugi::xml_node group = doc.append_child("group");
             t->setCurrentItem(t->AddItem(nullptr, "Group", "", group));
             return t->ActionValue();
         },
         {true, true, "", true}},
        {"tree, node without key or data",
         [](QWidget* p) {
             // A node with neither a key nor data does not dispatch, though it is current and
             // selected.
             auto* t = new TSkTree(p);
             t->setCurrentItem(t->AddItem(nullptr, "Caption", ""));
             return t->ActionValue();
         },
         {false, true, "", true}},
        {"tree, current node not selected",
         [](QWidget* p) {
             // Being current is not enough: once the node is deselected, the tree does not
             // dispatch.
             auto* t = new TSkTree(p);
             QTreeWidgetItem* n = t->AddItem(nullptr, "Engine", "17");
             t->setCurrentItem(n);
             n->setSelected(false);
             return t->ActionValue();
         },
         {false, true, "", true}},
        {"checkable tree, keyed item",
         [](QWidget* p) {
             auto* t = new TSkTreeEx(p);
             // The key is passed on unchanged, with its leading blank kept in " 12".
             t->setCurrentItem(t->AddItem(nullptr, "Brakes", " 12"));
             return t->ActionValue();
         },
         {true, true, " 12", true}},
        {"checkable tree, item without key",
         [](QWidget* p) {
             auto* t = new TSkTreeEx(p);
             t->setCurrentItem(t->AddItem(nullptr, "Header", ""));
             return t->ActionValue();
         },
         {false, true, "", true}},
        {"list box, item with a value",
         [](QWidget* p) {
             auto* l = new TSkListBox(p);
             l->LoadFromLines({"A#;#1", "B#;#2"});
             l->setCurrentRow(1);
             return l->ActionValue();
         },
         {true, true, "2", true}},
        {"list box, item without a value",
         [](QWidget* p) {
             auto* l = new TSkListBox(p);
             l->LoadFromLines({"A"});
             l->setCurrentRow(0);
             return l->ActionValue();
         },
         {false, true, "", true}},
        {"list box, no current item",
         [](QWidget* p) {
             auto* l = new TSkListBox(p);
             l->LoadFromLines({"A#;#1"});
             l->setCurrentRow(-1);
             return l->ActionValue();
         },
         {false, true, "", true}},
        {"image", [](QWidget* p) { return (new TSkImage(p))->ActionValue(); }, {true, false, "", false}},
    };
    // Each row gets a fresh parent, which deletes its control at the end of the iteration.
    // position must be false for every kind.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget parent;
        const TActionValue v = row.actual(&parent);
        EXPECT_EQ(v.dispatch, row.expected.dispatch);
        EXPECT_EQ(v.hasValue, row.expected.hasValue);
        EXPECT_EQ(v.value, row.expected.value);
        EXPECT_EQ(v.append, row.expected.append);
        EXPECT_FALSE(v.position);
    }
}

// A combo line is split at its first ';' into a caption and a hidden value. Lines whose caption is
// empty are skipped: ";skipped" and "" here, which leaves 3 items. The completer matches
// case-insensitively, so the prefix "pl" completes to "Plain".
TEST(ThinControlItems, ComboAndListBoxFilesGiveCaptionsAndHiddenValues) {
    QWidget parent;
    auto* combo = new TSkComboBox(&parent);
    QCompleter* completer = combo->lineEdit()->completer();
    ASSERT_TRUE(completer);
    combo->LoadFromLines({"Engine;data\\e.htm", ";skipped", "Plain", "Two;a;b", ""});
    ASSERT_EQ(combo->count(), 3) << "lines with an empty caption add no item";
    ASSERT_EQ(combo->lineEdit()->completer(), completer) << "loading keeps the completer";
    completer->setCompletionPrefix("pl");
    EXPECT_EQ(completer->currentCompletion(), "Plain");
    EXPECT_EQ(combo->itemText(0), "Engine");
    EXPECT_EQ(combo->itemText(2), "Two");
    combo->setCurrentIndex(2);
    EXPECT_EQ(combo->SelectedValue(), "a;b") << "the value is everything after the first separator";
    combo->setCurrentIndex(1);
    EXPECT_EQ(combo->SelectedValue(), "");
    // Loading an empty list keeps the 3 items already there, as the expectation shows.
    combo->LoadFromLines({});
    EXPECT_EQ(combo->count(), 3) << "a file without lines keeps the items";

    auto* list = new TSkListBox(&parent);
    // List box lines use "#;#" as the separator and are split at its first occurrence. Every line
    // becomes an item, the empty one included, which gives 4 items. ValueOf returns empty for a
    // row that has no value and for rows outside the list, such as 4 and -1.
    list->LoadFromLines({"Engine#;#12", "Plain", "With;semicolon#;#x#;#y", ""});
    ASSERT_EQ(list->count(), 4) << "every line is an item";
    EXPECT_EQ(list->item(2)->text(), "With;semicolon");
    EXPECT_EQ(list->ValueOf(0), "12");
    EXPECT_EQ(list->ValueOf(1), "");
    EXPECT_EQ(list->ValueOf(2), "x#;#y");
    EXPECT_EQ(list->ValueOf(4), "");
    EXPECT_EQ(list->ValueOf(-1), "");
    list->LoadFromLines({});
    EXPECT_EQ(list->count(), 4);
}

// The files are written into a temporary program folder and read through the relative paths given.
// The recording platform catches the message shown for a missing file, so exactly one message must
// be shown. The list file uses bare "\n" line ends and is read just as well.
TEST(ThinControlItems, ItemFilesAreReadThroughTheLoader) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    folder.writeText("data\\parts.txt", "Двигатель;data\\engine.htm\r\nТормоза;data\\brakes.htm\r\n");
    folder.writeText("list.txt", "Первый#;#1\nВторой\n");
    QWidget parent;
    auto* combo = new TSkComboBox(&parent);
    combo->LoadFromFile("data\\parts.txt");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "Двигатель") << "item files are cp1251";
    combo->setCurrentIndex(1);
    EXPECT_EQ(combo->SelectedValue(), "data\\brakes.htm");
    combo->LoadFromFile("missing.txt");
    EXPECT_EQ(combo->count(), 2) << "a file found nowhere keeps the items";
    EXPECT_EQ(rec->shown().size(), 1);

    auto* list = new TSkListBox(&parent);
    list->LoadFromFile("list.txt");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "Второй");
    EXPECT_EQ(list->ValueOf(0), "1");
}

// Each row applies its steps to a fresh spin edit and checks the resulting value. The rows show a
// default range of -1 to 1000000 and show that the order of the steps decides the result.
TEST(ThinControlEditors, SpinEditKeepsItsBoundsInKeyOrder) {
    QWidget parent;
    struct Row {
        const char* name;
        std::function<void(TSkSpinEdit*)> apply;
        int expected;
    } rows[] = {
        {"max 10 then min 20",
         [](TSkSpinEdit* s) {
             s->setValue(50);
             s->SetMax(10);
             s->SetMin(20);
         },
         20},
        {"min above the value raises it",
         [](TSkSpinEdit* s) {
             s->setValue(2);
             s->SetMin(5);
         },
         5},
        {"min below the value keeps it",
         [](TSkSpinEdit* s) {
             s->setValue(7);
             s->SetMin(5);
         },
         7},
        {"a number above the default maximum", [](TSkSpinEdit* s) { s->setValue(2000000); }, 1000000},
        {"a number below the default minimum", [](TSkSpinEdit* s) { s->setValue(-5); }, -1},
        {"a number above a set maximum",
         [](TSkSpinEdit* s) {
             s->SetMax(10);
             s->setValue(11);
         },
         10},
        {"crossed bounds: the maximum wins",
         [](TSkSpinEdit* s) {
             s->SetMax(10);
             s->SetMin(20);
             s->setValue(15);
         },
         10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TSkSpinEdit spin(&parent);
        row.apply(&spin);
        EXPECT_EQ(spin.value(), row.expected);
    }
}

// The picture is written as a 40x30 BMP into the program folder. It is then loaded by its relative
// name.
TEST(ThinControlPictures, PicturesAndAnimationsLoadEachNameOnce) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.path() + "pic.bmp", "BMP"));
    QWidget parent;
    TSkImage image(&parent);
    const QSize own = image.size();
    image.SetFile("pic.bmp");
    EXPECT_EQ(image.FileName(), "pic.bmp");
    EXPECT_EQ(image.pixmap().size(), QSize(40, 30));
    EXPECT_EQ(image.size(), own) << "without fitting the control keeps its own size";
    // The name broken.bmp exists nowhere. The pixmap must stay at the previous 40x30 picture.
    image.SetFile("broken.bmp");
    EXPECT_EQ(image.pixmap().size(), QSize(40, 30)) << "a picture that cannot be read keeps the previous one";
    rec->clear();
    // The recorder is cleared first. Asking again for the name already shown must not try the load
    // again, so nothing is shown.
    image.SetFile("broken.bmp");
    EXPECT_TRUE(rec->shown().isEmpty()) << "the name shown is not loaded again";

    TSkGif gif(&parent);
    // Two loads of the same missing name yield a single message or error in total. MediaFileName
    // still takes the name even though the file is missing.
    gif.Load("missing.gif");
    gif.Load("missing.gif");
    EXPECT_EQ(rec->texts("message").size() + rec->texts("error").size(), 1) << "the same name is read once";
    EXPECT_EQ(gif.MediaFileName, "missing.gif");
}

// SuspendFit turns fitting off and remembers that it did. ResumeFit turns it back on only after
// such a suspension.
TEST(ThinControlPictures, SuspendedFitComesBackOnlyAfterASuspension) {
    QWidget parent;
    TSkImage image(&parent);
    image.SetFit(true);
    image.SuspendFit();
    EXPECT_FALSE(image.Fit());
    image.ResumeFit();
    EXPECT_TRUE(image.Fit());
    image.SetFit(false);
    image.ResumeFit();
    EXPECT_FALSE(image.Fit()) << "resuming without a suspension changes nothing";
}
