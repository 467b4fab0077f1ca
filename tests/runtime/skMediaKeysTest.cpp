// The keys and verbs of the movie and media players and the bar diagram,
// applied from a description file; the players' actions reach the host.

#include "DescribedWindow.h"
#include "SkinControl/skDiagram.h"
#include "SkinControl/skFlash.h"
#include "SkinControl/skMedia.h"
#include "SkinControl/skTrackBar.h"
#include "SkinControl/uMovieFile.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// A window built with a host handler that records what reaches it, and
// media players that make fake devices recording what they are asked.
struct Window : DescribedWindow {
    // host gathers the Action text of every command that reaches the host handler; log gathers, in
    // order, the calls made on every fake device.
    QStringList host, log;
    // The device factory in force before this window, put back by the destructor, because the
    // factory is shared by every media player and later windows would otherwise get fakes bound to
    // this window's destroyed log.
    TMediaDeviceFactory previous;

    // A device that opens any file, never advances and reports a length of 900, which the media
    // track bar takes as its maximum.
    struct Fake : TMediaDevice {
        // Points at the owning window's log, so all fakes of one window write to one list.
        QStringList* log;
        bool open = false;
        explicit Fake(QStringList* l) : log(l) {}
        bool Open(const QString& f) override {
            *log << "open " + f;
            // Sets the flag and returns true, so every open succeeds.
            return open = true;
        }
        void Close() override { open = false; }
        bool IsOpen() const override { return open; }
        void Play() override { *log << "play"; }
        void Pause() override { *log << "pause"; }
        void Stop() override { *log << "stop"; }
        void Seek(qint64 ms) override { *log << "seek " + QString::number(ms); }
        qint64 Position() const override { return 0; }
        qint64 Length() const override { return 900; }
    };

    // The factory, the data files and the host handler are all set before build(), because
    // building applies the description's load keys, which create players and read files.
    explicit Window(const QString& objects, const QList<QPair<QString, QByteArray>>& files = {})
        : DescribedWindow(WithForm(objects)) {
        previous = TSkMedia::SetDeviceFactory([this](QWidget*) { return std::make_unique<Fake>(&log); });
        for (const auto& [name, bytes] : files)
            folder.writeBytes(name, bytes);
        rt->OnHostCommand = [this](const RHelpAction& a) { host << a.Action; };
        build();
    }
    ~Window() { TSkMedia::SetDeviceFactory(previous); }
};

// Sends a synthetic left-button event at (5, 5); a press reports the left button as held, a
// release reports no buttons held, as a real release does.
void click(QSlider* bar, QEvent::Type type) {
    const QPointF at(5, 5);
    QMouseEvent e(type, at, bar->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &e);
}

// Bar captions in display order, for comparing against the data file's lines.
QStringList captions(const TskDiagram* d) {
    QStringList out;
    for (const TPoloska* bar : d->Bars())
        out << bar->Caption;
    return out;
}

} // namespace

