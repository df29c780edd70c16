/*
 * A gtest fixture for the search and reopen tests. Tests store delivery-note lines in 打印送货单 as SQL
 * text, find widgets by object name, click buttons, run a search and read the list's columns.
 * TearDown destroys both windows and flushes deferred deletions before dropping the database.
 * ListVisibilityProbe puts its own message sink in front of the current one while it lives, then
 * puts the previous sink back.
 */
#pragma once
#include "app/program_state.h"
#include "platform/gbk.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "tests/support/database_test.h"
#include "tests/support/list_view_reading.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace desk::test {

// A fresh database signed in, messages recorded, and the windows a test opens destroyed again.
class WindowTest : public DatabaseTest {
protected:
    void TearDown() override
    {
        // The windows are destroyed and their deferred deletions flushed before the database goes,
        // so no window is left over for the next test.
        for (const char* type : {"NoteSearchWindow", "DeliveryNoteWindow"})
            destroy_window(type);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        database.reset();
    }

    // One stored line of 打印送货单; fields not given stay empty.
    struct Line {
        // Number, code and sale have no default and are stored empty unless a test gives them.
        std::string number, code, sale, name = "客户", address = "地址", unit = "PCS", date = "",
                                          customer_order = "", item = "", item_name = "", quantity = "",
                                          remark = "", preparer = "张三";
    };
    void store(const Line& l) const
    {
        // Puts a backslash before each quote and backslash. The text is UTF-8, whose multibyte
        // characters never contain those two byte values, so only real quotes and backslashes are
        // escaped.
        auto q = [](const std::string& s) {
            std::string out = "'";
            for (char c : s) {
                if (c == '\'' || c == '\\')
                    out += '\\';
                out += c;
            }
            return out + "'";
        };
        database->execute("INSERT INTO 打印送货单 (送货单号, 送货日期, 客户名称, 客户地址, 单位, 客户代号, 销售单号, "
                          "客户单号, 存货编号, 名称, 数量, 备注, 制表人) VALUES (" +
                          q(l.number) + "," + q(l.date) + "," + q(l.name) + "," + q(l.address) + "," + q(l.unit) +
                          "," + q(l.code) + "," + q(l.sale) + "," + q(l.customer_order) + "," + q(l.item) + "," +
                          q(l.item_name) + "," + q(l.quantity) + "," + q(l.remark) + "," + q(l.preparer) + ")");
    }

    template <class T>
    static T* child(QWidget* window, const char* name)
    {
        // Gives null when the window is not open, so list() and the helpers built on it then see
        // null.
        return window ? window->findChild<T*>(QString::fromUtf8(name)) : nullptr;
    }

    QWidget* search_window() const { return find_window("NoteSearchWindow"); }
    QTableView* list() const { return child<QTableView>(search_window(), "超级列表框"); }
    int line_count() const { return shown_line_count(list()); }

    void click(const char* button) const
    {
        QTest::mouseClick(child<QPushButton>(search_window(), button), Qt::LeftButton);
    }
    void search(const std::string& column, const std::string& text) const
    {
        child<QComboBox>(search_window(), "组合框_查询")->setEditText(QString::fromStdString(column));
        child<QLineEdit>(search_window(), "编辑框_查询")->setText(QString::fromStdString(text));
        click("按钮_查询");
    }

    // The texts of one list column, top to bottom.
    std::vector<std::string> list_column(int column) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < line_count(); ++i)
            out.push_back(shown_text(list(), i, column).toStdString());
        return out;
    }
};

// While it lives, records for every message whether the list was visible as it showed.
class ListVisibilityProbe {
public:
    explicit ListVisibilityProbe(std::function<QWidget*()> list)
    {
        // The earlier sink is kept so each message still reaches it, e.g. the fixture's recorder,
        // and is restored when the probe goes.
        previous_ = set_message_sink([this, list](const std::string& text) {
            QWidget* w = list();
            // The text arrives in GBK and is kept as UTF-8. A null list counts as not visible.
            seen.push_back({gbk_to_utf8(text), w && w->isVisible()});
            if (previous_)
                previous_(text);
        });
    }
    ~ListVisibilityProbe() { set_message_sink(std::move(previous_)); }

    struct Seen {
        std::string text;
        bool list_visible;
    };
    std::vector<Seen> seen;

private:
    MessageSink previous_;
};

}  // namespace desk::test
