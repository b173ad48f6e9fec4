#pragma once
// The three XInput 2 requests the key state makes, sent through xcb's generic request call. Qt's
// xcb plugin, as Debian 12 builds it, carries XInput code of its own, so xcb's XInput library
// would be loaded for these few requests alone; of it only the protocol's layouts are used.

#include <cstdint>
#include <vector>

struct xcb_connection_t;
struct xcb_extension_t;

namespace porog {

// XInput as the connection knows it: asked for with xcb_get_extension_data.
xcb_extension_t& inputExtension();

// XIQueryVersion: announces the version this client speaks; the answer is taken with
// inputVersionAtLeast. Returns the request's sequence number.
unsigned int askInputVersion(xcb_connection_t* connection, int major, int minor);
// Whether the server answered the version question with this version or a newer one.
bool inputVersionAtLeast(xcb_connection_t* connection, unsigned int asked, int major, int minor);

// XISelectEvents of one device (or XIAllDevices, XIAllMasterDevices) on a window, for the events
// of the first 32 event types whose bits are set.
void selectInputEvents(xcb_connection_t* connection, std::uint32_t window, std::uint16_t devices,
                       std::uint32_t events);

// XIQueryDevice of every device: the enabled keyboards of their own (see enabledSlaveKeyboards),
// none when the server gives no answer.
std::vector<int> queryEnabledKeyboards(xcb_connection_t* connection);

}  // namespace porog
