#pragma once
// The dispatcher: runs action strings command by command through the table
// of built-in verbs, hands unknown verbs to the window's owner, and turns the
// controls' events into action strings.

#include "utils/skCommand.h"

#include <QString>
#include <QStringList>

class QObject;
class TSkComboBox;
class TSkObjectRegistry;
class TSkSpeedButton;
class TSkStract;

class TSkDispatcher {
public:
    TSkDispatcher(TSkStract& runtime, TSkObjectRegistry& objects) : rt(runtime), objects(objects) {}
    TSkDispatcher(const TSkDispatcher&) = delete;
    TSkDispatcher& operator=(const TSkDispatcher&) = delete;

    void Dispatch(const RHelpAction& action);
    void RunAction(const QString& text);
    // The control's action string, with its value where the control gives one.
    void ControlAction(QObject* control);
    void ControlKey(QObject* control, int key);
    void TreeItemSelected(QObject* control, bool selected);
    // Pictures keep their size while the window changes state.
    void SuspendPictures();
    void ResumePictures();
    TSkSpeedButton* FindSpeedButtonByAction(const QString& verb, const QString& rest);
    TSkComboBox* FindComboByAction(const QString& verb);

private:
    TSkStract& rt;
    TSkObjectRegistry& objects;
};

// The built-in verbs, sorted (the linter and the author documentation read them).
QStringList BuiltInVerbs();
