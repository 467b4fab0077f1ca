// The exploded-view picture: loading, hot areas, highlight and mouse.

#include "catalogue/PictureOverlay.h"
#include "catalogue/uMain.h"

#include <QPainter>

void TfrmMain::LoadGroupPicture(const QString&) {}
void TfrmMain::BuildHotAreas() { BuildHotRects(currentDetails, currentLink, partRects, linkRects); }
THit TfrmMain::HitTest(int x, int y) const { return HitTestRects(partRects, linkRects, x, y); }
void TfrmMain::DrawAreaRect(int, int, int, int, bool) {}
void TfrmMain::HighlightPart(int) {}
void TfrmMain::HighlightLink(int) {}
void TfrmMain::SelectPart(pugi::xml_node, bool) {}
void TfrmMain::PicturePaint(QPainter&) {}
void TfrmMain::PictureMouseMove(int, int) {}
void TfrmMain::PictureMouseUp(Qt::MouseButton, int, int, const QPoint&) {}
void TfrmMain::ScrollBoxCanResize(int) {}
QImage TfrmMain::Picture() const { return {}; }
QImage TfrmMain::Overlay() const { return {}; }
