#pragma once

#include <QFrame>
#include <QPointer>

class TQeltPluginPage;

// The container of one wizard page inside the plug-in widget's stack. The
// page decides where the focus goes inside it.
class TQeltFrame : public QFrame {
    Q_OBJECT
public:
    // A frame without visible border; name becomes the object name.
    TQeltFrame(QWidget* parent, TQeltPluginPage* page, const char* name = nullptr,
               Qt::WindowFlags f = Qt::WindowFlags());
    ~TQeltFrame() override;

    // The page shown in the frame; null when there is none or it was deleted.
    TQeltPluginPage* page() const;

public slots:
    void setPage(TQeltPluginPage* pPage);
    // Hands the focus to the page instead of taking it; nothing without a page.
    void setFocus();

protected:
    // QWidget::setFocus is not virtual, so focus that reaches the frame by
    // other ways (tab order, the toolkit itself) is passed on here as well.
    void focusInEvent(QFocusEvent* event) override;

private:
    QPointer<TQeltPluginPage> fPage;
};
