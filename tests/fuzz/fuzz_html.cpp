// HTML pages: any bytes as a page (and as the style sheet it may link),
// opened in the HTML view with its charset detection, sheet inlining,
// pictures and anchors, then laid out into print pages.

#include "FuzzSupport.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skPageRecorder.h"
#include "SkinControl/skPictureDoc.h"

#include <QFile>
#include <QPrinter>

namespace {

bool WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(fuzz::Folder() + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const QByteArray bytes = fuzz::Bytes(data, size);
    if (!WriteFile("page.htm", bytes) || !WriteFile("style.css", bytes)) return 0;
    static TSkHtml* view = new TSkHtml(nullptr);
    try {
        view->LoadPage("page.htm#a");
        AttachPictures(*view->document());
        view->resize(400, 300);
        view->LoadPage("#b");
    } catch (const EInOutError&) {
    } catch (const EConvertError&) {
    }
    // Paging keeps to small inputs: it lays the page out at print size.
    if (size < 4096) {
        static QPrinter printer(QPrinter::ScreenResolution);
        TPageRecorder recorder(printer);
        recorder.SetSource(view->document());
        recorder.Layout();
    }
    return 0;
}
