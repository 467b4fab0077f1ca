/*
 * Declares CatalogueFixture, whose constructor writes the whole catalogue into a fresh
 * TempAppFolder. Members are built in declaration order, so the folder, the message recorder and
 * the registry key all exist before the constructor body runs; the main page's description embeds
 * that key. writePicture is the one helper: it puts a plain single-colour image at a path under
 * the folder, in the format given. Tests can overwrite any of these files before they create the
 * main window, because only then are the files read.
 */
#pragma once
// A small catalogue in a temporary program folder: description files for
// the main and work pages and the find, fast-go and history windows, three
// groups (one with parts, areas, links and a picture; one with a JPEG; one
// without details or picture), a nested index and the column files. Tests
// change single files before they build the main window.

#include "platform/RegistryStore.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QUuid>

struct CatalogueFixture {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    // Each fixture gets its own random key under Software\Test, so no two fixtures share stored
    // settings.
    QString key = "Software\\Test\\" + QUuid::createUuid().toString(QUuid::Id128);

    CatalogueFixture() {
        // The main form names the fixture's key as reg_dat. Its [sections] panel fills the client
        // area.
        folder.writeText("struct_main.txt", "[main]\ntype=form\ncaption=Автозапчасти\nreg_dat=" + key +
                                                "\nwidth=900\nheight=700\n"
                                                "[sections]\ntype=panel\nalign=client\n");
        // The work page has a top panel of buttons, each placed 40 pixels after the last and bound
        // to an action name. The action names are written exactly as the program reads them.
        folder.writeText("struct_work.txt",
                         "[work]\ntype=form\n"
                         "[top]\ntype=panel\nalign=top\nheight=40\n"
                         "[caption]\ntype=label\nmaster=top\nleft=4\ntop=4\nwidth=300\n"
                         "[but_info]\ntype=button\nmaster=top\nleft=310\nwidth=40\naction=show_info_zap\n"
                         "[but_back]\ntype=button\nmaster=top\nleft=350\nwidth=40\naction=go_group\n"
                         "[but_print]\ntype=button\nmaster=top\nleft=390\nwidth=40\naction=print\n"
                         "[but_history]\ntype=button\nmaster=top\nleft=430\nwidth=40\naction=show_hitory\n"
                         "[but_prev]\ntype=button\nmaster=top\nleft=470\nwidth=40\naction=hitory_prev\n"
                         "[but_next]\ntype=button\nmaster=top\nleft=510\nwidth=40\naction=hitory_next\n"
                         "[but_favore]\ntype=button\nmaster=top\nleft=550\nwidth=40\naction=show_favore\n"
                         "[parts]\ntype=list_view\nalign=right\nwidth=400\n"
                         "[scroll]\ntype=scroll_box\nalign=client\n"
                         "[panel_image_center]\ntype=panel\nmaster=scroll\nwidth=800\nheight=300\n"
                         "[pic]\ntype=paint_box\nmaster=panel_image_center\n");
        // The find window. Its fast-find box starts checked, and both the edit box and the find
        // button run enter_find.
        folder.writeText("struct_find.txt",
                         "[find]\ntype=form\ncaption=Поиск\nwidth=600\nheight=400\n"
                         "[ed_find]\ntype=edit_box\nleft=4\ntop=4\nwidth=200\naction=enter_find\n"
                         "[ch_fast_find]\ntype=check_box\nleft=210\ntop=4\nchecked=1\naction=set_fast_find\n"
                         "[but_find]\ntype=sp_button\nleft=300\ntop=4\naction=enter_find\n"
                         "[but_gde]\ntype=sp_button\nleft=340\ntop=4\ncaption=Номер детали\n"
                         "[progress]\ntype=progress_bar\nalign=bottom\nheight=10\n"
                         "[found]\ntype=list_view\nalign=client\n");
        folder.writeText("struct_fast_go.txt",
                         "[fast_go]\ntype=form\ncaption=Быстрый переход\nwidth=400\nheight=500\n"
                         "[ed_find]\ntype=edit_box\nalign=top\naction=go_to\n"
                         "[tree]\ntype=tree\nalign=client\n");
        folder.writeText("struct_history.txt",
                         "[history]\ntype=form\ncaption=История\nwidth=400\nheight=400\n"
                         "[ed_fast_find]\ntype=edit_box\nalign=top\naction=find_text\n"
                         "[visited]\ntype=list_view\nalign=client\n");
        // Each column file is a list of titles, each followed by a number in brackets, joined by
        // "&&".
        folder.writeText("data/caption_det.txt",
                         "№[40]&&Запас[40]&&Номер[100]&&Вариант[60]&&Кол.[40]&&Наименование[200]\n");
        folder.writeText("data/caption_history.txt", "Группа[300]\n");
        folder.writeText("data/caption_find_ndet.txt", "Номер детали[150]&&Наименование[250]\n");
        folder.writeText("data/caption_find_group.txt", "Группа[300]\n");
        folder.writeText("data/caption_find_name.txt", "Наименование[250]&&Группа[200]\n");
        // g1's picture is a BMP although the catalogue names it through its jpg attribute. g2's is
        // a real JPEG.
        writePicture("data/img/g1.bmp", 120, 90, "BMP");
        writePicture("data/img/g2.jpg", 200, 100, "JPG");
        // The group g1 has three parts: one with one rectangle, one with two rectangles joined by
        // '*', and one with an empty area. Its links point to g2, to "gone" (which is no group),
        // and to g3 (with an empty area). g2 has one part without an area, and g3 has neither
        // details nor picture.
        folder.writeText(
            "data/result.xml",
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n"
            " <g1 name=\"Двигатель\" ind=\"101\" jpg=\"data\\img\\g1.bmp\" html=\"g1.htm\">\n"
            "  <details>\n"
            "   <d area=\"10;10;30;30\" npos=\"1\" zapas=\"z\" ndet=\"ABC-100\" variant=\"A\" "
            "count=\"1\">Блок цилиндров</d>\n"
            "   <d area=\"40;10;60;30*50;20;70;40\" npos=\"2\" ndet=\"abc-200\" "
            "count=\"2\">Крышка<b>головки</b></d>\n"
            "   <d area=\"\" npos=\"3\" ndet=\"X-1\" count=\"4\">Болт</d>\n"
            "  </details>\n"
            "  <link><g2 area=\"80;50;110;80\"/><gone area=\"5;50;20;80\"/><g3 area=\"\"/></link>\n"
            " </g1>\n"
            " <g2 name=\"Сцепление\" ind=\"201\" jpg=\"data\\img\\g2.jpg\">\n"
            "  <details><d area=\"1;1;9;9\" npos=\"1\" ndet=\"CL-1\" count=\"1\">Диск сцепления</d>"
            "<d npos=\"2\" ndet=\"ABD-7\" count=\"1\">Корзина</d></details>\n"
            " </g2>\n"
            " <g3 name=\"Кузов\" ind=\"301\"/>\n"
            "</root>\n");
        // g1 sits under both engine and body, and g2 under engine and hidden. The entry "nogroup"
        // names no group, and hidden has no caption.
        folder.writeText("data/tree_ind.xml",
                         "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n"
                         " <engine caption=\"Двигатель и сцепление\" jpg=\"data\\img\\g2.jpg\" exp=\"1\">\n"
                         "  <block caption=\"Блок\"><i caption=\"Двигатель в сборе\" ind=\"g1\"/></block>\n"
                         "  <i caption=\"Сцепление\" ind=\"g2\"/>\n"
                         " </engine>\n"
                         " <body caption=\"Кузов\">\n"
                         "  <i caption=\"Кузов\" ind=\"g3\"/><i caption=\"Агрегаты\" ind=\"g1\"/>"
                         "<i caption=\"Нет такой группы\" ind=\"nogroup\"/>\n"
                         " </body>\n"
                         " <hidden><i caption=\"Скрытая\" ind=\"g2\"/></hidden>\n"
                         "</root>\n");
    }

    void writePicture(const QString& relative, int width, int height, const char* format) const {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(0x20, 0x40, 0x60));
        // An empty file is first written through the folder at the target path; QImage::save then
        // writes the picture over it.
        folder.writeBytes(relative, {});
        image.save(folder.path() + relative, format);
    }
};
