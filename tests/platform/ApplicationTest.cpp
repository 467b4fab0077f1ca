// Errors that escape an event handler reach the general error report and
// the program keeps running.

#include "platform/Application.h"
#include "platform/Errors.h"
#include "platform/RecordingPlatform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {
// Each of three user event types raises a different error from inside event(): a failed integer
// conversion, a plain runtime_error, and bad_alloc.
class Thrower : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) StrToInt("abc");
        if (e->type() == QEvent::User + 1) throw std::runtime_error("broken");
        if (e->type() == QEvent::User + 2) throw std::bad_alloc();
        return QObject::event(e);
    }
};
} // namespace

TEST(Application, EscapingErrorsAreReportedAndTheLoopGoesOn) {
    RecordingPlatformGuard rec;
    Thrower object;
    QEvent conversion(QEvent::User);
    QEvent other(static_cast<QEvent::Type>(QEvent::User + 1));
    // sendEvent returns false for each event whose handler threw. The events are sent in the order
    // conversion, other, memory, which is the order the general report must hold.
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &conversion));
    QEvent memory(static_cast<QEvent::Type>(QEvent::User + 2));
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &other));
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &memory));
    EXPECT_EQ(rec->texts("general"), (QStringList{"'abc' не является целым числом", "broken",
                                                  "Недостаточно памяти: действие не выполнено."}));
}

// Qt's own dialogs and buttons speak Russian whatever the system's language.
TEST(Application, QtsOwnTextsAreRussian) {
    // A null result means no Qt translation could be loaded, which the assertion's message
    // reports.
    QTranslator* translator = InstallQtTranslations();
    ASSERT_NE(translator, nullptr) << "Qt's translations (qt6-translations-l10n) are not installed";
    struct Row {
        const char* context;
        const char* text;
        const char* russian;
    } rows[] = {
        {"QPlatformTheme", "Cancel", "Отмена"},
        {"QPlatformTheme", "Save", "Сохранить"},
        {"QFileDialog", "Save As", "Сохранить как"},
        {"QPrintDialog", "Print", "Печать"},
    };
    // Each row looks up a source text in the context where Qt uses it.
    for (const Row& r : rows)
        EXPECT_EQ(QCoreApplication::translate(r.context, r.text), QString::fromUtf8(r.russian)) << r.text;
    // Removing and deleting the translator leaves no translation from this test installed for
    // later ones.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}
