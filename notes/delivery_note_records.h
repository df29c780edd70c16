#pragma once
#include <string>
#include <vector>

namespace desk {

// The note's header, repeated in every stored line. GBK texts, taken as typed.
struct DeliveryNoteHeader {
    std::string number;         // 送货单号
    std::string date;           // 送货日期, delivery_date_text
    std::string customer_name;  // 客户名称
    std::string address;        // 客户地址
    std::string unit;           // 单位
    std::string customer_code;  // 客户代号
    std::string preparer;       // 制表人
};

// One line of the note: grid columns 1 to 6. GBK texts.
struct DeliveryNoteLine {
    std::string sales_number;     // 销售单号; a line counts only when this is not empty
    std::string customer_number;  // 客户单号
    std::string item_code;        // 存货编号, titled "物料代号"
    std::string name;             // 名称
    std::string quantity;         // 数量
    std::string remark;           // 备注
};

struct DeliveryNote {
    DeliveryNoteHeader header;
    std::vector<DeliveryNoteLine> lines;  // the counted lines, top to bottom
};

}  // namespace desk
