#include "platform/list_view.h"

#include "platform/list_model.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace desk {

namespace {

// A report list leaves a little room above and below each line's text, so that the characters
// of neighbouring lines never touch.
constexpr int line_leading = 4;

// The height of every line: what the style gives a line of text in an item view, and the
// leading.
int line_height(const QTableView* list)
{
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = list->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("序号0");
    return list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), list).height() + line_leading;
}

// Home and End move to the first and the last line, as in every list; a table view on its own
// moves to the first and the last column of the line.
class LineKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Home && key->key() != Qt::Key_End) || (key->modifiers() & Qt::ControlModifier))
            return false;
        QKeyEvent to_line(QEvent::KeyPress, key->key(), key->modifiers() | Qt::ControlModifier, key->text(),
                          key->isAutoRepeat(), static_cast<quint16>(key->count()));
        QCoreApplication::sendEvent(watched, &to_line);
        return true;
    }
};

// A list view in report style: titled columns, no line titles, no grid, and lines of one fixed
// height, so the view never measures a line; per line it keeps only its hidden line header's
// 8-byte section entry.
void show_as_report(QTableView* list)
{
    list->setShowGrid(false);
    list->setWordWrap(false);
    list->setTabKeyNavigation(false);  // Tab leaves the list, it does not walk its cells
    list->installEventFilter(new LineKeys(list));
    QHeaderView* titles = list->horizontalHeader();
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles->setHighlightSections(false);
    titles->setSectionsClickable(false);  // a list that wants its titles clicked says so
    // A title as wide as its column (four characters in 50 pixels) is drawn whole, from the
    // left, over the style's padding, instead of being cut to two characters and an ellipsis.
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
