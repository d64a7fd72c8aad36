// briscapictures: draws the launcher's English menu pictures into a folder:
// the background and, for each button, its plain picture and the pictures
// of its normal (_01), hover (_02) and pressed (_03) looks. The looks are
// partly transparent, so the background shows through their edges.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

namespace {

const QSize kBackgroundSize(560, 380);
const QSize kButtonSize(225, 40);

struct SButton {
    const char* name;
    const char* label;
};

const SButton kButtons[] = {
    {"install", "Install"},
    {"browse", "Browse the disc"},
    {"website", "Visit the website"},
    {"uninstall", "Uninstall"},
    {"exit", "Exit"},
};

QImage background()
{
    QImage image(kBackgroundSize, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, kBackgroundSize.height());
    sky.setColorAt(0, QColor(18, 52, 96));
    sky.setColorAt(1, QColor(6, 18, 40));
    painter.fillRect(image.rect(), sky);

    // A disc: a silver face with a light sheen, a ring and the hole.
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(100, 110);
    QRadialGradient face(centre, 62, QPointF(80, 90));
    face.setColorAt(0, QColor(235, 240, 248));
    face.setColorAt(1, QColor(120, 140, 170));
    painter.setPen(QPen(QColor(255, 255, 255, 120), 1.5));
    painter.setBrush(face);
    painter.drawEllipse(centre, 62, 62);
    painter.setPen(QPen(QColor(60, 80, 110, 120), 1));
    painter.setBrush(QColor(200, 210, 225));
    painter.drawEllipse(centre, 20, 20);
    painter.setBrush(QColor(12, 34, 66));
    painter.drawEllipse(centre, 8, 8);

    painter.setPen(QColor(240, 244, 250));
    QFont title;
    title.setPixelSize(30);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(24, 190, 180, 40), Qt::AlignLeft | Qt::AlignVCenter, "Qelt");
    QFont subtitle;
    subtitle.setPixelSize(15);
    painter.setFont(subtitle);
    painter.setPen(QColor(170, 190, 215));
    painter.drawText(QRect(24, 228, 180, 24), Qt::AlignLeft | Qt::AlignVCenter, "Disc menu");
    return image;
}

QImage button(const char* label, const QColor& fill, const QColor& text, int shift)
{
    QImage image(kButtonSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(1.5, 1.5, kButtonSize.width() - 3, kButtonSize.height() - 3), 9, 9);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
    painter.setBrush(fill);
    painter.drawPath(shape);
    QFont font;
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(text);
    painter.drawText(QRect(18 + shift, shift, kButtonSize.width() - 18, kButtonSize.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, label);
    return image;
}

bool save(const QImage& image, const QDir& folder, const QString& name)
{
    if (image.save(folder.filePath(name), "PNG"))
        return true;
    std::fprintf(stderr, "briscapictures: cannot write %s\n", qPrintable(folder.filePath(name)));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: briscapictures FOLDER\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath("."))
        return 1;
    bool written = save(background(), folder, "background_en_us.png");
    for (const SButton& entry : kButtons) {
        const QString base = QString("%1_en_us").arg(entry.name);
        const QImage normal = button(entry.label, QColor(40, 90, 150, 170), QColor(235, 242, 250), 0);
        written = save(normal, folder, base + ".png") && written;
        written = save(normal, folder, base + "_01.png") && written;
        written = save(button(entry.label, QColor(70, 140, 210, 220), Qt::white, 0), folder, base + "_02.png") && written;
        written = save(button(entry.label, QColor(20, 55, 100, 235), QColor(200, 215, 235), 1), folder, base + "_03.png") && written;
    }
    return written ? 0 : 1;
}
