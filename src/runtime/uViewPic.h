#pragma once
// The enlarged-picture window ("Увеличенное изображение"): a described
// window (struct_viewpic.txt) whose HTML view "html" shows one picture at
// full size, dragged to scroll; it can save the file as it is or make the
// picture the desktop wallpaper.

#include "SkinControl/skForm.h"
#include "SkinControl/skHTML.h"
#include "utils/skCommand.h"

#include <QPointer>
#include <memory>

class TSkStract;

class TfrmViewPic : public TSkForm {
    Q_OBJECT
public:
    explicit TfrmViewPic(QWidget* owner = nullptr);
    ~TfrmViewPic() override;

    // Shows the picture (relative to the base folder; AppFolder when empty),
    // takes the caption from its ".cap" file and sizes the window to it.
    void ShowFile(const QString& baseFolder, const QString& fileName);
    void HandleCommand(const RHelpAction& action);
    // save_as: the file's bytes, unchanged, under a name the user chooses.
    void SaveAs();
    // wallpaper: the picture as "Sailboat.bmp" in the Windows folder.
    void MakeWallpaper();

    TSkStract* Runtime() const { return runtime.get(); }
    TSkHtml* Html() const { return html; }
    QString Resolved() const { return resolved; }
    // The largest size the window takes (the needed size) when the picture
    // fits on the screen; empty when it was maximised instead.
    QSize NeededSize() const { return neededSize; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<TSkStract> runtime;
    QPointer<TSkHtml> html;
    QString baseFolder, fileName, resolved;
    QSize neededSize;
    bool dragging = false;
    QPoint dragStart;
};
