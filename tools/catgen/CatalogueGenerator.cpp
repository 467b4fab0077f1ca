/*
 * Generates a synthetic parts catalogue under folder/data: shared JPEG pictures with 40 numbered
 * callouts and two link labels, result.xml listing groups with their parts and links, tree_ind.xml
 * arranging the same groups into sections and folders, and caption_det.txt with column headings.
 * TEncodedWords converts the Russian word tables into the chosen encoding and XML-escapes them
 * once, and a single TRandom seeded from params.Seed chooses part counts, numbers, names and
 * links. Every picture is drawn from one TPictureLayout, so the area rectangles written into
 * result.xml match the callouts of whichever picture a group shows. Each file's success is
 * combined into the returned flag, and a failed file does not stop the later ones.
 */
#include "CatalogueGenerator.h"

#include "GenSupport.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <array>
#include <vector>

namespace catgen {

// Returns the input itself when none of the four special characters occurs. Escaping works byte by
// byte, which suits both output encodings, since these ASCII bytes never occur inside a UTF-8
// multibyte sequence and are single bytes in cp1251.
QByteArray XmlEscaped(const QByteArray& raw) {
    if (!raw.contains('&') && !raw.contains('<') && !raw.contains('>') && !raw.contains('"')) return raw;
    QByteArray out;
    // Sixteen spare bytes leave room for a few entities before the buffer has to grow.
    out.reserve(raw.size() + 16);
    for (char c : raw) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace catgen

using namespace catgen;

namespace {

// ---- vocabulary -------------------------------------------------------------

struct TNoun {
    const char* text;
    // Selects the column of kAdjectives, so an adjective agrees with its noun.
    int gender; // 0 masculine, 1 feminine, 2 neuter
};

// Each noun carries the gender used to pick the matching adjective form.
const TNoun kNouns[] = {
    {"Болт", 0},      {"Гайка", 1},     {"Шайба", 1},         {"Кронштейн", 0}, {"Прокладка", 1},
    {"Втулка", 1},    {"Датчик", 0},    {"Хомут", 0},         {"Крышка", 1},    {"Патрубок", 0},
    {"Шланг", 0},     {"Корпус", 0},    {"Уплотнитель", 0},   {"Пружина", 1},   {"Рычаг", 0},
    {"Ролик", 0},     {"Подшипник", 0}, {"Сальник", 0},       {"Кольцо", 2},    {"Трубка", 1},
    {"Клапан", 0},    {"Фильтр", 0},    {"Штуцер", 0},        {"Скоба", 1},     {"Накладка", 1},
    {"Опора", 1},     {"Тяга", 1},      {"Палец", 0},         {"Колпачок", 0},  {"Пыльник", 0},
    {"Шестерня", 1},  {"Вал", 0},       {"Привод", 0},        {"Фланец", 0},    {"Заглушка", 1},
    {"Пластина", 1},  {"Экран", 0},     {"Жгут проводов", 0}, {"Реле", 2},      {"Стекло", 2},
    {"Шкив", 0},      {"Трос", 0},      {"Рамка", 1},         {"Облицовка", 1}, {"Ограничитель", 0},
    {"Держатель", 0}, {"Упор", 0},      {"Зажим", 0},         {"Фиксатор", 0},  {"Наконечник", 0},
};

// One row per adjective, with its masculine, feminine and neuter forms in the order of
// TNoun::gender.
const char* const kAdjectives[][3] = {
    {"передний", "передняя", "переднее"},
    {"задний", "задняя", "заднее"},
    {"левый", "левая", "левое"},
    {"правый", "правая", "правое"},
    {"верхний", "верхняя", "верхнее"},
    {"нижний", "нижняя", "нижнее"},
    {"уплотнительный", "уплотнительная", "уплотнительное"},
    {"регулировочный", "регулировочная", "регулировочное"},
    {"защитный", "защитная", "защитное"},
    {"промежуточный", "промежуточная", "промежуточное"},
    {"внутренний", "внутренняя", "внутреннее"},
    {"наружный", "наружная", "наружное"},
    {"упорный", "упорная", "упорное"},
    {"опорный", "опорная", "опорное"},
};

// Phrases appended after a part's noun and adjective.
const char* const kComplements[] = {
    "крепления радиатора",
    "привода ГРМ",
    "стартера",
    "генератора",
    "двери задней",
    "топливного бака",
    "рулевой тяги",
    "заднего моста",
    "коробки передач",
    "карданного вала",
    "глушителя",
    "тормозного цилиндра",
    "амортизатора",
    "стабилизатора",
    "подрамника",
    "бампера переднего",
    "фары",
    "капота",
    "крышки багажника",
    "вентилятора",
    "термостата",
    "насоса водяного",
    "масляного насоса",
    "распредвала",
    "педали сцепления",
    "рычага подвески",
    "шаровой опоры",
    "ступицы колеса",
    "суппорта",
    "стеклоподъёмника",
    "сиденья водителя",
    "панели приборов",
    "впускного коллектора",
    "выпускного коллектора",
    "катализатора",
    "дроссельного узла",
    "форсунки",
    "топливной рампы",
    "кулисы",
    "картера сцепления",
};

// Titles are reused by group index modulo their count, so catalogues of more than 50 groups repeat
// titles, which the qualifier and ind then tell apart.
const char* const kGroupTitles[] = {
    "Блок цилиндров",
    "Головка блока цилиндров",
    "Механизм газораспределения",
    "Поршни и шатуны",
    "Коленчатый вал и маховик",
    "Насос масляный",
    "Поддон картера",
    "Радиатор",
    "Насос водяной",
    "Термостат и патрубки",
    "Вентилятор охлаждения",
    "Бак топливный",
    "Насос топливный",
    "Рампа и форсунки",
    "Воздушный фильтр",
    "Коллектор впускной",
    "Глушитель и резонатор",
    "Нейтрализатор",
    "Сцепление",
    "Привод сцепления",
    "Коробка передач: картер",
    "Коробка передач: валы",
    "Механизм переключения",
    "Привод передних колёс",
    "Передняя подвеска",
    "Задняя подвеска",
    "Стабилизатор поперечной устойчивости",
    "Ступица переднего колеса",
    "Рулевой механизм",
    "Рулевая колонка",
    "Тормоза передние",
    "Тормоза задние",
    "Главный тормозной цилиндр",
    "Стояночный тормоз",
    "Генератор",
    "Стартер",
    "Аккумуляторная батарея",
    "Фары и фонари",
    "Жгуты проводов",
    "Стеклоочиститель",
    "Дверь передняя",
    "Дверь задняя",
    "Капот и замок капота",
    "Крышка багажника",
    "Бампер передний",
    "Бампер задний",
    "Панель приборов",
    "Сиденья передние",
    "Обивка салона",
    "Отопитель",
};

// Each non-empty qualifier carries its own leading space or comma, so it is appended directly to a
// title. Three of the eleven entries are empty.
const char* const kGroupQualifiers[] = {"",
                                        "",
                                        "",
                                        " (седан)",
                                        " (универсал)",
                                        " 8V",
                                        " 16V",
                                        " 4x4",
                                        " (до 2019 г.)",
                                        " (с 2019 г.)",
                                        ", исполнение для холодного климата"};

// The number of titles also caps the number of sections in tree_ind.xml.
const char* const kSectionTitles[] = {
    "Двигатель",
    "Система питания",
    "Система охлаждения",
    "Система выпуска",
    "Сцепление",
    "Коробка передач",
    "Приводы колёс",
    "Передняя подвеска",
    "Задняя подвеска",
    "Рулевое управление",
    "Тормозная система",
    "Электрооборудование",
    "Кузов",
    "Салон",
    "Отопление и вентиляция",
    "Дополнительное оборудование",
};

// Reused in order, with a number appended from the ninth subsection of a section on.
const char* const kSubTitles[] = {
    "Основные узлы",       "Детали крепления", "Уплотнения и прокладки",
    "Ремонтные комплекты", "Датчики",          "Трубопроводы",
    "Кронштейны",          "Модификации",
};

// The first piece of a generated part number.
const char* const kModelPrefixes[] = {"2110", "2112",   "2170",   "21214", "1118", "2190", "3302",
                                      "2123", "A21R23", "C41R13", "LR",    "21SW", "BJ"};

// Half the entries are empty, so many parts carry no variant.
const char* const kVariants[] = {"", "", "", "", "", "", "8V", "16V", "седан", "универсал", "4x4", "ABS"};

// The array length as an int, for the int arguments of rnd.below and the modulo sums.
template <class T, size_t N> constexpr int Count(const T (&)[N]) {
    return int(N);
}

// The vocabulary in the output encoding, converted once.
struct TEncodedWords {
    // Each vector follows the order of its source table, so an index into a table also picks its
    // encoded word.
    std::vector<QByteArray> nouns, complements, groupTitles, groupQualifiers, variants;
    std::vector<std::array<QByteArray, 3>> adjectives;
    explicit TEncodedWords(const TTextCodec& codec) {
        // Encodes first and escapes the resulting bytes, so the escaping happens in the output
        // encoding.
        auto enc = [&](const char* s) { return XmlEscaped(codec.bytes(QString::fromUtf8(s))); };
        for (const TNoun& n : kNouns)
            nouns.push_back(enc(n.text));
        for (const auto& a : kAdjectives)
            adjectives.push_back({enc(a[0]), enc(a[1]), enc(a[2])});
        for (const char* s : kComplements)
            complements.push_back(enc(s));
        for (const char* s : kGroupTitles)
            groupTitles.push_back(enc(s));
        for (const char* s : kGroupQualifiers)
            groupQualifiers.push_back(enc(s));
        for (const char* s : kVariants)
            variants.push_back(enc(s));
    }
};

// ---- pictures -----------------------------------------------------------------

constexpr int kCallouts = 40; // numbered callouts on every shared picture

// The boxes of a picture's callouts and of its two link labels; every
// picture of one size shares the same layout, so areas fit each of them.
struct TPictureLayout {
    // Forty boxes, one per callout, in callout order.
    std::vector<QRect> callouts;
    // The two link label boxes, in the order a group's links use them.
    QRect links[2];

    // Callouts form 8 columns by 5 rows below a top band of about h/8. The radius is about 1/40 of
    // the shorter side, at least 4, and odd rows shift right by r while even rows shift left. For
    // 800x600, r is 15 and top is 90, and callout 1 centres at x 50-15=35, y 90+495/10=139.
    // Clamping keeps every circle inside the image.
    TPictureLayout(int w, int h) {
        const int cols = 8, rows = kCallouts / cols;
        const int r = std::max(4, std::min(w, h) / 40);
        const int top = h / 8 + r;
        for (int i = 0; i < kCallouts; ++i) {
            const int c = i % cols, row = i / cols;
            int x = w * (2 * c + 1) / (2 * cols) + ((row % 2) ? r : -r);
            int y = top + (h - top - r) * (2 * row + 1) / (2 * rows);
            x = std::clamp(x, r + 1, w - r - 2);
            y = std::clamp(y, r + 1, h - r - 2);
            callouts.push_back(QRect(QPoint(x - r, y - r), QPoint(x + r, y + r)));
        }
        // Labels are a quarter of the width by a 24th of the height, with minimums of 8 and 6,
        // stacked in the top right corner. For 800x600 they run from (596,2) to (795,27) and from
        // (596,31) to (795,56).
        const int lw = std::max(8, w / 4), lh = std::max(6, h / 24);
        for (int i = 0; i < 2; ++i)
            links[i] = QRect(QPoint(w - lw - 4, 2 + i * (lh + 4)), QPoint(w - 5, 2 + i * (lh + 4) + lh));
    }
};

// Draws 14 random shapes, the numbered callouts, the two link labels and a "Рисунок N" caption,
// then saves at JPEG quality 85. The result of the save is the function's result.
bool WritePicture(const QString& path, int number, const TPictureLayout& layout, int w, int h,
                  uint32_t seed) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Mixing the picture number into the seed gives each picture its own shapes, and unsigned
    // arithmetic wraps instead of overflowing.
    TRandom rnd(seed * 131u + uint32_t(number));
    const QColor ink(38, 44, 52), fill(236, 240, 245), fill2(214, 221, 230), navy(18, 45, 82);
    // A few grey parts behind the callouts.
    p.setPen(QPen(ink, 2));
    for (int i = 0; i < 14; ++i) {
        // std::max(1, ...) keeps every rnd.below argument positive even for the smallest 16-pixel
        // pictures.
        const int x = rnd.below(std::max(1, w)), y = h / 8 + rnd.below(std::max(1, h - h / 8));
        const int s = std::max(4, std::min(w, h) / 12) + rnd.below(std::max(1, std::min(w, h) / 10));
        p.setBrush(i % 2 ? fill : fill2);
        if (i % 3 == 0)
            p.drawEllipse(QPoint(x, y), s, s);
        else
            p.drawRoundedRect(QRect(x - s, y - s / 2, 2 * s, s), 6, 6);
    }
    QFont f("DejaVu Sans");
    f.setBold(true);
    // The text fills about three fifths of a callout's height, with a minimum of 6 pixels.
    f.setPixelSize(std::max(6, layout.callouts[0].height() * 3 / 5));
    p.setFont(f);
    for (int i = 0; i < kCallouts; ++i) {
        const QRect box = layout.callouts[i];
        p.setPen(QPen(navy, 2));
        p.setBrush(Qt::white);
        p.drawEllipse(box.adjusted(1, 1, -1, -1));
        p.drawText(box, Qt::AlignCenter, QString::number(i + 1));
    }
    f.setPixelSize(std::max(6, layout.links[0].height() * 3 / 5));
    p.setFont(f);
    for (const QRect& box : layout.links) {
        p.setPen(QPen(QColor(239, 125, 0), 2));
        p.setBrush(QColor(255, 243, 230));
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 6, 6);
        p.setPen(QColor(160, 70, 0));
        p.drawText(box, Qt::AlignCenter, QString::fromUtf8("→ связанная группа"));
    }
    p.setPen(QColor(150, 158, 168));
    p.drawText(QRect(4, 0, w / 2, h / 10), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("Рисунок %1").arg(number));
    p.end();
    return img.save(path, "JPG", 85);
}

// ---- text pieces ------------------------------------------------------------

void AppendRect(TFileSink& out, const QRect& r) {
    // Writes left;top;right;bottom with QRect's inclusive right and bottom. For the 800x600
    // callout 1 that is 20;124;50;154.
    out << r.left() << ';' << r.top() << ';' << r.right() << ';' << r.bottom();
}

// "2110-1003015-10" and the like; some with capital letters.
void AppendPartNumber(QByteArray& out, TRandom& rnd, int groupCode) {
    // Clears the buffer first, so one QByteArray is reused for every part.
    out.clear();
    out += kModelPrefixes[rnd.below(Count(kModelPrefixes))];
    out += '-';
    char digits[7];
    // GroupCode is 1001 to 9999, so the code always has seven digits. For group code 1003 and a
    // draw of 15, the digits are 1003015.
    int code = groupCode * 1000 + rnd.below(1000);
    for (int i = 6; i >= 0; --i, code /= 10)
        digits[i] = char('0' + code % 10);
    out.append(digits, 7);
    // Three draws in ten add "-" and two digits, one in ten adds "-", a letter A-F and a digit,
    // and the rest add nothing.
    const int tail = rnd.below(10);
    if (tail < 3) {
        out += '-';
        out += char('0' + rnd.below(4));
        out += char('0' + rnd.below(10));
    } else if (tail == 3) {
        out += '-';
        out += char('A' + rnd.below(6));
        out += char('0' + rnd.below(10));
    }
}

QString GroupKey(int i) {
    // Index 0 becomes "g1". The key is the element name in result.xml and the ind attribute in
    // tree_ind.xml.
    return "g" + QString::number(i + 1);
}
int GroupCode(int i) {
    // Codes wrap every 8999 groups so they stay four digits.
    return 1001 + (i % 8999);
}
QByteArray GroupInd(int i) {
    // Past the first wrap a "-k" suffix keeps the ind distinct: index 8999 gives "1001-1" and
    // index 9000 gives "1002-1".
    QByteArray ind = QByteArray::number(GroupCode(i));
    if (i >= 8999) ind += "-" + QByteArray::number(i / 8999);
    return ind;
}

// The qualifier of a group's name, the same in both files.
int GroupQualifier(int i) {
    // Depends only on the index, so result.xml and tree_ind.xml give a group the same qualifier.
    // The 32-bit product wraps, and the shift leaves at most 25 bits, so the value is never
    // negative.
    return int((uint32_t(i) * 2654435761u) >> 7) % Count(kGroupQualifiers);
}

QByteArray Declaration(const TTextCodec& codec) {
    // The declared encoding comes from the codec that also encodes the text.
    return QByteArray("<?xml version=\"1.0\" encoding=\"") + codec.xmlName() + "\"?>\n";
}

} // namespace

