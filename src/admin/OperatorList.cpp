#include "admin/OperatorList.h"

#include "ui/ListRows.h"

#include <QTableView>

// Placeholder until the list is written: an empty list on the frame.
OperatorList::OperatorList(QWidget *frame)
    : QObject(frame)
    , m_frame(frame)
{
    m_model = new ListRowsModel(this);
    m_list = makeListView(frame, m_model);
}

void OperatorList::IsiLV1() {}