// Keys apply in file order, so load resets what came before it. The data gives 50 and 100 and the
// maximum ends at 100 unless a later max raises it: max=500 before load is lost, max=50 after it
// changes nothing, max=200 after it stands. Three bars of the default 20 make a diagram 60 high;
// height_line=30 before load gives 3 × 30 = 90, after load only the bars grow.
TEST(DiagramKeys, KeysApplyInFileOrder) {
    struct Row {
        const char* name;
        const char* keys;
        double maximum;
        int height;
        int barHeight;
    } rows[] = {
        {"max after load makes bars shorter", "load=v.txt\nmax=200\n", 200, 60, 20},
        {"max before load is lost", "max=500\nload=v.txt\n", 100, 60, 20},
        {"smaller max after load changes nothing", "load=v.txt\nmax=50\n", 100, 60, 20},
        {"height_line before load sizes the diagram", "height_line=30\nload=v.txt\n", 100, 90, 20},
        {"height_line after load sizes the bars", "load=v.txt\nheight_line=30\n", 100, 60, 30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Window w(QString("[d]\ntype=diagram\nwidth=300\n") + r.keys,
                 {{"v.txt", ToCp1251("Двигатель=50\r\nТормоза=100\r\nСвет=abc\r\n")}});
        auto* d = w.object<TskDiagram>("d");
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(w.rec->shown().isEmpty()) << w.rec->shown().join("|").toStdString();
        EXPECT_EQ(captions(d), (QStringList{"Двигатель", "Тормоза", "Свет"}));
        EXPECT_DOUBLE_EQ(d->Maximum(), r.maximum);
        EXPECT_EQ(d->height(), r.height);
        // The second bar's height reflects height_line only when the key follows load.
        EXPECT_EQ(d->Bars()[1]->height(), r.barHeight);
    }
}

// Three diagrams: one with every style key, one whose data file is missing, and one filled through
// ext_load from the same data.
TEST(DiagramKeys, ColoursFontsMarginsAndMissingFiles) {
    Window w("[d]\ntype=diagram\nwidth=300\ncolor_polosa=#00FF00\ncolor_separat=#0000FF\n"
             "font_caption=DejaVu Sans*11*#112233*b\nfont_number=*8*#445566\nmargin=4\nseparate=3\n"
             "hint=Части по разделам\nload=v.txt\n"
             "[gone]\ntype=diagram\nload=data\\none.txt\n"
             "[packed]\ntype=diagram\next_load=v.txt\n",
             {{"v.txt", "A=1\r\nB=2\r\n"}});
    auto* d = w.object<TskDiagram>("d");
    ASSERT_NE(d, nullptr);
    const TPoloska* bar = d->Bars()[0];
    EXPECT_EQ(bar->BarColor, QColor(0, 0xFF, 0));
    EXPECT_EQ(bar->SeparatorColor, QColor(0, 0, 0xFF));
    EXPECT_EQ(bar->Margin, 4);
    EXPECT_EQ(bar->SeparatorHeight, 3);
    EXPECT_EQ(bar->CaptionFont, &d->CaptionFont); // shared with the diagram
    EXPECT_EQ(d->CaptionFont.font.family(), "DejaVu Sans");
    EXPECT_TRUE(d->CaptionFont.font.bold());
    EXPECT_EQ(d->CaptionFont.color, QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(d->NumberFont.color, QColor(0x44, 0x55, 0x66));
    EXPECT_EQ(d->toolTip(), "Части по разделам");
    EXPECT_EQ(bar->BarRect, (TPoloska::Edges{4, 4, 146, 13}));
    // A missing data file is reported; the build goes on.
    EXPECT_EQ(w.rec->texts("general"), QStringList{"Не удается открыть файл \"data\\none.txt\""});
    // ext_load reads the same two-line file as load, giving two bars.
    EXPECT_EQ(w.object<TskDiagram>("packed")->Bars().size(), 2);
}

TEST(FlashKeys, LoadLinkAndVerbs) {
    // The movie built here gives the linked track bar its maximum of 30 below.
    const QByteArray movie = MakeMovie(160, 90, 10, 30, true);
    Window w("[bar]\ntype=track_bar\n"
             "[movie]\ntype=flash\ntrack_bar=bar\nloop=1\nload=clip.swf\n"
             "[quiet]\ntype=flash\nload=none.swf\n",
             {{"clip.swf", movie}});
    auto* flash = w.object<TSkFlash>("movie");
    auto* bar = w.object<TSkTrackBar>("bar");
    ASSERT_NE(flash, nullptr);
    // The key plays from frame 1; a missing movie is not reported.
    EXPECT_TRUE(w.rec->shown().isEmpty()) << w.rec->shown().join("|").toStdString();
    // The load key stores the name resolved to an absolute path from the application folder.
    EXPECT_EQ(flash->MediaFileName, AbsoluteFromApp("clip.swf"));
    EXPECT_TRUE(flash->Playing());
    EXPECT_EQ(flash->CurrentFrame(), 1);
    EXPECT_TRUE(flash->Loop);
    EXPECT_EQ(flash->TrackBar(), bar);
    EXPECT_EQ(bar->maximum(), 30);
    // A missing file leaves the name empty, and no message appears for it.
    EXPECT_TRUE(w.object<TSkFlash>("quiet")->MediaFileName.isEmpty());

    // An action text is the verb, then * and the object name; further * fields are arguments.
    w.rt->RunAction("flash_pause*movie");
    EXPECT_FALSE(flash->Playing());
    w.rt->RunAction("flash_stop*movie");
    EXPECT_EQ(flash->CurrentFrame(), 0);
    w.rt->RunAction("flash_play*movie");
    EXPECT_TRUE(flash->Playing());
    // Unlike the load key, the verb reports a missing file.
    w.rt->RunAction("flash_load*movie*missing.swf");
    EXPECT_EQ(w.rec->texts("message"), QStringList{"Не найден файл missing.swf"});
    w.rt->RunAction("flash_view*movie");
    // flash_view hands the movie to the shell, recorded once.
    EXPECT_EQ(w.rec->texts("shell").size(), 1);

    // The bar's release reaches the host through the dispatcher.
    click(bar, QEvent::MouseButtonPress);
    bar->setValue(12);
    click(bar, QEvent::MouseButtonRelease);
    EXPECT_EQ(w.host, QStringList{"flash_track*11"});
}

// A media object gets its player only on a load, by key or by verb. Stop, play and pause on an
// object without a player do nothing and make none, so the log stays empty until media_load. The
// device opens the absolute path while MediaFileName keeps the text as given; a stop is followed
// by a seek to 0.
TEST(MediaKeys, PlayerMadeOnFirstLoadAndDrivenByVerbs) {
    Window w("[bar]\ntype=track_bar\n"
             "[player]\ntype=media\ntrack_bar=bar\n"
             "[song]\ntype=media\nload=data\\song.wav\n");
    auto* media = w.object<TSkMedia>("player");
    ASSERT_NE(media, nullptr);
    EXPECT_FALSE(media->HasPlayer());
    EXPECT_TRUE(w.object<TSkMedia>("song")->HasPlayer());
    EXPECT_EQ(w.log, (QStringList{"open " + AbsoluteFromApp("data\\song.wav"), "play"}));
    w.log.clear();

    // // in an action text separates actions that run one after another.
    w.rt->RunAction("media_stop*player//media_play*player//media_pause*player");
    EXPECT_FALSE(media->HasPlayer());
    w.rt->RunAction("media_load*player*clip.ogv");
    EXPECT_EQ(media->MediaFileName, "clip.ogv");
    // The bar's maximum comes from the fake device's Length of 900.
    EXPECT_EQ(w.object<TSkTrackBar>("bar")->maximum(), 900);
    w.rt->RunAction("media_pause*player//media_play*player//media_stop*player");
    EXPECT_EQ(w.log, (QStringList{"open " + AbsoluteFromApp("clip.ogv"), "play", "pause", "play", "stop",
                                  "seek 0"}));

    auto* bar = w.object<TSkTrackBar>("bar");
    // Here the value is set before the press; press and release each send their own host command,
    // down first, then up.
    bar->setValue(300);
    click(bar, QEvent::MouseButtonPress);
    click(bar, QEvent::MouseButtonRelease);
    EXPECT_EQ(w.host.size(), 2);
    EXPECT_TRUE(w.host[0].startsWith("media_track_down*"));
    EXPECT_TRUE(w.host[1].startsWith("media_track_up*"));
}
