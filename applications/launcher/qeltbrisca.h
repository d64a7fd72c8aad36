#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>

class TQeltImageButton;
class TQeltXmlNode;

// The launcher's only window: a frameless dialog whose background is a
// localised picture from the launcher's own archive, with the picture
// buttons that brisca.xml beside the program lays out. Building it also
// settles the locale of every later launcher picture: the user's own (in
// lower case) when the archive has a background for it, else "en_us".
class TQeltBrisca : public QDialog {
    Q_OBJECT
public:
    // Does all the work; a missing or unreadable menu file leaves an empty
    // dialog of the toolkit's default size without caption. Without a usable
    // background picture the menu keeps a plain background of 640 x 480
    // pixels, so that it can always be seen and closed.
    explicit TQeltBrisca(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false);
    ~TQeltBrisca() override;

    // Parses the menu file and keeps its root element "brisca" (the null
    // node when the document has none); false, logged, when the file cannot
    // be opened. Parse errors are not reported: what was read counts.
    bool loadConfiguration(const QString& path);
    // Creates the actions and buttons of the menu's items that apply to this
    // platform; height receives the buttons' heights with spacing between
    // them (minus spacing without buttons), width the widest button.
    void buildMenu(TQeltXmlNode* menu, int& width, int& height, int spacing);

    QList<TQeltImageButton*> buttons() const { return fButtons; }
    QPixmap background() const { return fBackground; }

private:
    void loadBackground();
    void reportMissingBackground(const QString& userLocale) const;
    void layOutButtons(int x, int y, int width, int height, int spacing, int stackHeight);

    TQeltXmlNode* fRoot = nullptr;
    QList<TQeltImageButton*> fButtons;
    QPixmap fBackground;
};
