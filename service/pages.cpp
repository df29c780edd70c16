/*
 * Builds the service's three HTML pages as complete UTF-8 documents. Each public function supplies
 * a heading and body text and hands them to one shared wrapper, which adds the document head,
 * title and stylesheet. Only the forum page depends on input: the version list given to the
 * service.
 */
#include "service/pages.h"

namespace desk::service {

namespace {

// Title and body are inserted as given, without escaping, so callers pass ready markup.
std::string page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
           "</title>\n<style>body{font-family:sans-serif;margin:2em;color:#333}h1{color:#1f5fa8}"
           "li{margin:.4em 0}</style>\n</head>\n<body>\n" +
           body + "</body>\n</html>\n";
}

}  // namespace

std::string forum_page(const std::vector<std::string>& versions)
{
    std::string announcements;
    for (const std::string& version : versions)
        announcements += "<p>送货单打印系统 最新版本：【版本号" + version + "】</p>\n";
    // An empty list still yields a paragraph, one that carries no version mark.
    if (announcements.empty())
        announcements = "<p>暂无版本公告。</p>\n";
    return page("版本发布 - 论坛", "<h1>送货单打印系统 版本发布</h1>\n" + announcements +
                                        "<p>请下载最新版本后重新登录。</p>\n");
}

std::string demo_page()
{
    return page("送货单打印系统 演示",
                "<h1>送货单打印系统</h1>\n"
                "<p>用注册的账号登录后即可：</p>\n<ul>\n"
                "<li>填写送货单并保存到您的数据库</li>\n"
                "<li>按客户、单号或日期查询已保存的送货单</li>\n"
                "<li>维护客户资料和公司打印信息</li>\n"
                "<li>预览并打印送货单</li>\n</ul>\n");
}

std::string home_page()
{
    return page("送货单打印系统 首页",
                "<h1>送货单打印系统 首页</h1>\n"
                "<h2>账号注册</h2>\n"
                "<p>账号由本服务的管理员开通：每个账号对应一个自己的数据库。"
                "请联系管理员注册账号，然后在程序的登录窗口中登录。</p>\n");
}

}  // namespace desk::service
