// Description files and saved values that no author meant: extreme numbers,
// repeated sections by the thousand, floods of errors.

#include "DescribedWindow.h"
#include "platform/ControlLayout.h"
#include "platform/RegistryStore.h"
#include "platform/ReportGate.h"
#include "runtime/skBuilder.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Both values are the extremes of a 32-bit int, written as text so that the description parser
// reads them as it would from an author's file. Every test below builds its hostile keys from
// these two strings.
const QString Huge = QStringLiteral("2147483647");
const QString HugeNegative = QStringLiteral("-2147483648");

// True only when x, y, width and height all have a magnitude of at most MaxCoordinate. A negative
// width therefore passes as long as its absolute value is within the limit, which the
// negative-limit rows below rely on.
bool withinLimits(const QRect& r) {
    return std::abs(r.x()) <= MaxCoordinate && std::abs(r.y()) <= MaxCoordinate &&
           std::abs(r.width()) <= MaxCoordinate && std::abs(r.height()) <= MaxCoordinate;
}

// True as soon as the rectangle overlaps the available area of any screen. With no screens at all
// it is false.
bool onSomeScreen(const QRect& r) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(r)) return true;
    return false;
}

} // namespace

// Each row builds a fresh window from its form keys and object sections, then shows it. It checks
// that the window overlaps a screen and that every widget's bounds stay within limits. The bounds
// are checked again after a resize that makes anchors and percentages lay out anew.
TEST(HostileGeometry, ExtremeNumbersAreClampedAndTheWindowStaysOnScreen) {
    struct Row {
        const char* name;
        QString form;    // keys of the form section
        QString objects; // sections after it
    } rows[] = {
        {"form position at the int limit", "left=" + Huge + "\ntop=" + Huge + "\n", ""},
        {"form position at the negative limit", "left=" + HugeNegative + "\ntop=" + HugeNegative + "\n", ""},
        {"form size at the limit", "width=" + Huge + "\nheight=" + Huge + "\n", ""},
        {"form everything at the limit",
         "left=" + Huge + "\ntop=" + Huge + "\nwidth=" + Huge + "\nheight=" + Huge + "\nmin_width=" + Huge +
             "\n",
         ""},
        {"control bounds at the limit", "",
         "[p]\ntype=panel\nleft=" + Huge + "\ntop=" + Huge + "\nwidth=" + Huge + "\nheight=" + Huge + "\n"},
        {"control bounds at the negative limit", "",
         "[b]\ntype=button\nleft=" + HugeNegative + "\ntop=" + HugeNegative + "\nwidth=" + HugeNegative +
             "\nheight=" + HugeNegative + "\n"},
        {"anchor distances at the limits", "",
         "[p]\ntype=panel\nanchor=" + Huge + " " + HugeNegative + " " + Huge + " " + HugeNegative + "\n"},
        {"anchor right and bottom only", "",
         "[p]\ntype=panel\nanchor=* * " + HugeNegative + " " + Huge + "\n"},
        {"panel percentages at the limit", "",
         "[p]\ntype=panel\nwidth=" + Huge + "%\nheight=" + HugeNegative + "%\n"},
        {"child of a huge panel anchored to all sides", "",
         "[p]\ntype=panel\nwidth=" + Huge + "\nheight=" + Huge +
             "\n[c]\ntype=panel\nmaster=p\nanchor=" + Huge + " 1 " + Huge + " 1\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row's form keys directly follow the form section header, so they belong to [main].
        // The object sections come after them.
        DescribedWindow w("[main]\ntype=form\n" + row.form + row.objects);
        w.build();
        w.rt->ActivatePage();
        w.form.show();
        EXPECT_TRUE(onSomeScreen(w.form.geometry())) << "the window is placed where it can be seen";
        for (QObject* o : w.rt->AllObjects())
            if (auto* widget = qobject_cast<QWidget*>(o))
                EXPECT_TRUE(withinLimits(ControlLayout::Bounds(widget)));
        // The window still resizes its content without trouble.
        w.form.resize(700, 500);
        // This second pass catches values that were clamped when built but overflow again when
        // anchored or percentage-sized controls follow the resize to 700×500.
        for (QObject* o : w.rt->AllObjects())
            if (auto* widget = qobject_cast<QWidget*>(o))
                EXPECT_TRUE(withinLimits(ControlLayout::Bounds(widget)));
    }
}

TEST(HostileGeometry, SplashFieldsAtTheLimitAreClamped) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The picture's path is formed by plain concatenation, so folder.path() must already end in a
    // separator.
    picture.save(folder.path() + "splash.bmp");
    // Five numbers follow the picture name, separated by '*'. One of them is at the negative limit
    // and the others at the positive one. The progress bar built from them must still lie within
    // limits.
    folder.writeText("test.txt", "[main]\ntype=form\nsplash=splash.bmp*" + Huge + "*" + Huge + "*" +
                                     HugeNegative + "*" + Huge + "*" + Huge + "\nsplash_close_auto=0\n");
    TfrmFORM form;
    TSkStract rt(&form, "test.txt");
    rt.Build();
    ASSERT_NE(rt.SplashProgress(), nullptr);
    EXPECT_TRUE(withinLimits(rt.SplashProgress()->geometry()));
    // Two steps on the clamped bar must run without failing.
    rt.StepProgress();
    rt.StepProgress();
}

