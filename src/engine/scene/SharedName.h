// An immutable text shared by the objects that bear it: a template's copies share their name and
// tag, so a design's thousands of cubes hold one "Cubo(Clone)" between them instead of a string
// each. Objects live on the game thread, and so do their names.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace vantor {

class SharedName {
public:
    SharedName() : SharedName(Empty()) {}
    explicit SharedName(std::string text) : block_(new Block{std::move(text), 1}) {}
    SharedName(const SharedName& o) : block_(o.block_) { ++block_->holds; }
    SharedName& operator=(SharedName o) noexcept {
        std::swap(block_, o.block_);
        return *this;
    }
    ~SharedName() {
        if (--block_->holds == 0) delete block_;
    }

    const std::string& str() const { return block_->text; }
    // The same text block (not only equal texts).
    bool SameAs(const SharedName& o) const { return block_ == o.block_; }
    // The text held for ever by the name every object gets when given none.
    static const SharedName& Untagged() {
        static const SharedName name(std::string("Untagged"));
        return name;
    }

private:
    struct Block {
        std::string text;
        uint32_t holds;
    };
    static const SharedName& Empty() {
        static const SharedName name{std::string()};
        return name;
    }

    Block* block_;
};

}  // namespace vantor
