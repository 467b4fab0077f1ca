// The small editors: what typing does to an edit box, pasting into a
// digits-only box, the minimum link, read-only combo typing, spin edits
// under typing, item files that are missing or damaged, the label's cut of
// one long word, and fitting and centring of pictures.

#include "SkinControl/skComboBox.h"
#include "SkinControl/skEditBox.h"
#include "SkinControl/skImage.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skListBox.h"
#include "SkinControl/skSpinEdit.h"
#include "platform/ControlLayout.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Sends a press and then a release of the same key, so a widget that acts on either one sees a
// whole keystroke. The text argument is the character the widget reads, and it can differ from
// what the key code alone would give.
void press(QWidget* w, int k, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(w, &up);
}

// Sends each character as one keystroke. A digit gets its own key code (Key_0 plus its value) and
// any other character gets Key_A, and the real character always travels as the event's text.
void type(QWidget* w, const QString& text) {
    for (QChar c : text)
        press(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
}

} // namespace

// Every row starts from a fresh box holding "1234" with the cursor between 2 and 3. So Delete
// removes the 3, giving "124", and Backspace removes the 2, giving "134". The rows expect Delete
// to work even where Backspace and typed characters are discarded.
TEST(EditBox, TypedKeysByMode) {
    struct Row {
        const char* name;
        bool onlyNumber;
        bool blockKeys;
        int key;
        QString text;
        QString expected; // from "12|34", cursor at the bar
        Qt::KeyboardModifiers mods = Qt::NoModifier;
    } rows[] = {
        {"digits only: letter discarded", true, false, Qt::Key_A, "a", "1234"},
        {"digits only: backspace discarded", true, false, Qt::Key_Backspace, "\b", "1234"},
        {"digits only: digit passes", true, false, Qt::Key_5, "5", "12534"},
        {"digits only: Delete still removes", true, false, Qt::Key_Delete, "\x7f", "124"},
        {"digits only: blank discarded", true, false, Qt::Key_Space, " ", "1234"},
        {"blocked: digit discarded", false, true, Qt::Key_5, "5", "1234"},
        {"blocked: backspace discarded", false, true, Qt::Key_Backspace, "\b", "1234"},
        {"blocked: Delete still removes", false, true, Qt::Key_Delete, "", "124"},
        {"plain: letter passes", false, false, Qt::Key_A, "a", "12a34"},
        {"plain: backspace removes", false, false, Qt::Key_Backspace, "\b", "134"},
        {"digits only: Ctrl+V pastes the digits", true, false, Qt::Key_V, "\x16", "127834",
         Qt::ControlModifier},
        {"blocked: Ctrl+V discarded", false, true, Qt::Key_V, "\x16", "1234", Qt::ControlModifier},
    };
    // The clipboard is set once before the loop, so every Ctrl+V row pastes "7a8". The digits-only
    // box keeps 7 and 8 and inserts them at the cursor, giving "127834", while the blocked box
    // pastes nothing.
    QApplication::clipboard()->setText("7a8");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TSkEditBox edit(nullptr);
        edit.SetOnlyNumber(row.onlyNumber);
        edit.BlockKeys = row.blockKeys;
        edit.setText("1234");
        edit.setCursorPosition(2);
        press(&edit, row.key, row.text, row.mods);
        EXPECT_EQ(edit.text(), row.expected);
    }
}

// insert() stands in for a paste without using the clipboard. Into "1|9", the text "2a-3 " keeps
// only 2 and 3, so the result is "1239" and the cursor ends at position 3.
TEST(EditBox, PastedTextKeepsOnlyItsDigits) {
    TSkEditBox edit(nullptr);
    edit.SetOnlyNumber(true);
    edit.setText("19");
    edit.setCursorPosition(1);
    edit.insert("2a-3 ");
    EXPECT_EQ(edit.text(), "1239");
    EXPECT_EQ(edit.cursorPosition(), 3) << "the cursor stays after the pasted digits";
    // With everything selected, text that has no digits still replaces the selection, so the box
    // ends up empty instead of keeping "1239".
    edit.selectAll();
    edit.insert("abc");
    EXPECT_EQ(edit.text(), "");

    // A box that is not digits-only keeps every pasted character.
    TSkEditBox plain(nullptr);
    plain.insert("2a-3");
    EXPECT_EQ(plain.text(), "2a-3");
}