TEST(HostileGeometry, ASavedPositionOffEveryScreenIsNotApplied) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    // A fresh random key keeps each run's saved position apart in the settings store.
    const QString key = "Software\\Test\\" + QUuid::createUuid().toString(QUuid::Id128);
    folder.writeText("test.txt", "[main]\ntype=form\nsave_pos=1\nreg_dat=" + key + "\n");
    // Each string is read back under "pos_" plus the form's object name. Positions and sizes in it
    // sit at either limit. Whichever is given, the shown form must overlap a screen and stay
    // within limits.
    for (const QString& saved :
         {"0;" + Huge + ";" + Huge + ";100;0", Huge + ";" + Huge + ";" + Huge + ";" + Huge + ";0",
          HugeNegative + ";" + HugeNegative + ";" + Huge + ";" + Huge + ";1"}) {
        SCOPED_TRACE(saved.toStdString());
        RegistryStore::WriteString(key, "pos_frmTest", saved);
        TfrmFORM form;
        form.setObjectName("frmTest");
        TSkStract rt(&form, "test.txt");
        rt.Build();
        rt.SetSavePos(false);
        form.show();
        EXPECT_TRUE(onSomeScreen(form.geometry()));
        EXPECT_TRUE(withinLimits(form.geometry()));
    }
}

TEST(HostileScale, RepeatedFormSectionsEachAddAPageAndTheLastOneIsCurrent) {
    QString text;
    // MaxSections − 1 form sections plus the label make exactly MaxSections sections, so none is
    // skipped. Each form section adds a notebook page, and the label lands on the last page, which
    // is the current one.
    const int forms = TSkBuilder::MaxSections - 1;
    for (int i = 0; i < forms; ++i)
        text += "[main]\ntype=form\n";
    text += "[label]\ntype=label\ncaption=x\n";
    DescribedWindow w(text);
    w.build();
    ASSERT_NE(w.form.Notebook(), nullptr);
    EXPECT_EQ(w.form.Notebook()->PageCount(), forms);
    EXPECT_EQ(w.rt->PageIndex(), forms - 1);
    EXPECT_EQ(w.form.Notebook()->ActivePage(), forms - 1);
    EXPECT_EQ(w.object<QWidget>("label")->parentWidget(), w.form.Notebook()->Page(forms - 1));
}

TEST(HostileScale, AFloodOfFaultsShowsAFewAndThenOneSummary) {
    // The main section, MaxSections − 2 sections without a type, and one section of an unknown
    // type add up to MaxSections. So every fault belongs to a built section.
    const int faults = TSkBuilder::MaxSections - 2;
    QString text = "[main]\ntype=form\n";
    for (int i = 0; i < faults; ++i)
        text += "[s" + QString::number(i) + "]\ncaption=x\n";
    text += "[bad]\ntype=no_such_type\n";
    DescribedWindow w(text);
    w.build();
    const QStringList shown = w.rec->shown();
    ASSERT_EQ(shown.size(), TReportGate::Shown + 1);
    // A section with no type is reported as having an unknown type with an empty name, hence the
    // trailing space.
    EXPECT_EQ(shown.first(), "test.txt\r\nMakeObject. Объект s0 имеет неизвестный тип ");
    // There are faults + 1 MakeObject errors in all. The first Shown are shown one by one, and the
    // summary counts the rest.
    const int held = faults + 1 - TReportGate::Shown;
    EXPECT_EQ(shown.last(),
              QString("test.txt\r\nЕщё сообщений об ошибках, не показанных по одному: %1 (MakeObject: %1)")
                  .arg(held));
    // The next build reports afresh.
    w.rec->clear();
    // This second window gets its own build. Its single fault is shown on its own, so the counts
    // of the first build do not carry over.
    DescribedWindow again("[main]\ntype=form\n[a]\ncaption=x\n");
    again.build();
    EXPECT_EQ(again.rec->shown().size(), 1);
}

