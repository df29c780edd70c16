#include "platform/list_view.h"

#include "platform/list_model.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace desk {

namespace {

// The height the style gives a line of text in an item view, the same for every line.
int line_height(const QTableView* list)
{
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = list->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("序号0");
    return list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), list).height();
}

// A list view in report style: titled columns, no line titles, no grid, and lines of one fixed
// height, so the view never measures a line; per line it keeps only its hidden line header's
// 8-byte section entry.
void show_as_report(QTableView* list)
{
    list->setShowGrid(false);
    list->setWordWrap(false);
    list->setTabKeyNavigation(false);  // Tab leaves the list, it does not walk its cells
    QHeaderView* titles = list->horizontalHeader();
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles->setHighlightSections(false);
    titles->setSectionsClickable(false);  // a list that wants its titles clicked says so
    // A title as wide as its column (four characters in 50 pixels) is drawn whole, centred,
    // over the style's padding, instead of being cut to two characters and an ellipsis.
    titles->setTextElideMode(Qt::ElideNone);
    QHeaderView* lines = list->verticalHeader();
    lines->hide();
    lines->setSectionResizeMode(QHeaderView::Fixed);
    const int height = line_height(list);
    lines->setMinimumSectionSize(height);
    lines->setDefaultSectionSize(height);
}

}  // namespace

ListModel* install_list_model(QTableView* list)
{
    if (!list)
        return nullptr;
    auto* model = new ListModel(list->property("columnTitles").toStringList(), list);
    list->setModel(model);
    show_as_report(list);
    return model;
}

ListModel* list_model(const QTableView* list)
{
    return list ? qobject_cast<ListModel*>(list->model()) : nullptr;
}

void clear_list(QTableView* list)
{
    if (ListModel* model = list_model(list))
        model->clear();
}

int list_line_count(const QTableView* list)
{
    const ListModel* model = list_model(list);
    return model ? model->rowCount() : 0;
}

int selected_list_line(const QTableView* list)
{
    const QItemSelectionModel* selection = list ? list->selectionModel() : nullptr;
    if (!selection)
        return -1;
    // Lines are selected whole and one at a time.
    const QModelIndexList selected = selection->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

std::string list_text(const QTableView* list, int line, int column)
{
    const ListModel* model = list_model(list);
    return model && line >= 0 ? model->text(static_cast<std::size_t>(line), column) : std::string();
}

}  // namespace desk
