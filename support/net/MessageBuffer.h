#pragma once
// First-in first-out queue of received replies. Filled and emptied on the main thread,
// yet every access (the count too) takes the queue's lock.
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "support/net/Message.h"

namespace MorvikGames::Net {

class MessageBuffer {
public:
    // Queues `receiveBytes` under `type` when it holds at least one byte.
    void DecodeMsg(engine::Bytes receiveBytes, const std::string& type);
    bool HasBufferedMessage() const;
    // The oldest message, removed; nothing when the queue is empty.
    std::optional<Message> GetBufferedMessage();
    size_t Count() const;

private:
    mutable std::mutex lock_;
    std::deque<Message> messageQueue;
};

}  // namespace MorvikGames::Net
