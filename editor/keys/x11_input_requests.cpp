#include "x11_input_requests.h"

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xinput.h>

#include <cstdlib>

#include "x11_key_replies.h"
#include "xcb_reply.h"

namespace porog {

namespace {

// Sends one request of XInput's, written whole with its header; xcb puts in the opcodes and the
// length. Returns its sequence number (0 once the connection has failed).
template <typename Request>
unsigned int send(xcb_connection_t* connection, Request& request, std::uint8_t opcode,
                  bool hasReply) {
    static_assert(sizeof(Request) % 4 == 0, "a request is whole words");
    // xcb writes a longer length in front of the request, in the two parts before it.
    iovec parts[3] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof(Request);
    const xcb_protocol_request_t protocol{1, &inputExtension(), opcode,
                                          static_cast<std::uint8_t>(hasReply ? 0 : 1)};
    return xcb_send_request(connection, hasReply ? XCB_REQUEST_CHECKED : 0, parts + 2, &protocol);
}

// The reply to a request, or nothing when the server answered with an error.
ReplyPtr<xcb_generic_reply_t> replyTo(xcb_connection_t* connection, unsigned int sequence) {
    xcb_generic_error_t* error = nullptr;
    ReplyPtr<xcb_generic_reply_t> reply(
        static_cast<xcb_generic_reply_t*>(xcb_wait_for_reply(connection, sequence, &error)));
    std::free(error);
    return reply;
}

}  // namespace

xcb_extension_t& inputExtension() {
    // xcb keeps what it learnt of the extension under this object's address.
    static xcb_extension_t extension{"XInputExtension", 0};
    return extension;
}

unsigned int askInputVersion(xcb_connection_t* connection, int major, int minor) {
    xcb_input_xi_query_version_request_t request{};
    request.major_version = static_cast<std::uint16_t>(major);
    request.minor_version = static_cast<std::uint16_t>(minor);
    return send(connection, request, XCB_INPUT_XI_QUERY_VERSION, true);
}

bool inputVersionAtLeast(xcb_connection_t* connection, unsigned int asked, int major, int minor) {
    const ReplyPtr<xcb_generic_reply_t> reply = replyTo(connection, asked);
    if (!reply) return false;
    const auto& version = reinterpret_cast<const xcb_input_xi_query_version_reply_t&>(*reply);
    return version.major_version > major ||
           (version.major_version == major && version.minor_version >= minor);
}

void selectInputEvents(xcb_connection_t* connection, std::uint32_t window, std::uint16_t devices,
                       std::uint32_t events) {
    struct {
        xcb_input_xi_select_events_request_t head;
        xcb_input_event_mask_t mask;
        std::uint32_t bits;
    } request{{0, 0, 0, window, 1, {}}, {devices, 1}, events};
    send(connection, request, XCB_INPUT_XI_SELECT_EVENTS, false);
}

std::vector<int> queryEnabledKeyboards(xcb_connection_t* connection) {
    xcb_input_xi_query_device_request_t request{};
    request.deviceid = XCB_INPUT_DEVICE_ALL;
    const ReplyPtr<xcb_generic_reply_t> reply =
        replyTo(connection, send(connection, request, XCB_INPUT_XI_QUERY_DEVICE, true));
    if (!reply) return {};
    return enabledSlaveKeyboards(replyBytes(*reply));
}

}  // namespace porog
