#pragma once

#include <QTreeWidget>

// The list of components on the List and Component pages. Its size hint is
// tiny, so that the list takes exactly the room its layout gives it instead
// of pushing the page's texts off the frame.
class TStpListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TStpListView(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};
