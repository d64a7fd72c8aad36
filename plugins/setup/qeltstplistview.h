#pragma once

#include <QTreeWidget>

// The component list of the List and Component pages. Its size hint is
// tiny, so that the list takes the room its layout gives it and no more.
class TStpListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TStpListView(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};
