/*
 * Owns the process-wide platform services, created on first use as the Qt implementation, and
 * gives the dialog methods their answers for services that show no dialogs.
 */
#include "platform/Platform.h"

#include "platform/QtPlatform.h"

namespace {
std::unique_ptr<PlatformServices>& current() {
    static std::unique_ptr<PlatformServices> services = std::make_unique<QtPlatform>();
    return services;
}
} // namespace

PlatformServices& platform() {
    return *current();
}

// Null installs a new Qt implementation, so platform() never meets null; after the swap, services
// holds the old object, which goes back to the caller.
std::unique_ptr<PlatformServices> setPlatform(std::unique_ptr<PlatformServices> services) {
    if (!services) services = std::make_unique<QtPlatform>();
    std::swap(current(), services);
    return services;
}

bool PlatformServices::askPrint(QPrinter&, PrintRange&, QWidget*) {
    return false;
}
int PlatformServices::askPageNumber(const QString&, int, int, QWidget*) {
    return 0;
}
bool PlatformServices::askYesNo(const QString&, QWidget*) {
    return false;
}
PlatformServices::SavedAction PlatformServices::askAfterSave(const QString&, QWidget*) {
    return SavedAction::Close;
}
