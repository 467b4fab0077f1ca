// The settings store survives a crash: a child process writes settings in a
// loop and is killed at random moments; after every kill the file reads
// back whole, with the old values or the new ones.

#include "platform/RegistryStore.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace {

// The form of every payload the writer makes: its round, a run of one
// letter, and an end mark.
bool wholePayload(const QString& value) {
    static const QRegularExpression form(QStringLiteral("^(\\d+):([a-z])\\2{1999};end$"));
    const QRegularExpressionMatch m = form.match(value);
    return m.hasMatch() && m.captured(2)[0] == QChar('a' + m.captured(1).toInt() % 26);
}

} // namespace

TEST(RegistryCrash, KilledWritersLeaveAWholeFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath("config/registry.ini");
    std::mt19937 random(20261213);
    // After its first round the writer does nothing but write, so every
    // kill lands inside a write or between two.
    std::uniform_int_distribution<int> delayMicroseconds(0, 6000);
    constexpr int Kills = 200;
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE(kill);
        QProcess writer;
        writer.start(QStringLiteral(AUTOPARTS_REGISTRY_WRITER), {file});
        ASSERT_TRUE(writer.waitForStarted(10000));
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer made its first write";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
        // A writer killed while it wrote its lock leaves a lock file no
        // one can read, which the next one waits out for half a minute: the
        // lock is not what this test is about.
        QFile::remove(file + ".lock");

        // A fresh store each time, so nothing remembered stands in for the file.
        const TRegistryStore store(file);
        const std::optional<QString> payload = store.ReadString("Software\\Crash", "payload");
        const std::optional<QString> round = store.ReadString("Software\\Crash\\Counter", "round");
        ASSERT_TRUE(payload.has_value()) << QFile(file).size();
        ASSERT_TRUE(round.has_value());
        ASSERT_TRUE(wholePayload(*payload)) << payload->left(80).toStdString();
        // The counter is written after the payload of its round: the kill
        // came between the two writes of a round or after both.
        const int p = payload->section(':', 0, 0).toInt(), c = round->toInt();
        EXPECT_TRUE(p == c || p == c + 1) << p << " " << c;
    }
}
