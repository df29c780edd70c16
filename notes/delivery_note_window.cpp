#include "notes/delivery_note_window.h"

#include "notes/delivery_note_handlers.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "report/print_template.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolBar>
#include <vector>

namespace desk {

namespace {

// The captions stand on lines 1, 5 and 9 of the label behind the header boxes, each pushed
// with spaces to end just left of its box, measured in the label's own font.
void lay_out_captions(QLabel* label)
{
    struct Caption {
        const char* text;
        int box_x;
    };
    const std::vector<std::vector<Caption>> lines{
        {{"送货单号:", 128}, {"送货日期:", 352}, {"制表人:", 600}},
        {{"客户名称:", 128}, {"客户地址:", 352}, {"单位:", 600}},
        {{"客户代号:", 128}},
    };
    const QFontMetrics metrics(label->font());
    QStringList texts;
    for (const auto& captions : lines) {
        QString line;
        for (const Caption& caption : captions) {
            const QString text = QString::fromUtf8(caption.text);
            const int start = caption.box_x - label->x() - 6 - metrics.horizontalAdvance(text);
            while (!line.isEmpty() && metrics.horizontalAdvance(line + QLatin1Char(' ')) <= start)
                line += QLatin1Char(' ');
            line += text;
        }
        texts << line;
    }
    label->setText(texts.join(QStringLiteral("\n\n\n\n")));
}

void bind_delivery_note_window(QWidget* window)
{
    if (auto* captions = window->findChild<QLabel*>(QStringLiteral("透明标签1"))) {
        captions->ensurePolished();
        lay_out_captions(captions);
    }

    if (auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("工具条1"))) {
        // The buttons keep to the bar's top, above the header boxes that the form lays over
        // its lower part.
        toolbar->setContentsMargins(0, 0, 0, 44);
        QObject::connect(toolbar, &QToolBar::actionTriggered, toolbar, [toolbar](QAction* action) {
            delivery_note_toolbar_clicked(static_cast<int>(toolbar->actions().indexOf(action)));
        });
    }

    auto* grid = window->findChild<QTableWidget*>(QStringLiteral("高级表格"));
    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("菜单"));
    QObject::connect(menu->addAction(QStringLiteral("清空这行")), &QAction::triggered, menu,
                     [] { delivery_note_clear_line_item_selected(); });
    on_mouse_press(grid, Qt::RightButton, [] { delivery_note_grid_right_pressed(); });

    on_mouse_press(window->findChild<QLineEdit*>(QStringLiteral("编辑框_客户名称")), Qt::LeftButton,
                   [] { delivery_note_customer_name_pressed(); });

    // The date box starts at today; a date the user or a reopen sets rewrites the text box.
    if (auto* date_box = window->findChild<QDateEdit*>(QStringLiteral("日期框_送货日期"))) {
        date_box->setDate(QDate::currentDate());
        QObject::connect(date_box, &QDateEdit::dateChanged, date_box, [] { delivery_note_date_changed(); });
    }

    // Every print loads its layout from here.
    if (auto* template_box = window->findChild<QPlainTextEdit*>(QStringLiteral("编辑框_打印模板")))
        template_box->setPlainText(from_gbk(print_template()));
}

}  // namespace

const WindowDefinition delivery_note_window_definition{delivery_note_window, ":/forms/delivery_note_window.ui",
                                                       bind_delivery_note_window, delivery_note_window_created,
                                                       true};

}  // namespace desk
