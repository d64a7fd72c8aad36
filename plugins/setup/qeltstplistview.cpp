#include "qeltstplistview.h"

TStpListView::TStpListView(QWidget* parent)
    : QTreeWidget(parent)
{
}

QSize TStpListView::sizeHint() const
{
    return QSize(10, 10);
}
