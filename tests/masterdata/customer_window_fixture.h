/*
 * Gives customer-window tests helpers that reach the live window's controls by name: list() finds
 * its table view, and the other helpers count, read, select or locate lines through it, type into
 * boxes, or press buttons with the mouse as a user would. Each helper looks the control up again
 * on every call rather than keeping a pointer. CustomerWindowTest runs the database setup first,
 * stops if that failed fatally, then opens the customer window; teardown closes every window.
 */
#pragma once
// The real customer window on the real database, for a test.
#include "app/program_state.h"
#include "masterdata/customer_handlers.h"
#include "masterdata/customer_window.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/windows.h"
#include "tests/support/database_test.h"
#include "tests/support/hex_text.h"
#include "tests/support/list_view_reading.h"
#include "tests/support/window_cleanup.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace desk::test {

using Messages = std::vector<std::string>;

inline QTableView* list()
{
    return control_as<QTableView>(customer_window, "超级列表框");
}

inline int line_count()
{
    return shown_line_count(list());
}

inline void press(const char* button)
{
    QTest::mouseClick(control_as<QPushButton>(customer_window, button), Qt::LeftButton);
}

inline void type(const char* box, const std::string& utf8)
{
    set_control_text(customer_window, box, gbk(utf8));
}

// Column texts of every list line, UTF-8.
inline std::vector<std::vector<std::string>> lines()
{
    std::vector<std::vector<std::string>> out;
    for (int i = 0; i < line_count(); ++i) {
        std::vector<std::string> line;
        // The column count is asked of the list again for each line, so every inner vector has as
        // many entries as the list shows columns.
        for (int c = 0; c < shown_column_count(list()); ++c)
            line.push_back(shown_text(list(), i, c).toStdString());
        out.push_back(std::move(line));
    }
    return out;
}

inline void select_line(int index)
{
    make_current_line(list(), index);
}

// Callers use this point for mouse presses and double-clicks on the list's viewport, so it must
// lie inside the line's drawn rectangle.
inline QPoint line_centre(int index)
{
    return shown_line_rect(list(), index).center();
}

class CustomerWindowTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // An ASSERT here ends the test before its body runs, so no test works on a window that
        // failed to open.
        ASSERT_NE(open_window(customer_window_definition), nullptr);
    }
    void TearDown() override { close_all_windows(); }

    // Customers in id order, each {name, address, contact, phone, code}.
    void add_customers(const std::vector<std::vector<std::string>>& customers) const
    {
        for (const auto& c : customers)
            database->execute("INSERT INTO 客户资料(客户名称, 客户地址, 联系人, 联系电话, 客户代号) VALUES ('" + c[0] +
                              "', '" + c[1] + "', '" + c[2] + "', '" + c[3] + "', '" + c[4] + "')");
    }
};

}  // namespace desk::test