// SetMinLink accepts only a digits-only box. As the first call shows, naming any other box leaves
// the link empty.
TEST(EditBox, MinLinkRaisesTheLinkedNumber) {
    TSkEditBox from(nullptr), to(nullptr), text(nullptr);
    to.SetOnlyNumber(true);
    from.SetMinLink(&text);
    EXPECT_EQ(from.MinLink(), nullptr) << "only a digits-only box can be linked";
    from.SetMinLink(&to);
    ASSERT_EQ(from.MinLink(), &to);

    struct Row {
        const char* name;
        QString from, to;
        QWidget* finished; // the box whose editing finishes
        QString expected;  // the linked box's text then
    } rows[] = {
        {"lower there: raised when it is edited", "10", "5", &to, "10"},
        {"lower there: raised when this box is edited", "10", "5", &from, "10"},
        {"higher there: kept", "10", "15", &to, "15"},
        {"empty there: kept", "10", "", &to, ""},
        {"no number here: kept", "", "5", &from, "5"},
    };
    // The three boxes are reused across rows, so each row sets both texts first. Return in either
    // box ends its editing. The linked box is raised to this box's number only when it holds a
    // smaller one: "5" under "10" becomes "10". An empty linked box, or an empty box on this side,
    // leaves it alone.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        from.setText(row.from);
        to.setText(row.to);
        press(row.finished, Qt::Key_Return, "\r");
        EXPECT_EQ(to.text(), row.expected);
    }

    // Linking to a box that is not digits-only also drops the earlier link, so Return in the old
    // linked box no longer raises it.
    from.SetMinLink(&text);
    EXPECT_EQ(from.MinLink(), nullptr) << "naming another kind of box clears the link";
    from.setText("10");
    to.setText("5");
    press(&to, Qt::Key_Return, "\r");
    EXPECT_EQ(to.text(), "5") << "an old link no longer acts";
}

// Lines load as caption;value, and ComboItems returns the values in item order. In a read-only
// combo, a key carrying "c" does not jump to "Cherry", but Down, which carries no text, still
// moves to the next item.
TEST(ComboBox, ReadOnlyDiscardsTypedCharacters) {
    TSkComboBox combo(nullptr);
    combo.LoadFromLines({"Apple;1", "Banana;2", "Cherry;3"});
    combo.SetReadOnly(true);
    combo.setCurrentIndex(0);
    press(&combo, Qt::Key_C, "c");
    EXPECT_EQ(combo.currentIndex(), 0) << "no search by first letter";
    press(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentIndex(), 1) << "keys without a character still act";
    EXPECT_EQ(combo.ComboItems(), (QStringList{"1", "2", "3"}));
}