bool WriteLargeCatalogue(const QString& folder, const TCatalogueParams& params) {
    // Only a failure to make data/img returns at once. After that every file is attempted and the
    // flags are combined.
    const QString data = QDir(folder).filePath("data");
    if (!QDir().mkpath(data + "/img")) return false;
    const TTextCodec codec(params.Cp1251);
    const TEncodedWords words(codec);
    // Zero groups is allowed, but at least one picture is kept because group and section indexes
    // are taken modulo pictures, and sizes are at least 16 pixels.
    const int groups = std::max(0, params.Groups);
    const int pictures = std::max(1, params.Pictures);
    const int w = std::max(16, params.PictureWidth), h = std::max(16, params.PictureHeight);
    const TPictureLayout layout(w, h);

    bool ok = true;
    for (int i = 0; i < pictures; ++i)
        ok = WritePicture(data + QString("/img/p%1.jpg").arg(i + 1), i + 1, layout, w, h, params.Seed) && ok;

    // The only random source for the XML. tree_ind.xml draws nothing from it.
    TRandom rnd(params.Seed);
    {
        // Each sink lives in its own block, and its close result is taken before the next file.
        TFileSink out(data + "/result.xml");
        out << Declaration(codec) << "<root>\n";
        QByteArray number;
        const int ppg = std::max(0, params.PartsPerGroup);
        for (int g = 0; g < groups; ++g) {
            const QByteArray key = GroupKey(g).toLatin1();
            // Group g shows picture g % pictures + 1, written as a backslash path inside the
            // attribute.
            out << "  <" << key << " name=\"" << words.groupTitles[g % words.groupTitles.size()]
                << words.groupQualifiers[GroupQualifier(g)] << "\" ind=\"" << GroupInd(g)
                << "\" jpg=\"data\\img\\p" << (g % pictures + 1) << ".jpg\" html=\"\">\n    <details>\n";
            // Part counts vary between half and one and a half times the average.
            const int parts = ppg - ppg / 2 + rnd.below(2 * (ppg / 2) + 1);
            int npos = 0;
            for (int d = 0; d < parts; ++d) {
                // Now and then a part is a variant of the one before, at the same position.
                const bool sameAsBefore = npos > 0 && rnd.chance(8);
                if (!sameAsBefore) ++npos;
                out << "      <det area=\"";
                // Some parts get an empty area. Positions past 40 wrap onto the callouts again,
                // and the optional second box, joined with "*", is 20 callouts away, so npos 3
                // uses boxes 3 and 23.
                if (!rnd.chance(5)) {
                    AppendRect(out, layout.callouts[(npos - 1) % kCallouts]);
                    if (rnd.chance(10)) {
                        out << '*';
                        AppendRect(out, layout.callouts[(npos - 1 + kCallouts / 2) % kCallouts]);
                    }
                }
                AppendPartNumber(number, rnd, GroupCode(g));
                // zapas is "+" or empty, and count is 1 or a number from 2 to 16.
                out << "\" npos=\"" << npos << "\" zapas=\"" << (rnd.chance(70) ? "+" : "") << "\" ndet=\""
                    << number << "\" variant=\"" << words.variants[rnd.below(int(words.variants.size()))]
                    << "\" count=\"" << (rnd.chance(70) ? 1 : rnd.range(2, 16)) << "\">";
                const TNoun& noun = kNouns[rnd.below(Count(kNouns))];
                // The pointer difference gives the noun's index into the encoded words, while the
                // gender is still read from the raw table.
                out << words.nouns[&noun - kNouns];
                if (rnd.chance(50))
                    out << ' ' << words.adjectives[rnd.below(Count(kAdjectives))][noun.gender];
                if (rnd.chance(75)) out << ' ' << words.complements[rnd.below(Count(kComplements))];
                out << "</det>\n";
            }
            out << "    </details>\n";
            // One group in five links to one or two others.
            if (groups > 1 && rnd.chance(20)) {
                out << "    <link>\n";
                const int links = rnd.range(1, 2);
                for (int l = 0; l < links; ++l) {
                    // Drawing from groups-1 and stepping past g means a group never links to
                    // itself. For g 3, a draw of 3 becomes 4. Two links of one group may still
                    // name the same target.
                    int target = rnd.below(groups - 1);
                    if (target >= g) ++target;
                    out << "      <" << GroupKey(target).toLatin1() << " area=\"";
                    AppendRect(out, layout.links[l]);
                    out << "\"/>\n";
                }
                out << "    </link>\n";
            }
            out << "  </" << key << ">\n";
        }
        out << "</root>\n";
        ok = out.close() && ok;
    }

    {
        // Sections, subsections of about 40 groups, and in the second of every
        // five subsections a folder one level deeper for its second half.
        TFileSink out(data + "/tree_ind.xml");
        out << Declaration(codec) << "<root>\n";
        // One section per 40 groups, at least 1 and at most 16. For 200 groups that is 5, and 1000
        // groups are capped at 16.
        const int sections = std::min(Count(kSectionTitles), std::max(1, groups / 40));
        int next = 0;
        for (int s = 0; s < sections; ++s) {
            // The long long product spreads the groups evenly without int overflow: 200 groups in
            // 5 sections end at 40, 80, 120, 160 and 200.
            const int end = int((long long)groups * (s + 1) / sections);
            out << "  <s" << (s + 1) << " caption=\""
                << XmlEscaped(codec.bytes(QString::fromUtf8(kSectionTitles[s]))) << "\" jpg=\"data\\img\\p"
                << (s % pictures + 1) << ".jpg\"" << (s < 2 ? " exp=\"1\"" : "") << ">\n";
            // Up to 40 groups per subsection until the section's share is used. sub restarts at 0
            // in each section.
            for (int sub = 0; next < end; ++sub) {
                const int subEnd = std::min(end, next + 40);
                // After the eight titles have been used once, a number is added: subsection 9 of a
                // section is "Основные узлы 2".
                out << "    <folder caption=\""
                    << XmlEscaped(codec.bytes(QString::fromUtf8(kSubTitles[sub % Count(kSubTitles)]) +
                                              (sub >= Count(kSubTitles)
                                                   ? QString(" %1").arg(sub / Count(kSubTitles) + 1)
                                                   : QString())))
                    << "\">\n";
                // Subsections 2, 7, 12 and so on nest their second half in an inner folder, whose
                // lines are indented two spaces further.
                const bool nested = sub % 5 == 1;
                const int half = next + (subEnd - next) / 2;
                for (; next < subEnd; ++next) {
                    if (nested && next == half)
                        out << "      <folder caption=\""
                            << XmlEscaped(codec.bytes(QString::fromUtf8("Дополнительно"))) << "\">\n";
                    // The caption repeats the group's result.xml name and adds its ind in
                    // parentheses. The ind attribute is the GroupKey element name in result.xml.
                    out << (nested && next >= half ? "  " : "") << "      <group caption=\""
                        << words.groupTitles[next % words.groupTitles.size()]
                        << words.groupQualifiers[GroupQualifier(next)] << " (" << GroupInd(next)
                        << ")\" ind=\"" << GroupKey(next).toLatin1() << "\"/>\n";
                }
                if (nested) out << "      </folder>\n";
                out << "    </folder>\n";
            }
            out << "  </s" << (s + 1) << ">\n";
        }
        out << "</root>\n";
        ok = out.close() && ok;
    }

    {
        TFileSink out(data + "/caption_det.txt");
        // Always written with TTextCodec(true), whatever params.Cp1251 says, and ended with CRLF.
        // The headings are separated by "&&", each followed by a number in brackets.
        out << TTextCodec(true).bytes(QString::fromUtf8(
            "№[40]&&Запас[44]&&Номер детали[130]&&Вариант[80]&&Кол.[40]&&Наименование[300]\r\n"));
        ok = out.close() && ok;
    }
    // False when any picture or file failed to be written or closed.
    return ok;
}
