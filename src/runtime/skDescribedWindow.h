#pragma once
// A window built from a description file: its runtime made with the window's
// own handler of host verbs and, when given, its factory of the objects the
// runtime does not make; built (a fault in the file is reported, the window
// goes on) and its first page shown. The runtime is in place before the
// build starts, so the hooks can reach it while objects are made.

#include "platform/Application.h"
#include "runtime/skUseStract.h"

#include <memory>

template <class W>
void BuildDescribedWindow(std::unique_ptr<TSkStract>& runtime, W* window, const QString& descriptionFile,
                          void (W::*onCommand)(const RHelpAction&),
                          void (W::*onObject)(QWidget*, const QString&, const QStringList&,
                                              const QString&) = nullptr) {
    runtime = std::make_unique<TSkStract>(window, descriptionFile);
    runtime->OnHostCommand = [window, onCommand](const RHelpAction& a) { (window->*onCommand)(a); };
    if (onObject)
        runtime->OnMakeHostObject = [window, onObject](QWidget* parent, const QString& name,
                                                       const QStringList& values, const QString& type) {
            (window->*onObject)(parent, name, values, type);
        };
    TSkStract* built = runtime.get();
    GuardedCall([built] { built->Build(); });
    built->ActivatePage();
}