// Each row selects "Apple" and all of its edit text first, so the first typed key replaces that
// text. Key codes come from the capital letter's offset from 'A', and the backspace character
// becomes Backspace. The value follows the item the text names, matched without regard to case:
// "BANANA" gives "2", and text naming no item gives no value.
TEST(ComboBox, EditedTextCarriesTheValueOfTheItemItNames) {
    struct Row {
        const char* name;
        QString typed; // over the whole text of "Apple", the selected item
        QString value;
    } rows[] = {
        {"nothing typed: the selected item", "", "1"},
        {"text naming no item: no value", "x", ""},
        {"another item's caption in capitals", "BANANA", "2"},
        {"text emptied: no value", "\b", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TSkComboBox combo(nullptr);
        combo.LoadFromLines({"Apple;1", "Banana;2"});
        combo.setCurrentIndex(0);
        combo.lineEdit()->selectAll();
        for (QChar c : row.typed)
            press(combo.lineEdit(),
                  c == u'\b' ? Qt::Key_Backspace : Qt::Key_A + (c.toUpper().unicode() - 'A'), QString(c));
        EXPECT_EQ(combo.SelectedValue(), row.value) << combo.currentText().toStdString();
    }
}

// A max of 0 in a row means SetMax is not called. The expectations make 1000000 the default
// maximum, so "2000000" is cut down to it, just as "11" is cut down to a set maximum of 10.
TEST(SpinEdit, TypedNumbersAreKeptInBounds) {
    struct Row {
        const char* name;
        int max; // 0: the default maximum
        QString typed;
        int expected;
    } rows[] = {
        {"above the default maximum", 0, "2000000", 1000000},
        {"above a set maximum", 10, "11", 10},
        {"within the bounds", 10, "7", 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TSkSpinEdit spin(nullptr);
        if (row.max) spin.SetMax(row.max);
        QLineEdit* edit = spin.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // Selecting the inner edit's text lets the typed digits replace the starting value. The
        // keys themselves are sent to the spin box.
        edit->selectAll();
        type(&spin, row.typed);
        EXPECT_EQ(spin.value(), row.expected);
    }
}

// One line of an item file as a combo box item (caption ";" value, none
// when the caption is empty) and as a list box item (caption "#;#" value).
TEST(ItemFiles, LinesSplitAtTheFirstSeparator) {
    // A combo line splits at its first ";" and a list line at its first "#;#", and neither trims
    // spaces. So "A;b;c" gives "A" and "b;c", while "L#;#v#;#w" gives combo "L#" with value
    // "#v#;#w" but list "L" with value "v#;#w". A list line with no "#;#" keeps the whole line as
    // its caption with an empty value, and an empty list caption still makes an item.
    struct Row {
        const char* line;
        const char* comboCaption; // nullptr: no combo item
        const char* comboValue;
        const char* listCaption;
        const char* listValue;
    } rows[] = {
        {"One;1", "One", "1", "One;1", ""},
        {";x", nullptr, nullptr, ";x", ""},
        {"Two", "Two", "", "Two", ""},
        {"A;b;c", "A", "b;c", "A;b;c", ""},
        {"L#;#v#;#w", "L#", "#v#;#w", "L", "v#;#w"},
        {"#;#v", "#", "#v", "", "v"},
        {" Pad ; 2 ", " Pad ", " 2 ", " Pad ; 2 ", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        TSkComboBox combo(nullptr);
        combo.LoadFromLines({row.line});
        if (row.comboCaption) {
            ASSERT_EQ(combo.count(), 1);
            EXPECT_EQ(combo.itemText(0), row.comboCaption);
            EXPECT_EQ(combo.ComboItems(), QStringList{row.comboValue});
        } else {
            EXPECT_EQ(combo.count(), 0);
        }
        TSkListBox list(nullptr);
        list.LoadFromLines({row.line});
        ASSERT_EQ(list.count(), 1);
        EXPECT_EQ(list.item(0)->text(), row.listCaption);
        EXPECT_EQ(list.ValueOf(0), row.listValue);
    }
}

// Item files that are missing, empty or damaged load what they can; a file
// without lines keeps the items.
TEST(ItemFiles, BadFilesLoadWhatTheyCan) {
    // TempAppFolder holds the files that the bare names below are loaded from, and the guard
    // records any message the loads would show.
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    folder.writeText("good.txt", "Old;1\n");
    folder.writeText("goodlist.txt", "Old#;#1\n");
    folder.writeText("empty.txt", "");
    folder.writeText("blank.txt", "\r\n\r\n");
    // The explicit length of 14 bytes keeps the embedded zero byte and every byte after it in the
    // file.
    folder.writeBytes("binary.txt", QByteArray("A\0;b\xff\x01\nB;\r\r;c\n", 14));
    // One line of 1 << 20 (1048576) x's follows "Huge;", then comes an ordinary line; the
    // expectations load both lines.
    folder.writeText("huge.txt", QString("Huge;") + QString(1 << 20, 'x') + "\nSmall;s\n");

    struct Row {
        const char* file;
        int comboItems; // items afterwards, starting from one item
        int listItems;
        bool message;
    } rows[] = {
        {"missing.txt", 1, 1, true}, {"empty.txt", 1, 1, false}, {"blank.txt", 0, 2, false},
        {"binary.txt", 2, 4, false}, {"huge.txt", 2, 2, false},
    };
    // Each row first loads a one-item file and then the row's file. blank.txt ("\r\n\r\n") gives 0
    // combo items but 2 list items. Each CRLF ends one empty line, and an empty caption makes a
    // list item but no combo item, while the earlier item is dropped.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        rec->clear();
        TSkComboBox combo(nullptr);
        combo.LoadFromFile("good.txt");
        combo.LoadFromFile(row.file);
        EXPECT_EQ(combo.count(), row.comboItems);
        TSkListBox list(nullptr);
        list.LoadFromFile("goodlist.txt");
        list.LoadFromFile(row.file);
        EXPECT_EQ(list.count(), row.listItems);
        EXPECT_EQ(list.ListValues().size(), row.listItems);
        // A missing file is reported once by each box, so two identical messages naming
        // missing.txt are expected. No other file shows anything.
        const QStringList expected =
            row.message ? QStringList(2, QString("Не найден файл \r\nmissing.txt")) : QStringList();
        EXPECT_EQ(rec->shown(), expected);
    }
}

// With auto size off, the label stays 100 by 20 pixels, so the caption is cut to that width
// instead of the label growing to fit it.
TEST(Label, ThreeWordsAndOneLongWordInAHundredPixels) {
    QWidget parent;
    auto* l = new TSkLabel(&parent);
    l->SetAutoSize(false);
    ControlLayout::SetBounds(l, QRect(0, 0, 100, 20));
    l->SetCutLength(true);
    const QFontMetrics fm(l->font());
    // Three words too long for 100 pixels: the leading word that fits.
    QString word = "W";
    // Ends with the longest run of W, starting from one, whose text followed by "..." measures at
    // most 90 pixels. The label is then expected to keep just that first whole word, followed by
    // the dots.
    while (fm.horizontalAdvance(word + "W...") <= 90)
        word += "W";
    l->SetCaption(word + " " + word + " " + word);
    EXPECT_EQ(l->text(), word + "...");
    // One word longer than the label becomes the dots alone.
    l->SetCaption(QString(60, 'W'));
    EXPECT_EQ(l->text(), "...");
}

// FitSize scales by a single factor. With both limits 0, the parent alone sets it: 1000x500 into a
// width of 500 gives 0.5, so 500x250. MaxScale 0.4 caps this at 400x200, and MinScale 0.8 raises
// it to 800x400, even past the parent. For 100x400 in 500x200, the height's factor of 200/400
// gives 50x200. A parent of width 0 leaves the picture unchanged.
TEST(Image, FitsToItsParentWithinItsScaleLimits) {
    struct Row {
        const char* name;
        QSize picture, parent;
        double min, max;
        QSize expected;
    } rows[] = {
        {"width limits", {1000, 500}, {500, 500}, 0, 0, {500, 250}},
        {"largest factor", {1000, 500}, {500, 500}, 0, 0.4, {400, 200}},
        {"smallest factor, wider than the parent", {1000, 500}, {500, 500}, 0.8, 0, {800, 400}},
        {"height limits after the width", {100, 400}, {500, 200}, 0, 0, {50, 200}},
        {"parent without size", {100, 400}, {0, 200}, 0, 0, {100, 400}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TSkImage image(nullptr);
        image.SetFit(true);
        image.MinScale = row.min;
        image.MaxScale = row.max;
        EXPECT_EQ(image.FitSize(row.picture, row.parent), row.expected);
    }
    TSkImage off(nullptr);
    // With SetFit never called, the picture keeps its own size.
    EXPECT_EQ(off.FitSize({1000, 500}, {500, 500}), QSize(1000, 500)) << "fitting off";
}

TEST(Image, ShownPictureIsFittedAndCentred) {
    TempAppFolder folder;
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The picture is saved into the temporary folder so that SetFile can load it by its bare name.
    picture.save(folder.path() + "pic.bmp", "BMP");
    QWidget parent;
    parent.resize(100, 300);
    auto* image = new TSkImage(&parent);
    parent.show(); // resize events reach shown widgets only
    image->SetFit(true);
    image->SetFile("pic.bmp");
    // The 200x100 picture in a parent 100 wide gets factor 0.5, so 100x50, and the widget takes on
    // the pixmap's size.
    EXPECT_EQ(image->pixmap().size(), QSize(100, 50));
    EXPECT_EQ(image->size(), QSize(100, 50));
    parent.resize(50, 300);
    image->resize(60, 60);
    // After the parent narrows to 50, resizing the image fits it again: a quarter of the file's
    // 200x100 picture is 50x25.
    EXPECT_EQ(image->pixmap().size(), QSize(50, 25)) << "a resize fits afresh from the file's picture";
    // SetCenter switches the alignment between centred and top-left.
    image->SetCenter(true);
    EXPECT_EQ(image->alignment(), Qt::AlignCenter);
    image->SetCenter(false);
    EXPECT_EQ(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
}
