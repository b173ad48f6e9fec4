#pragma once
// Replies as an xcb connection hands them over: owned, freed with free(), and read as bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

namespace porog {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// A reply's bytes: the 32 of every reply and its length's words.
template <typename Reply>
std::span<const std::uint8_t> replyBytes(const Reply& reply) {
    return {reinterpret_cast<const std::uint8_t*>(&reply), 32 + std::size_t{reply.length} * 4};
}

}  // namespace porog
