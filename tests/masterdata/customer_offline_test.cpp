// Adding and deleting a customer when the database cannot be reached: only the connection's
// message, nothing changes on the server, and the boxes and the list keep what they show.
#include "customer_window_fixture.h"

namespace desk::test {
namespace {

class CustomerOffline : public CustomerWindowTest {};

TEST_F(CustomerOffline, AddAndDeleteShowOnlyTheConnectionMessageAndChangeNothing)
{
    add_customers({{"甲公司", "深圳", "王五", "0755", "C01"}});
    press("按钮_查询全部");
    ASSERT_EQ(lines().size(), 1u);
    select_line(0);
    type("编辑框_客户名称", "乙公司");
    program_state().database_password += "wrong";

    struct Case {
        const char* action;
        void (*run)();
    };
    const Case cases[] = {{"add", customer_add_clicked}, {"delete", customer_delete_item_selected}};
    for (const Case& c : cases) {
        recorder.clear();
        c.run();
        ASSERT_EQ(recorder.messages().size(), 1u) << c.action;
        EXPECT_EQ(recorder.messages()[0].rfind("连接服务器失败404！", 0), 0u) << recorder.messages()[0];
        EXPECT_EQ(database->rows("SELECT 客户名称 FROM 客户资料"), (std::vector<std::vector<std::string>>{{"甲公司"}}))
            << c.action;
        EXPECT_EQ(gbk_to_utf8(control_text(customer_window, "编辑框_客户名称")), "乙公司") << c.action;
        EXPECT_EQ(lines().size(), 1u) << c.action;
    }
}

}  // namespace
}  // namespace desk::test