TEST(HostileScale, ManyObjectsAndADeepChainBuild) {
    QString text = "[main]\ntype=form\n";
    for (int i = 0; i < 800; ++i)
        text +=
            "[l" + QString::number(i) + "]\ntype=label\ncaption=x\nleft=" + QString::number(i % 500) + "\n";
    // A chain of panels, each the master of the next, far deeper than any window.
    text += "[c0]\ntype=panel\n";
    // c0 plus 149 chained panels. c63 is the 64th level and is built; c64 would be the 65th, so it
    // is refused.
    for (int i = 1; i < 150; ++i)
        text += "[c" + QString::number(i) + "]\ntype=panel\nmaster=c" + QString::number(i - 1) + "\n";
    DescribedWindow w(text);
    w.build();
    EXPECT_NE(w.object<QWidget>("l799"), nullptr);
    EXPECT_NE(w.object<QWidget>("c63"), nullptr);
    EXPECT_EQ(w.object<QWidget>("c64"), nullptr);
    const QStringList shown = w.rec->shown();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), "test.txt\r\nMakeObject. Объект c64 вложен глубже 64 уровней и не создан");
}

TEST(HostileScale, SectionsBeyondTheLimitAreToldOnceAndNotBuilt) {
    // A hundred thousand sections, faulty and sound: the first MaxSections
    // are built (their faults gathered as usual), the rest never made.
    QString text = "[main]\ntype=form\n";
    // Together with [main], 50,000 untyped and 50,000 label sections make the 100,001 sections
    // named in the first message.
    for (int i = 0; i < 50000; ++i)
        text += "[s" + QString::number(i) + "]\ncaption=x\n";
    for (int i = 0; i < 50000; ++i)
        text += "[l" + QString::number(i) + "]\ntype=label\ncaption=x\n";
    DescribedWindow w(text);
    w.build();
    const QStringList shown = w.rec->shown();
    ASSERT_EQ(shown.size(), TReportGate::Shown + 1);
    EXPECT_EQ(shown.first(),
              QString("test.txt\r\nBuild. В файле 100001 разделов, больше предела %1: построены первые %1, "
                      "остальные пропущены")
                  .arg(TSkBuilder::MaxSections));
    EXPECT_EQ(shown.last(),
              QString("test.txt\r\nЕщё сообщений об ошибках, не показанных по одному: %1 (MakeObject: %1)")
                  .arg(TSkBuilder::MaxSections - 1 - (TReportGate::Shown - 1)));
    // All the label sections come after the 50,000 untyped ones and so lie past the limit. That is
    // why l0 is never made.
    EXPECT_EQ(w.object<QWidget>("l0"), nullptr);
    // Within the limit the same sections build in full.
    DescribedWindow small("[main]\ntype=form\n[s0]\ncaption=x\n[l0]\ntype=label\ncaption=x\n");
    small.build();
    EXPECT_NE(small.object<QWidget>("l0"), nullptr);
    EXPECT_EQ(small.rec->shown().size(), 1);
}

TEST(HostileScale, AHugeCaptionIsKeptButOnlyItsStartIsMeasured) {
    // The caption is 1,048,576 characters long. Six resizes, from 300 to 800 wide, each lay out
    // with it before the caption is read back unchanged.
    const QString caption(1 << 20, QChar('x'));
    DescribedWindow w("[main]\ntype=form\ncaption=" + caption + "\n");
    w.build();
    w.rt->ActivatePage();
    w.form.show();
    for (int width = 300; width < 900; width += 100)
        w.form.resize(width, 400);
    EXPECT_EQ(w.form.Caption(), caption);
}
