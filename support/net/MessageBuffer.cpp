/*
 * Passes replies from DecodeMsg to GetBufferedMessage in order of arrival, under one lock.
 */
#include "support/net/MessageBuffer.h"

namespace MorvikGames::Net {

void MessageBuffer::DecodeMsg(engine::Bytes receiveBytes, const std::string& type) {
    if (receiveBytes.empty()) return;
    std::lock_guard guard(lock_);
    messageQueue.push_back(Message{type, std::move(receiveBytes)});
}

bool MessageBuffer::HasBufferedMessage() const {
    // Must not be called with lock_ held: Count takes it, and the mutex is not recursive.
    return Count() > 0;
}

std::optional<Message> MessageBuffer::GetBufferedMessage() {
    std::lock_guard guard(lock_);
    // Test and removal share one lock, so no other caller can take the message between them.
    if (messageQueue.empty()) return std::nullopt;
    Message oldest = std::move(messageQueue.front());
    messageQueue.pop_front();
    return oldest;
}

size_t MessageBuffer::Count() const {
    std::lock_guard guard(lock_);
    return messageQueue.size();
}

}  // namespace MorvikGames::Net
