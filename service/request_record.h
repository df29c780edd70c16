#pragma once
#include <mutex>
#include <optional>
#include <string>

namespace desk::service {

// For tests only (opt-in): a record of every sign-in the service received, one line each:
// the decoded account bytes, a tab, the decoded password bytes, both hexadecimal ("-" for a
// value that was missing). It holds passwords, so it is written owner-only and nowhere else.
class RequestRecord {
public:
    explicit RequestRecord(std::string path);  // throws when the file cannot be created
    ~RequestRecord();
    RequestRecord(const RequestRecord&) = delete;
    RequestRecord& operator=(const RequestRecord&) = delete;

    void add(const std::optional<std::string>& name, const std::optional<std::string>& password);

private:
    std::mutex mutex_;
    int fd_ = -1;
};

}  // namespace desk::service
