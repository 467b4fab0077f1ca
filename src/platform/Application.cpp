/*
 * TApplication wraps every event dispatch so that an exception from a handler goes to
 * ReportException, which rethrows it and shows a message chosen by its type. The free functions
 * load Qt's Russian translations, tell whether a display exists and keep the program's title.
 */
#include "platform/Application.h"

#include "platform/Errors.h"
#include "platform/Platform.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <new>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportException();
        // An event whose handler threw counts as not handled.
        return false;
    }
}

QTranslator* InstallQtTranslations() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // "qt_ru" gathers the catalogues of every Qt module installed.
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qt"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

bool DisplayAvailable() {
    // Platforms that draw into memory have nobody to answer a window.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // A set QT_QPA_PLATFORM decides alone: "xcb" means a display, "offscreen…" or "minimal…" means
    // none. Without it, DISPLAY or WAYLAND_DISPLAY decides.
    if (!platform.isEmpty()) return !platform.startsWith("offscreen") && !platform.startsWith("minimal");
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

namespace {
QString& applicationTitle() {
    static QString title;
    return title;
}
} // namespace

QString ApplicationTitle() {
    // An empty title falls back to Qt's application name.
    return applicationTitle().isEmpty() ? QApplication::applicationName() : applicationTitle();
}

void SetApplicationTitle(const QString& title) {
    applicationTitle() = title;
}

bool ReportException() {
    try {
        // Rethrows the exception being handled, so this must run inside a catch block.
        throw;
    } catch (const EConvertError& e) {
        platform().generalError(e.message());
    } catch (const std::bad_alloc&) {
        platform().generalError(QStringLiteral("Недостаточно памяти: действие не выполнено."));
    } catch (const std::exception& e) {
        platform().generalError(QString::fromUtf8(e.what()));
    } catch (...) {
        platform().generalError(QStringLiteral("Неизвестная ошибка"));
    }
    // Always false, so GuardedCall can return it as its result.
    return false;
}
