// A growing block of text that keeps its memory between uses, so that filling it again and again
// allocates only while it grows past its largest size so far.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace tintovar::cli {

class TextBuffer {
public:
    // Room for `count` more characters at the end; write them there, then call commit.
    char* room(std::size_t count) {
        if (size_ + count > capacity_) grow(size_ + count);
        return data_.get() + size_;
    }
    void commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

    void append(std::string_view text) {
        char* at = room(text.size());
        if (!text.empty()) std::memcpy(at, text.data(), text.size());
        size_ += text.size();
    }

    void clear() { size_ = 0; }
    void truncate(std::size_t size) { size_ = size < size_ ? size : size_; }
    std::size_t size() const { return size_; }
    const char* data() const { return data_.get(); }
    std::string_view text() const { return {data_.get(), size_}; }

private:
    void grow(std::size_t needed);

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

inline void TextBuffer::grow(std::size_t needed) {
    std::size_t capacity = capacity_ < 4096 ? 4096 : capacity_ * 2;
    while (capacity < needed) capacity *= 2;
    std::unique_ptr<char[]> larger(new char[capacity]);
    if (size_ > 0) std::memcpy(larger.get(), data_.get(), size_);
    data_ = std::move(larger);
    capacity_ = capacity;
}

}  // namespace tintovar::cli
