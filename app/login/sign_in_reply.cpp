#include "app/login/sign_in_reply.h"

#include "app/login/markers.h"
#include "app/login/scrambler.h"
#include "platform/gbk.h"

#include <algorithm>
#include <array>

namespace desk {

namespace {

struct FieldMarkers {
    std::string start, end;
};

const std::array<FieldMarkers, 3>& field_markers()
{
    static const std::array<FieldMarkers, 3> markers{{
        {gbk("服务器"), gbk("数据库名")},
        {gbk("数据库名"), "45689324"},
        {gbk("密码"), "5236"},
    }};
    return markers;
}

// A field stands in the text: its start marker, and its end marker somewhere after it.
bool holds_field(const std::string& text, const FieldMarkers& field)
{
    const std::size_t start = text.find(field.start);
    return start != std::string::npos && text.find(field.end, start + field.start.size()) != std::string::npos;
}

}  // namespace

SignInReply decode_sign_in_reply(const FetchResult& answer, int scramble_factor)
{
    SignInReply reply;
    if (!answer.ok())
        return reply;
    // Spaces are dropped wherever they stand; line breaks and tabs stay.
    std::string cleaned = answer.body;
    cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), ' '), cleaned.end());
    if (cleaned.empty() || cleaned == "0")
        return reply;

    const std::string decoded = unscramble_text(cleaned, scramble_factor, scramble_factor);
    // A page that is no reply (a proxy's or a maintenance page) decodes to text without any
    // field; granting it would open a main window whose every action fails.
    const auto& markers = field_markers();
    if (std::none_of(markers.begin(), markers.end(), [&](const FieldMarkers& f) { return holds_field(decoded, f); }))
        return reply;
    reply.granted = true;
    reply.server_host = extract_between_markers(decoded, markers[0].start, markers[0].end, 0, false);
    reply.database_name = extract_between_markers(decoded, markers[1].start, markers[1].end, 0, false);
    reply.database_password = extract_between_markers(decoded, markers[2].start, markers[2].end, 0, false);
    return reply;
}

}  // namespace desk
